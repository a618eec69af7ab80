/*
 * Reads a bucket's referer settings from a "RefererConfiguration" body. It takes the
 * AllowEmptyReferer flag first, then appends the entries under RefererList to mRefererList in
 * document order. With no RefererList the loop starts at null and the list stays empty.
 */
#include "storage/model/GetBucketRefererResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// The flag starts false so it is defined even if the lambda never runs.
GetBucketRefererResult::GetBucketRefererResult() : mAllowEmptyReferer(false)
{
}

GetBucketRefererResult::GetBucketRefererResult(const std::string& body) : GetBucketRefererResult()
{
    Parse(body);
}

GetBucketRefererResult::GetBucketRefererResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketRefererResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketRefererResult::Parse(const std::string& body)
{
    ParseXml(body, "RefererConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildPrefixBool(root, "AllowEmptyReferer", mAllowEmptyReferer);
        const XMLElement* list = root.FirstChildElement("RefererList");
        // The first "Referer" and every element after it, whatever its name.
        for (const XMLElement* node = list ? list->FirstChildElement("Referer") : nullptr; node != nullptr;
             node = node->NextSiblingElement()) {
            std::string referer;
            // An entry is skipped when ReadElementText does not return true for it, so the list
            // can be shorter than the element count.
            if (ReadElementText(node, referer)) {
                mRefererList.push_back(referer);
            }
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
