/*
 * Builds a live channel stat request by passing "stat" to the shared channel request base as its
 * third argument.
 */
#include "storage/model/GetLiveChannelStatRequest.h"

namespace QuendalCloud {
namespace YSS {

GetLiveChannelStatRequest::GetLiveChannelStatRequest(const std::string& bucket, const std::string& channelName)
    : LiveChannelOperationRequest(bucket, channelName, "stat")
{
}

} // namespace YSS
} // namespace QuendalCloud
