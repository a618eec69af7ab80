/*
 * Reads a bucket's tags: Parse calls ParseXml with root "Tagging" and passes the root itself to
 * ReadTagSet. ReadTagSet then walks down to each tag and fills mTags.
 */
#include "storage/model/GetBucketTaggingResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

GetBucketTaggingResult::GetBucketTaggingResult()
{
}

GetBucketTaggingResult::GetBucketTaggingResult(const std::string& body) : GetBucketTaggingResult()
{
    Parse(body);
}

GetBucketTaggingResult::GetBucketTaggingResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketTaggingResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketTaggingResult::Parse(const std::string& body)
{
    ParseXml(body, "Tagging", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadTagSet(root, mTags);
    });
}

} // namespace YSS
} // namespace QuendalCloud
