#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to an upload-part-copy: root "CopyPartResult".
class UploadPartCopyResult : public YssObjectResult
{
public:
    UploadPartCopyResult();
    explicit UploadPartCopyResult(const std::string& body);
    // Request id, version id and "x-yss-copy-source-version-id" from the headers, then the body.
    UploadPartCopyResult(const std::shared_ptr<std::iostream>& body, const HeaderMap& headers);

    const std::string& LastModified() const { return mLastModified; }
    // Without its surrounding quotes.
    const std::string& ETag() const { return mETag; }
    const std::string& SourceVersionId() const { return mSourceVersionId; }
    // The answer's text when it was no part-copy result with an ETag (an error
    // document sent with status 200, say); empty otherwise.
    const std::string& UnreadBody() const { return mUnreadBody; }

private:
    void Parse(const std::string& body);

    std::string mLastModified;
    std::string mETag;
    std::string mSourceVersionId;
    std::string mUnreadBody;
};

} // namespace YSS
} // namespace QuendalCloud
