/*
 * Builds a request that changes only a live channel's status. The status goes in the query, and
 * Validate rejects any status that cannot be set.
 */
#include "storage/model/PutLiveChannelStatusRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/LiveChannelChecks.h"

namespace QuendalCloud {
namespace YSS {

PutLiveChannelStatusRequest::PutLiveChannelStatusRequest(const std::string& bucket, const std::string& channelName,
                                                         LiveChannelStatus status)
    : LiveChannelOperationRequest(bucket, channelName), mStatus(status)
{
}

PutLiveChannelStatusRequest::~PutLiveChannelStatusRequest() = default;

int PutLiveChannelStatusRequest::Validate() const
{
    // Channel checks come first, so a bad bucket or channel name is reported before a bad status.
    if (const int code = LiveChannelOperationRequest::Validate()) {
        return code;
    }
    return IsSettableLiveChannelStatus(mStatus) ? 0 : ModelErrorInvalidLiveChannelStatus;
}

ParameterMap PutLiveChannelStatusRequest::ExtraParameters() const
{
    // Starts from the base query and adds "status" on top of it.
    ParameterMap parameters = LiveChannelOperationRequest::ExtraParameters();
    // The text comes from LiveChannelStatusToString for the stored enum and is added even when
    // Validate was never called.
    parameters["status"] = LiveChannelStatusToString(mStatus);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
