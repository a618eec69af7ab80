/*
 * Validates and serialises a live-channel listing request. Validate runs the bucket check first
 * and then the page-size range. ExtraParameters always sends "live" and "max-keys", and sends
 * prefix and marker only when they are non-empty.
 */
#include "storage/model/ListLiveChannelRequest.h"

#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Page size used by the constructor until SetMaxKeys changes it.
constexpr std::uint32_t kDefaultMaxKeys = 100;
// Upper bound, exclusive.
constexpr std::uint32_t kMaxKeysLimit = 1000;

} // namespace

ListLiveChannelRequest::ListLiveChannelRequest(const std::string& bucket)
    : YssBucketRequest(bucket), mMaxKeys(kDefaultMaxKeys)
{
}

ListLiveChannelRequest::~ListLiveChannelRequest() = default;

int ListLiveChannelRequest::Validate() const
{
    // A failing bucket check returns first, so its code wins over a bad page size.
    if (const int code = YssBucketRequest::Validate()) {
        return code;
    }
    // The default of 100 passes. 0 and 1000 both fail because the upper bound is strict, so 999 is
    // the largest size accepted.
    return mMaxKeys >= 1 && mMaxKeys < kMaxKeysLimit ? 0 : ModelErrorInvalidMaxKeys;
}

ParameterMap ListLiveChannelRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // Empty value, which selects the sub-resource.
    parameters["live"] = "";
    // Always sent, even when it is the default 100.
    parameters["max-keys"] = std::to_string(mMaxKeys);
    if (!mPrefix.empty()) {
        parameters["prefix"] = mPrefix;
    }
    if (!mMarker.empty()) {
        parameters["marker"] = mMarker;
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
