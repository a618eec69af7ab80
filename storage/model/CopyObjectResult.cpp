/*
 * Builds a copy result from a response. The header-taking constructor lets the base read its
 * headers and then picks up the source version id. Every constructor that takes a body turns it
 * into text for Parse, which reads the last-modified time and the ETag from the XML root.
 */
#include "storage/model/CopyObjectResult.h"

#include <tinyxml2.h>

#include "storage/foundation/StringUtils.h"
#include "storage/model/ResultHeaders.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

CopyObjectResult::CopyObjectResult() = default;

CopyObjectResult::CopyObjectResult(const std::string& body)
{
    Parse(body);
}

CopyObjectResult::CopyObjectResult(const std::shared_ptr<std::iostream>& body)
{
    Parse(ReadWholeStream(body));
}

CopyObjectResult::CopyObjectResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& body)
    : YssObjectResult(headers)
{
    ReadHeader(headers, "x-yss-copy-source-version-id", mSourceVersionId);
    Parse(ReadWholeStream(body));
}

CopyObjectResult::~CopyObjectResult() = default;

void CopyObjectResult::Parse(const std::string& body)
{
    ParseXml(body, "CopyObjectResult", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "LastModified", mLastModified);
        // The ETag is trimmed only when ReadChildText reports that it found an ETag element.
        if (ReadChildText(root, "ETag", mETag)) {
            mETag = TrimQuotes(mETag.c_str());
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
