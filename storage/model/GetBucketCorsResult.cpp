/*
 * Reads a bucket CORS answer into one CorsRule per "CORSRule" child of the root, in document
 * order. Each rule's child elements are matched by name prefix and their text is added to the
 * lists or to the max-age value.
 */
#include "storage/model/GetBucketCorsResult.h"

#include <cstring>

#include <tinyxml2.h>

#include "storage/model/NumberText.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

namespace {

// Names compared over their own length: a longer name that begins with one counts as it.
bool NameBegins(const XMLElement& node, const char* name)
{
    return std::strncmp(node.Name(), name, std::strlen(name)) == 0;
}

// Children are visited in order, so lists keep the document order and a repeated "MaxAgeSeconds"
// leaves the last value.
CorsRule ReadCorsRule(const XMLElement& rule)
{
    CorsRule result;
    for (const XMLElement* node = rule.FirstChildElement(); node != nullptr; node = node->NextSiblingElement()) {
        std::string text;
        // Elements whose text cannot be read are skipped, whatever their name.
        if (!ReadElementText(node, text)) {
            continue;
        }
        // None of these five names begins another, so the order of the tests changes no match;
        // unmatched names are ignored.
        if (NameBegins(*node, "AllowedOrigin")) {
            result.AddAllowedOrigin(text);
        } else if (NameBegins(*node, "AllowedMethod")) {
            result.AddAllowedMethod(text);
        } else if (NameBegins(*node, "AllowedHeader")) {
            result.AddAllowedHeader(text);
        } else if (NameBegins(*node, "ExposeHeader")) {
            result.AddExposeHeader(text);
        } else if (NameBegins(*node, "MaxAgeSeconds")) {
            // Text goes through TextToInt32 before it is stored.
            result.SetMaxAgeSeconds(TextToInt32(text));
        }
    }
    return result;
}

} // namespace

// Starts with no rules.
GetBucketCorsResult::GetBucketCorsResult()
{
}

GetBucketCorsResult::GetBucketCorsResult(const std::string& body) : GetBucketCorsResult()
{
    Parse(body);
}

GetBucketCorsResult::GetBucketCorsResult(const std::shared_ptr<std::iostream>& body) : GetBucketCorsResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketCorsResult::Parse(const std::string& body)
{
    ParseXml(body, "CORSConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        // Only direct "CORSRule" children of the root are read; other children are passed over.
        for (const XMLElement* node = root.FirstChildElement("CORSRule"); node != nullptr;
             node = node->NextSiblingElement("CORSRule")) {
            mRules.push_back(ReadCorsRule(*node));
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
