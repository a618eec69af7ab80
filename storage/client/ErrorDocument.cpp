#include "storage/client/ErrorDocument.h"

#include <cstring>

#include <tinyxml2.h>

namespace QuendalCloud {
namespace YSS {

namespace {

std::string ChildText(const tinyxml2::XMLElement& parent, const char* name)
{
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

} // namespace

ErrorDocument ParseErrorDocument(const std::string& text)
{
    ErrorDocument result;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError status = document.Parse(text.c_str(), text.size());
    if (status != tinyxml2::XML_SUCCESS) {
        result.xmlError = static_cast<int>(status);
        result.xmlErrorName = tinyxml2::XMLDocument::ErrorIDToName(status);
        return result;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root || std::strncmp(root->Name(), "Error", 5) != 0) {
        return result;
    }
    result.hasErrorRoot = true;
    result.code = ChildText(*root, "Code");
    result.message = ChildText(*root, "Message");
    result.requestId = ChildText(*root, "RequestId");
    result.hostId = ChildText(*root, "HostId");
    result.serverTime = ChildText(*root, "ServerTime");
    return result;
}

} // namespace YSS
} // namespace QuendalCloud
