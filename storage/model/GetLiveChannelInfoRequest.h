#pragma once

#include <string>

#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// GET of a channel's configuration.
class GetLiveChannelInfoRequest : public LiveChannelOperationRequest
{
public:
    GetLiveChannelInfoRequest(const std::string& bucket, const std::string& channelName);
};

} // namespace YSS
} // namespace QuendalCloud
