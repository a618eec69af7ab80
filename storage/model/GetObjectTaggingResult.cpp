/*
 * Turns a "Tagging" XML body into a tag set. One constructor also takes the request id and version
 * id from the headers.
 */
#include "storage/model/GetObjectTaggingResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetObjectTaggingResult::GetObjectTaggingResult() = default;

GetObjectTaggingResult::GetObjectTaggingResult(const std::string& body)
{
    Parse(body);
}

GetObjectTaggingResult::GetObjectTaggingResult(const std::shared_ptr<std::iostream>& body)
{
    // The stream is read whole into one string before parsing.
    Parse(ReadWholeStream(body));
}

// The base reads the headers before the body is read whole and parsed.
GetObjectTaggingResult::GetObjectTaggingResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& body)
    : YssObjectResult(headers)
{
    Parse(ReadWholeStream(body));
}

void GetObjectTaggingResult::Parse(const std::string& body)
{
    ParseXml(body, "Tagging", ParseRule::RootMatch,
             [this](const tinyxml2::XMLElement& root) { ReadTagSet(root, mTags); });
}

} // namespace YSS
} // namespace QuendalCloud
