/*
 * Turns a bucket-listing request into query parameters. Prefix, marker and max keys go in only
 * when set. A tag filter adds "tag-key" and, when present, "tag-value".
 */
#include "storage/model/ListBucketsRequest.h"

namespace QuendalCloud {
namespace YSS {

ListBucketsRequest::ListBucketsRequest() = default;

// Marks all three as set, so ExtraParameters passes each of them to AddSetParameter.
ListBucketsRequest::ListBucketsRequest(const std::string& prefix, const std::string& marker, std::int32_t maxKeys)
{
    mPrefix.Set(prefix);
    mMarker.Set(marker);
    mMaxKeys.Set(maxKeys);
}

ListBucketsRequest::~ListBucketsRequest() = default;

int ListBucketsRequest::Validate() const
{
    // Always returns 0, so every listing passes.
    return 0;
}

ParameterMap ListBucketsRequest::ExtraParameters() const
{
    ParameterMap parameters;
    AddSetParameter(parameters, "prefix", mPrefix);
    AddSetParameter(parameters, "marker", mMarker);
    AddSetParameter(parameters, "max-keys", mMaxKeys);
    // A tag with an empty key adds nothing. A key "env" with value "" adds only tag-key=env, and
    // with value "prod" it also adds tag-value=prod.
    if (mTag.IsSet() && !mTag.Value().Key().empty()) {
        parameters["tag-key"] = mTag.Value().Key();
        if (!mTag.Value().Value().empty()) {
            parameters["tag-value"] = mTag.Value().Value();
        }
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
