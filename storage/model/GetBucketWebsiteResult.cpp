/*
 * Reads a bucket's website documents from a "WebsiteConfiguration" body. The index page comes from
 * IndexDocument/Suffix and the error page from ErrorDocument/Key.
 */
#include "storage/model/GetBucketWebsiteResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

GetBucketWebsiteResult::GetBucketWebsiteResult()
{
}

GetBucketWebsiteResult::GetBucketWebsiteResult(const std::string& body) : GetBucketWebsiteResult()
{
    Parse(body);
}

GetBucketWebsiteResult::GetBucketWebsiteResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketWebsiteResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketWebsiteResult::Parse(const std::string& body)
{
    ParseXml(body, "WebsiteConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        // Each document is looked for under its own parent. A missing parent leaves that string
        // empty, and the other document is still read.
        if (const XMLElement* index = root.FirstChildElement("IndexDocument")) {
            ReadChildText(*index, "Suffix", mIndexDocument);
        }
        if (const XMLElement* error = root.FirstChildElement("ErrorDocument")) {
            ReadChildText(*error, "Key", mErrorDocument);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
