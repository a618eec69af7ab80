/*
 * Query parameters for live-channel operations: always "live", plus "comp" when a view name is
 * given.
 */
#include "storage/model/LiveChannelOperationRequest.h"

namespace QuendalCloud {
namespace YSS {

// Only the pointer is stored, not the text, so the string must stay valid as long as the request
// and must not be null.
LiveChannelOperationRequest::LiveChannelOperationRequest(const std::string& bucket, const std::string& channelName,
                                                         const char* comp)
    : LiveChannelRequest(bucket, channelName), mComp(comp)
{
}

LiveChannelOperationRequest::~LiveChannelOperationRequest() = default;

ParameterMap LiveChannelOperationRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // "live" carries an empty value and marks the sub-resource.
    parameters["live"] = "";
    // An empty comp string leaves the parameter out entirely.
    if (*mComp != '\0') {
        parameters["comp"] = mComp;
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
