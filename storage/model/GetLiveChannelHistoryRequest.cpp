/*
 * Builds a live channel history request by passing "history" to the shared channel request base as
 * its third argument.
 */
#include "storage/model/GetLiveChannelHistoryRequest.h"

namespace QuendalCloud {
namespace YSS {

GetLiveChannelHistoryRequest::GetLiveChannelHistoryRequest(const std::string& bucket, const std::string& channelName)
    : LiveChannelOperationRequest(bucket, channelName, "history")
{
}

} // namespace YSS
} // namespace QuendalCloud
