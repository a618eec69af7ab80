/*
 * Builds the request that starts a multipart upload. Metadata set through the setters becomes
 * headers, and the query always holds "uploads", with "encoding-type" and "sequential" added when
 * set. The two-argument constructor delegates with empty metadata, and sequential starts false.
 */
#include "storage/model/InitiateMultipartUploadRequest.h"

namespace QuendalCloud {
namespace YSS {

InitiateMultipartUploadRequest::InitiateMultipartUploadRequest(const std::string& bucket, const std::string& key)
    : InitiateMultipartUploadRequest(bucket, key, ObjectMeta())
{
}

InitiateMultipartUploadRequest::InitiateMultipartUploadRequest(const std::string& bucket, const std::string& key,
                                                               const ObjectMeta& meta)
    : YssObjectRequest(bucket, key), mMetaData(meta), mSequential(false)
{
}

InitiateMultipartUploadRequest::~InitiateMultipartUploadRequest() = default;

void InitiateMultipartUploadRequest::SetCacheControl(const std::string& value) { mMetaData.SetCacheControl(value); }

void InitiateMultipartUploadRequest::SetContentDisposition(const std::string& value)
{
    mMetaData.SetContentDisposition(value);
}

void InitiateMultipartUploadRequest::SetContentEncoding(const std::string& value)
{
    mMetaData.SetContentEncoding(value);
}

void InitiateMultipartUploadRequest::SetExpires(const std::string& value) { mMetaData.SetExpires(value); }

void InitiateMultipartUploadRequest::SetTagging(const std::string& value)
{
    // Tagging is stored as a plain x-yss-tagging header in the metadata.
    mMetaData.AddHeader("x-yss-tagging", value);
}

HeaderMap InitiateMultipartUploadRequest::ExtraHeaders() const
{
    return MetadataHeaders(mMetaData, true);
}

ParameterMap InitiateMultipartUploadRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // Always present; with nothing else set, the map is just {"uploads": ""}.
    parameters["uploads"] = "";
    // Added only after SetEncodingType was called, so an empty string that was set explicitly is
    // still sent.
    if (mEncodingType.IsSet()) {
        parameters["encoding-type"] = mEncodingType.Value();
    }
    // Sent as a bare key, like "uploads", and only when true.
    if (mSequential) {
        parameters["sequential"] = "";
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
