/*
 * Reads the answer to a part copy. It takes header values first, then the CopyPartResult body, and
 * keeps the raw text when parsing fails or yields no ETag.
 */
#include "storage/model/UploadPartCopyResult.h"

#include <tinyxml2.h>

#include "storage/foundation/StringUtils.h"
#include "storage/model/ResultHeaders.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

UploadPartCopyResult::UploadPartCopyResult() = default;

UploadPartCopyResult::UploadPartCopyResult(const std::string& body)
{
    Parse(body);
}

UploadPartCopyResult::UploadPartCopyResult(const std::shared_ptr<std::iostream>& body, const HeaderMap& headers)
    : YssObjectResult(headers)
{
    // This is read before the body, so it survives a body that is not a copy result.
    ReadHeader(headers, "x-yss-copy-source-version-id", mSourceVersionId);
    Parse(ReadWholeStream(body));
}

void UploadPartCopyResult::Parse(const std::string& body)
{
    ParseXml(body, "CopyPartResult", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "LastModified", mLastModified);
        // Quotes are stripped only when an ETag element was found.
        if (ReadChildText(root, "ETag", mETag)) {
            mETag = TrimQuotes(mETag.c_str());
        }
    });
    // An error document sent with a success status ends up here for UnreadBody.
    if (!ParseDone() || mETag.empty()) {
        mUnreadBody = body;
    }
}

} // namespace YSS
} // namespace QuendalCloud
