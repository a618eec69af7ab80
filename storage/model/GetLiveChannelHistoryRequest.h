#pragma once

#include <string>

#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// GET of a channel's past pushes.
class GetLiveChannelHistoryRequest : public LiveChannelOperationRequest
{
public:
    GetLiveChannelHistoryRequest(const std::string& bucket, const std::string& channelName);
};

} // namespace YSS
} // namespace QuendalCloud
