/*
 * Holds the start time, end time and remote address of one past push as plain texts. The
 * three-text constructor fills them once and there are no setters, so a default-made record keeps
 * all three empty.
 */
#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// One past push to a live channel.
class LiveRecord
{
public:
    LiveRecord() = default;
    LiveRecord(const std::string& startTime, const std::string& endTime, const std::string& remoteAddr)
        : mStartTime(startTime), mEndTime(endTime), mRemoteAddr(remoteAddr)
    {
    }

    const std::string& StartTime() const { return mStartTime; }
    const std::string& EndTime() const { return mEndTime; }
    const std::string& RemoteAddr() const { return mRemoteAddr; }

private:
    std::string mStartTime;
    std::string mEndTime;
    std::string mRemoteAddr;
};

} // namespace YSS
} // namespace QuendalCloud
