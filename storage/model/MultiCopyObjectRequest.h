/*
 * Declares the copy request. Its constructor overloads differ only in whether they take a
 * checkpoint directory (narrow or wide text), an explicit part size and thread count, and initial
 * metadata, and all of them funnel into one private constructor. Setters and readers for copy
 * options work on the metadata's system headers rather than on fields. The source bucket and key
 * are also kept as fields for direct reading.
 */
#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/YssResumableBaseRequest.h"

namespace QuendalCloud {
namespace YSS {

// The resumable service-side copy of a source object into a target object. The
// copy's object headers, copy source and source conditions included, live in the
// metadata. Nothing is read at construction.
class MultiCopyObjectRequest : public YssResumableBaseRequest
{
public:
    // Explicit part size and thread count, passed unchanged to the resumable base.
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::string& checkpointDir, std::uint64_t partSize,
                           std::uint32_t threadNum);
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::string& checkpointDir, std::uint64_t partSize,
                           std::uint32_t threadNum, const ObjectMeta& meta);
    // Without a part size or thread count, the defaults from the foundation constants apply.
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::string& checkpointDir);
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::string& checkpointDir, const ObjectMeta& meta);
    // Source and target only: an empty checkpoint directory text plus the default part size and
    // thread count.
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey);

    // The wide-text checkpoint overloads mirror the narrow ones one for one.
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::wstring& checkpointDir, std::uint64_t partSize,
                           std::uint32_t threadNum);
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::wstring& checkpointDir, std::uint64_t partSize,
                           std::uint32_t threadNum, const ObjectMeta& meta);
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::wstring& checkpointDir);
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, const std::wstring& checkpointDir, const ObjectMeta& meta);

    ~MultiCopyObjectRequest() override;

    // Copies of the source given at construction or to SetCopySource.
    const std::string& SourceBucket() const { return mSourceBucket; }
    const std::string& SourceKey() const { return mSourceKey; }
    // Kept as a plain field, not as a header of the metadata.
    const std::string& EncodingType() const { return mEncodingType; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType = encodingType; }
    // The non-const accessor lets callers edit headers directly, bypassing the setters. A
    // copy-source header changed this way is not reflected in SourceBucket or SourceKey.
    ObjectMeta& MetaData() { return mMetaData; }
    const ObjectMeta& MetaData() const { return mMetaData; }

    // Each writes one system header of the metadata, replacing an earlier value.
    // "x-yss-copy-source" = "/" + bucket + "/" + key (the key as given).
    void SetCopySource(const std::string& srcBucket, const std::string& srcKey);
    void SetAcl(AclType acl);
    void SetMetadataDirective(CopyDirective directive);
    void SetSourceIfMatch(const std::string& eTag);
    void SetSourceIfModifiedSince(const std::string& date);
    void SetSourceIfNoneMatch(const std::string& eTag);
    void SetSourceIfUnmodifiedSince(const std::string& date);

    // The metadata's header value, or an empty text when absent.
    const std::string& SourceIfMatch() const;
    const std::string& SourceIfModifiedSince() const;
    const std::string& SourceIfNoneMatch() const;
    const std::string& SourceIfUnmodifiedSince() const;

private:
    // Target of every delegation; it sets up the base and the copy source.
    MultiCopyObjectRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                           const std::string& srcKey, std::uint64_t partSize, std::uint32_t threadNum);

    // Shared lookup behind the four source-condition readers.
    const std::string& MetaText(const char* name) const;

    // Changed only by the constructors and SetCopySource.
    std::string mSourceBucket;
    std::string mSourceKey;
    std::string mEncodingType;
    // Holds every header this request adds, the copy source included.
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud
