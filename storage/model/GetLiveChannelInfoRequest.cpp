/*
 * Builds a live channel configuration request, passing only the bucket and channel name to the
 * base.
 */
#include "storage/model/GetLiveChannelInfoRequest.h"

namespace QuendalCloud {
namespace YSS {

GetLiveChannelInfoRequest::GetLiveChannelInfoRequest(const std::string& bucket, const std::string& channelName)
    : LiveChannelOperationRequest(bucket, channelName)
{
}

} // namespace YSS
} // namespace QuendalCloud
