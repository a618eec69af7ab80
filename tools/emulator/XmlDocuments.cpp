/*
 * Reads and writes the XML bodies of the protocol with tinyxml2. Each incoming body is first
 * rewritten so that element text made only of blanks becomes character references, which the
 * parser keeps instead of dropping; ParseBody does this rewrite and the other readers go through
 * it. Error responses are built with XmlText, and a CompleteMultipartUpload body is turned into a
 * list of part numbers and ETags.
 */
#include "tools/emulator/XmlDocuments.h"

#include <cstring>

#include <tinyxml2.h>

#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// strchr also finds the terminating NUL when c is '\0', so '\0' is excluded explicitly.
bool IsXmlBlank(char c) { return std::strchr(kXmlBlanks, c) != nullptr && c != '\0'; }

// Each text of blanks alone, found back from its end tag to the start tag before it,
// written as character references (CR LF and a lone CR as one line feed).
std::string BlankTextsAsReferences(const std::string &body)
{
    std::string out;
    size_t kept = 0;
    // For "<Key>  </Key>" the blanks become "&#32;&#32;". Blanks after "<a/>", after an end tag,
    // or after other text such as "x </a>" are left as they are, because they are not the whole
    // content of one element.
    for (size_t end = body.find("</"); end != std::string::npos; end = body.find("</", end + 2)) {
        size_t begin = end;
        while (begin > kept && IsXmlBlank(body[begin - 1])) --begin;
        if (begin == end || begin < 2 || body[begin - 1] != '>' || body[begin - 2] == '/') continue;
        size_t open = body.rfind('<', begin - 1);
        // Any '<' found here must open a start tag; "</", "<!" and "<?" mean the blanks do not
        // belong to a single element.
        if (open == std::string::npos || open < kept || std::strchr("/!?", body[open + 1])) continue;
        out.append(body, kept, begin - kept);
        for (size_t i = begin; i < end; ++i) {
            // CR LF gives one "&#10;", and a lone CR also gives "&#10;".
            if (body[i] == '\r' && i + 1 < end && body[i + 1] == '\n') continue;
            out += body[i] == '\r' ? "&#10;" : "&#" + std::to_string(static_cast<int>(body[i])) + ";";
        }
        // kept moves to this end tag, so later backward walks never reach text that has already
        // been copied.
        kept = end;
    }
    return out.append(body, kept, std::string::npos);
}

}  // namespace

bool ParseBody(tinyxml2::XMLDocument &doc, const std::string &body)
{
    const std::string kept = BlankTextsAsReferences(body);
    return doc.Parse(kept.data(), kept.size()) == tinyxml2::XML_SUCCESS;
}

std::string ErrorDocument(const std::string &code, const std::string &message, const std::string &requestId,
                          const std::string &hostId, const FieldList &extra)
{
    XmlText xml("Error");
    xml.Element("Code", code).Element("Message", message).Element("RequestId", requestId).Element("HostId", hostId);
    for (const auto &item : extra) xml.Element(item.first, item.second);
    return xml.Finish();
}

// parent must not be null; when the child has no text node of its own, text becomes "" and the
// result is still true.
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
    if (body.empty() || !ParseBody(doc, body)) {
        return CompleteBodyStatus::Malformed;
    }
    const tinyxml2::XMLElement *root = doc.RootElement();
    // The root must be CompleteMultipartUpload, and every child element must be a Part; any other
    // element makes the body malformed.
    if (!root || std::string(root->Name()) != "CompleteMultipartUpload") return CompleteBodyStatus::Malformed;
    for (const tinyxml2::XMLElement *part = root->FirstChildElement(); part; part = part->NextSiblingElement()) {
        if (std::string(part->Name()) != "Part") return CompleteBodyStatus::Malformed;
        std::string number, etag;
        uint64_t value = 0;
        if (!ChildText(part, "PartNumber", number) || !ChildText(part, "ETag", etag)) {
            return CompleteBodyStatus::Malformed;
        }
        number = TrimSpaces(number);
        // The number is trimmed and must fit an int; 0 is accepted, and order and duplicates are
        // left to the caller.
        if (!ParseUint64(number, value) || value > 2147483647ULL) return CompleteBodyStatus::Malformed;
        parts.push_back(CompletePart{static_cast<int>(value), TrimSpaces(etag)});
    }
    return CompleteBodyStatus::Ok;
}

bool IsWellFormedXml(const std::string &body, bool allowEmpty)
{
    if (body.empty()) return allowEmpty;
    tinyxml2::XMLDocument doc;
    // A document with no root element, such as a comment alone, is not well-formed here.
    return ParseBody(doc, body) && doc.RootElement();
}

}  // namespace YssEmulator
