/*
 * Builds a live-channel delete request, handing the bucket and channel name to
 * LiveChannelOperationRequest and adding nothing of its own.
 */
#include "storage/model/DeleteLiveChannelRequest.h"

namespace QuendalCloud {
namespace YSS {

DeleteLiveChannelRequest::DeleteLiveChannelRequest(const std::string& bucket, const std::string& channelName)
    : LiveChannelOperationRequest(bucket, channelName)
{
}

} // namespace YSS
} // namespace QuendalCloud
