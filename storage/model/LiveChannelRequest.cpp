/*
 * A live-channel request uses the channel name as the object key of its base request and keeps its
 * own copy as well. Validate checks the bucket first and then the channel, and returns 0 or the
 * first error code.
 */
#include "storage/model/LiveChannelRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"

namespace QuendalCloud {
namespace YSS {

LiveChannelRequest::LiveChannelRequest(const std::string& bucket, const std::string& channelName)
    : YssRequest(bucket, channelName), mChannelName(channelName)
{
}

LiveChannelRequest::~LiveChannelRequest() = default;

void LiveChannelRequest::SetChannelName(const std::string& channelName)
{
    mChannelName = channelName;
    // Both copies are updated here, so the key sent always matches the name Validate checks.
    SetKey(channelName);
}

int LiveChannelRequest::Validate() const
{
    // A bad bucket name is reported before the channel name is even looked at.
    if (!IsValidBucketName(Bucket())) {
        return ModelErrorInvalidBucketName;
    }
    return IsValidChannelName(mChannelName) ? 0 : ModelErrorInvalidChannelName;
}

} // namespace YSS
} // namespace QuendalCloud
