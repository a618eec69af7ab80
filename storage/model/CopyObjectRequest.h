#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Copies a stored object onto this request's bucket and key. Sent with PUT. The
// version id names the SOURCE version and travels inside "x-yss-copy-source".
class CopyObjectRequest : public YssObjectRequest
{
public:
    CopyObjectRequest(const std::string& bucket, const std::string& key);
    CopyObjectRequest(const std::string& bucket, const std::string& key, const ObjectMeta& meta);
    ~CopyObjectRequest() override;

    void SetCopySource(const std::string& sourceBucket, const std::string& sourceKey);
    const std::string& SourceBucket() const { return mSourceBucket; }
    const std::string& SourceKey() const { return mSourceKey; }

    ObjectMeta& MetaData() { return mMetaData; }
    const ObjectMeta& MetaData() const { return mMetaData; }

    // Each stores one system header in the metadata, replacing an earlier value.
    void SetAcl(AclType acl);
    void SetMetadataDirective(CopyDirective directive);
    void SetCopySourceIfMatch(const std::string& value);
    void SetCopySourceIfNoneMatch(const std::string& value);
    void SetCopySourceIfModifiedSince(const std::string& value);
    void SetCopySourceIfUnmodifiedSince(const std::string& value);
    void SetTagging(const std::string& value);
    void SetTaggingDirective(CopyDirective directive);
    // "x-yss-traffic-limit", 0 included.
    void SetTrafficLimit(std::uint64_t limit);

    // The metadata, a Content-Type from the destination key when none is given,
    // "x-yss-copy-source", then the payer header where absent.
    HeaderMap ExtraHeaders() const override;
    // None: the version id is part of the copy source.
    ParameterMap ExtraParameters() const override;

private:
    std::string mSourceBucket;
    std::string mSourceKey;
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud
