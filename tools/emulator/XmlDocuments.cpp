#include "tools/emulator/XmlDocuments.h"

#include <tinyxml2.h>

#include "tools/emulator/WireText.h"

namespace YssEmulator {

std::string ErrorDocument(const std::string &code, const std::string &message, const std::string &requestId,
                          const std::string &hostId, const FieldList &extra)
{
    XmlText xml("Error");
    xml.Element("Code", code).Element("Message", message).Element("RequestId", requestId).Element("HostId", hostId);
    for (const auto &item : extra) xml.Element(item.first, item.second);
    return xml.Finish();
}

bool ChildText(const tinyxml2::XMLElement *parent, const char *name, std::string &text)
{
    const tinyxml2::XMLElement *child = parent->FirstChildElement(name);
    if (!child) return false;
    const char *value = child->GetText();
    text = value ? value : "";
    return true;
}

CompleteBodyStatus ParseCompleteBody(const std::string &body, std::vector<CompletePart> &parts)
{
    parts.clear();
    tinyxml2::XMLDocument doc;
    if (body.empty() || doc.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS) {
        return CompleteBodyStatus::Malformed;
    }
    const tinyxml2::XMLElement *root = doc.RootElement();
    if (!root || std::string(root->Name()) != "CompleteMultipartUpload") return CompleteBodyStatus::Malformed;
    for (const tinyxml2::XMLElement *part = root->FirstChildElement(); part; part = part->NextSiblingElement()) {
        if (std::string(part->Name()) != "Part") return CompleteBodyStatus::Malformed;
        std::string number, etag;
        uint64_t value = 0;
        if (!ChildText(part, "PartNumber", number) || !ChildText(part, "ETag", etag)) {
            return CompleteBodyStatus::Malformed;
        }
        number = TrimSpaces(number);
        if (!ParseUint64(number, value) || value > 2147483647ULL) return CompleteBodyStatus::Malformed;
        parts.push_back(CompletePart{static_cast<int>(value), TrimSpaces(etag)});
    }
    return CompleteBodyStatus::Ok;
}

bool IsWellFormedXml(const std::string &body, bool allowEmpty)
{
    if (body.empty()) return allowEmpty;
    tinyxml2::XMLDocument doc;
    return doc.Parse(body.data(), body.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

}  // namespace YssEmulator
