#pragma once

#include <string>

#include "storage/model/LiveChannelRequest.h"

namespace QuendalCloud {
namespace YSS {

// A live-channel operation: the "live" sub-resource, and "comp" naming the
// view when one is given ("stat", "history").
class LiveChannelOperationRequest : public LiveChannelRequest
{
public:
    LiveChannelOperationRequest(const std::string& bucket, const std::string& channelName,
                                const char* comp = "");
    ~LiveChannelOperationRequest() override;

    ParameterMap ExtraParameters() const override;

private:
    const char* mComp;
};

} // namespace YSS
} // namespace QuendalCloud
