/*
 * Builds the query of a request that lists one multipart upload's parts. The upload id is always
 * sent; max parts is clamped when set, and the other options appear only when set. The
 * two-argument constructor delegates with an empty upload id.
 */
#include "storage/model/ListPartsRequest.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::uint32_t kMaxPartsLimit = 1000;

} // namespace

ListPartsRequest::ListPartsRequest(const std::string& bucket, const std::string& key)
    : ListPartsRequest(bucket, key, std::string())
{
}

ListPartsRequest::ListPartsRequest(const std::string& bucket, const std::string& key, const std::string& uploadId)
    : YssObjectRequest(bucket, key), mUploadId(uploadId)
{
}

ListPartsRequest::~ListPartsRequest() = default;

void ListPartsRequest::SetMaxParts(std::uint32_t maxParts)
{
    // Clamps only from above: 5000 is stored as 1000, and 0 is stored as 0.
    mMaxParts.Set(maxParts > kMaxPartsLimit ? kMaxPartsLimit : maxParts);
}

ParameterMap ListPartsRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // This is added even when empty, as after the two-argument constructor with no SetUploadId.
    parameters["uploadId"] = mUploadId;
    if (mMaxParts.IsSet()) {
        // Numbers go out as decimal text through std::to_string.
        parameters["max-parts"] = std::to_string(mMaxParts.Value());
    }
    if (mPartNumberMarker.IsSet()) {
        parameters["part-number-marker"] = std::to_string(mPartNumberMarker.Value());
    }
    if (mEncodingType.IsSet()) {
        parameters["encoding-type"] = mEncodingType.Value();
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
