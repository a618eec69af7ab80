/*
 * Describes a server-side copy. Every option setter writes an x-yss header into the object
 * metadata. The source bucket and key are kept apart and only turned into the copy-source header
 * inside ExtraHeaders, together with the base request's VersionId().
 */
#include "storage/model/CopyObjectRequest.h"

#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

CopyObjectRequest::CopyObjectRequest(const std::string& bucket, const std::string& key)
    : CopyObjectRequest(bucket, key, ObjectMeta())
{
}

CopyObjectRequest::CopyObjectRequest(const std::string& bucket, const std::string& key, const ObjectMeta& meta)
    : YssObjectRequest(bucket, key), mMetaData(meta)
{
}

CopyObjectRequest::~CopyObjectRequest() = default;

void CopyObjectRequest::SetCopySource(const std::string& sourceBucket, const std::string& sourceKey)
{
    // Both names are replaced together; nothing checks them here.
    mSourceBucket = sourceBucket;
    mSourceKey = sourceKey;
}

void CopyObjectRequest::SetAcl(AclType acl)
{
    mMetaData.AddHeader("x-yss-object-acl", AclToString(acl));
}

void CopyObjectRequest::SetMetadataDirective(CopyDirective directive)
{
    // The metadata and tagging directives share CopyDirectiveToString but land in separate
    // headers.
    mMetaData.AddHeader("x-yss-metadata-directive", CopyDirectiveToString(directive));
}

void CopyObjectRequest::SetCopySourceIfMatch(const std::string& value)
{
    mMetaData.AddHeader("x-yss-copy-source-if-match", value);
}

void CopyObjectRequest::SetCopySourceIfNoneMatch(const std::string& value)
{
    mMetaData.AddHeader("x-yss-copy-source-if-none-match", value);
}

void CopyObjectRequest::SetCopySourceIfModifiedSince(const std::string& value)
{
    mMetaData.AddHeader("x-yss-copy-source-if-modified-since", value);
}

void CopyObjectRequest::SetCopySourceIfUnmodifiedSince(const std::string& value)
{
    mMetaData.AddHeader("x-yss-copy-source-if-unmodified-since", value);
}

void CopyObjectRequest::SetTagging(const std::string& value)
{
    mMetaData.AddHeader("x-yss-tagging", value);
}

void CopyObjectRequest::SetTaggingDirective(CopyDirective directive)
{
    mMetaData.AddHeader("x-yss-tagging-directive", CopyDirectiveToString(directive));
}

void CopyObjectRequest::SetTrafficLimit(std::uint64_t limit)
{
    // Unlike the append request, any value including 0 is written.
    mMetaData.AddHeader("x-yss-traffic-limit", std::to_string(limit));
}

HeaderMap CopyObjectRequest::ExtraHeaders() const
{
    // The payer header is only added where absent, so setting the copy source
    // afterwards gives the same map as setting it before. Erasing first drops the
    // letter case of a stale entry from the metadata.
    HeaderMap headers = MetadataHeaders(mMetaData, true);
    headers.erase("x-yss-copy-source");
    // The source value is rebuilt on each call, so later changes to the source or the version ID
    // are picked up.
    headers["x-yss-copy-source"] = CopySourceValue(mSourceBucket, mSourceKey, VersionId());
    return headers;
}

ParameterMap CopyObjectRequest::ExtraParameters() const
{
    // Returns an empty map, so the copy carries no query parameters from this class or its base.
    return ParameterMap();
}

} // namespace YSS
} // namespace QuendalCloud
