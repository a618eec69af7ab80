#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// Switches a channel on or off. Sent with PUT.
class PutLiveChannelStatusRequest : public LiveChannelOperationRequest
{
public:
    PutLiveChannelStatusRequest(const std::string& bucket, const std::string& channelName,
                                LiveChannelStatus status = LiveChannelStatus::Enabled);
    ~PutLiveChannelStatusRequest() override;

    void SetStatus(LiveChannelStatus status) { mStatus = status; }

    // The channel checks, then 101046 unless enabled or disabled.
    int Validate() const override;
    // "live" and "status".
    ParameterMap ExtraParameters() const override;

private:
    LiveChannelStatus mStatus;
};

} // namespace YSS
} // namespace QuendalCloud
