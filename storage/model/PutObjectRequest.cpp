/*
 * Builds a single-object upload from a caller's stream and metadata. Every setter writes into the
 * one ObjectMeta the request holds, so whatever was set before sending is what ExtraHeaders turns
 * into headers. The body is the same shared stream, never copied. Validate checks the object
 * first, then the stream.
 */
#include "storage/model/PutObjectRequest.h"

#include "storage/model/BodyStreamCheck.h"
#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

PutObjectRequest::PutObjectRequest(const std::string& bucket, const std::string& key,
                                   const std::shared_ptr<std::iostream>& content)
    : PutObjectRequest(bucket, key, content, ObjectMeta())
{
}

PutObjectRequest::PutObjectRequest(const std::string& bucket, const std::string& key,
                                   const std::shared_ptr<std::iostream>& content, const ObjectMeta& meta)
    : YssObjectRequest(bucket, key), mContent(content), mMetaData(meta)
{
    // Both constructors pass through here, so every upload gets the CRC-64 comparison.
    SetFlags(Flags() | RequestFlag::CheckCrc64);
}

PutObjectRequest::~PutObjectRequest() = default;

void PutObjectRequest::SetCacheControl(const std::string& value) { mMetaData.SetCacheControl(value); }
void PutObjectRequest::SetContentDisposition(const std::string& value) { mMetaData.SetContentDisposition(value); }
void PutObjectRequest::SetContentEncoding(const std::string& value) { mMetaData.SetContentEncoding(value); }
void PutObjectRequest::SetContentMd5(const std::string& value) { mMetaData.SetContentMd5(value); }
void PutObjectRequest::SetExpires(const std::string& value) { mMetaData.SetExpires(value); }
// Tagging goes in as an ordinary header on the metadata, not as a system field.
void PutObjectRequest::SetTagging(const std::string& value) { mMetaData.AddHeader("x-yss-tagging", value); }

void PutObjectRequest::SetTrafficLimit(std::uint64_t limit)
{
    // The limit is sent as decimal text with no range check, so 0 is sent as "0".
    mMetaData.AddHeader("x-yss-traffic-limit", std::to_string(limit));
}

void PutObjectRequest::SetCallback(const std::string& callback, const std::string& callbackVar)
{
    // Callback headers land in the same metadata, so they are sent along with the rest through
    // ExtraHeaders.
    SetCallbackHeaders(mMetaData, callback, callbackVar);
}

std::shared_ptr<std::iostream> PutObjectRequest::BodyStream() const
{
    return mContent;
}

int PutObjectRequest::Validate() const
{
    const int code = YssObjectRequest::Validate();
    // A failing object check returns before the stream is examined, so only one code comes back.
    return code != 0 ? code : CheckBodyStream(mContent);
}

HeaderMap PutObjectRequest::ExtraHeaders() const
{
    // Headers are rebuilt from the metadata on each call, so setter calls made after an earlier
    // call still take effect.
    return MetadataHeaders(mMetaData, true);
}

} // namespace YSS
} // namespace QuendalCloud
