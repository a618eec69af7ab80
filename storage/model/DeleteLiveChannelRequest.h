#pragma once

#include <string>

#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// DELETE of a channel.
class DeleteLiveChannelRequest : public LiveChannelOperationRequest
{
public:
    DeleteLiveChannelRequest(const std::string& bucket, const std::string& channelName);
};

} // namespace YSS
} // namespace QuendalCloud
