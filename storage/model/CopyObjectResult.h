#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to an object copy: root "CopyObjectResult". Every field is settable,
// so that a copy made of parts can report in the same shape.
class CopyObjectResult : public YssObjectResult
{
public:
    CopyObjectResult();
    explicit CopyObjectResult(const std::string& body);
    explicit CopyObjectResult(const std::shared_ptr<std::iostream>& body);
    // Request id, version id and "x-yss-copy-source-version-id" from the headers, then the body.
    CopyObjectResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& body);
    ~CopyObjectResult() override;

    CopyObjectResult(const CopyObjectResult&) = default;
    CopyObjectResult(CopyObjectResult&&) = default;
    CopyObjectResult& operator=(const CopyObjectResult&) = default;
    CopyObjectResult& operator=(CopyObjectResult&&) = default;

    // Without its surrounding quotes.
    const std::string& ETag() const { return mETag; }
    const std::string& LastModified() const { return mLastModified; }
    const std::string& SourceVersionId() const { return mSourceVersionId; }

    using YssObjectResult::SetVersionId;
    void SetETag(const std::string& etag) { mETag = etag; }
    void SetLastModified(const std::string& lastModified) { mLastModified = lastModified; }
    void SetSourceVersionId(const std::string& versionId) { mSourceVersionId = versionId; }

private:
    void Parse(const std::string& body);

    std::string mETag;
    std::string mLastModified;
    std::string mSourceVersionId;
};

} // namespace YSS
} // namespace QuendalCloud
