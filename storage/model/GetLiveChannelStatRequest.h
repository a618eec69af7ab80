#pragma once

#include <string>

#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// GET of a channel's current stream.
class GetLiveChannelStatRequest : public LiveChannelOperationRequest
{
public:
    GetLiveChannelStatRequest(const std::string& bucket, const std::string& channelName);
};

} // namespace YSS
} // namespace QuendalCloud
