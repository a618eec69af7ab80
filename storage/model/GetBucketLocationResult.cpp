/*
 * Gets a bucket's region: the body, given as text or read from a stream, goes to ParseXml with the
 * root name "LocationConstraint". The root element's own text, not a child's, is copied into
 * mLocation.
 */
#include "storage/model/GetBucketLocationResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetBucketLocationResult::GetBucketLocationResult() = default;

GetBucketLocationResult::GetBucketLocationResult(const std::string& body)
{
    Parse(body);
}

GetBucketLocationResult::GetBucketLocationResult(const std::shared_ptr<std::iostream>& body)
{
    Parse(ReadWholeStream(body));
}

void GetBucketLocationResult::Parse(const std::string& body)
{
    ParseXml(body, "LocationConstraint", ParseRule::RootMatch,
             [this](const tinyxml2::XMLElement& root) { ReadElementText(&root, mLocation); });
}

} // namespace YSS
} // namespace QuendalCloud
