/*
 * Requests a channel's recordings between two times. Validate adds a time-span check after the
 * channel checks, and ExtraParameters writes both times as decimal seconds beside "vod".
 */
#include "storage/model/VodTimeSpanRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/LiveChannelChecks.h"

namespace QuendalCloud {
namespace YSS {

VodTimeSpanRequest::VodTimeSpanRequest(const std::string& bucket, const std::string& channelName,
                                       std::uint64_t startTime, std::uint64_t endTime)
    : LiveChannelRequest(bucket, channelName), mStartTime(startTime), mEndTime(endTime)
{
}

VodTimeSpanRequest::~VodTimeSpanRequest() = default;

int VodTimeSpanRequest::Validate() const
{
    // A nonzero channel code is returned as it is, before the span is looked at.
    if (const int code = LiveChannelRequest::Validate()) {
        return code;
    }
    return IsValidVodTimeSpan(mStartTime, mEndTime) ? 0 : ModelErrorInvalidTimeRange;
}

ParameterMap VodTimeSpanRequest::ExtraParameters() const
{
    ParameterMap parameters;
    parameters["vod"] = "";
    // The times go out as plain decimals, so 3600 is sent as "3600".
    parameters["startTime"] = std::to_string(mStartTime);
    parameters["endTime"] = std::to_string(mEndTime);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
