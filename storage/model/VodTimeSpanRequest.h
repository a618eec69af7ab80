#pragma once

#include <cstdint>
#include <string>

#include "storage/model/LiveChannelRequest.h"

namespace QuendalCloud {
namespace YSS {

// A request on a channel's recordings between two times (seconds since 1970).
class VodTimeSpanRequest : public LiveChannelRequest
{
public:
    VodTimeSpanRequest(const std::string& bucket, const std::string& channelName, std::uint64_t startTime,
                       std::uint64_t endTime);
    ~VodTimeSpanRequest() override;

    void SetStartTime(std::uint64_t startTime) { mStartTime = startTime; }
    void SetEndTime(std::uint64_t endTime) { mEndTime = endTime; }

    // The channel checks, then 101055 unless the end is after the start and within a day.
    int Validate() const override;
    // "vod", "startTime" and "endTime".
    ParameterMap ExtraParameters() const override;

private:
    std::uint64_t mStartTime;
    std::uint64_t mEndTime;
};

} // namespace YSS
} // namespace QuendalCloud
