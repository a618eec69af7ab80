/*
 * Turns XML response bodies into values. ReadXmlBody parses a body and hands a matching root to
 * the caller's reader, which then pulls fields with the ReadChild helpers. Every field helper goes
 * through ReadElementText, so a missing child leaves the target untouched, and so does one whose
 * first node is not text. Tags are appended in document order.
 */
#include "storage/model/XmlReading.h"

#include <cstring>
#include <iterator>

#include <tinyxml2.h>

#include "storage/foundation/StringUtils.h"
#include "storage/model/NumberText.h"
#include "storage/model/XmlBlankText.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

XmlBodyState ReadXmlBody(const std::string& text, const char* rootName,
                         const std::function<void(const XMLElement&)>& readRoot)
{
    // The true argument turns entity processing on, so escaped characters arrive decoded in text
    // nodes. Preserving whitespace keeps the leading and trailing blanks of values.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (ParseKeepingBlankTexts(document, text) != tinyxml2::XML_SUCCESS) {
        return XmlBodyState::NotXml;
    }
    const XMLElement* root = document.FirstChildElement();
    // With rootName "Owner", both "Owner" and "OwnerList" match. "Own" does not, because its
    // terminator differs from 'e' within the five compared bytes.
    if (root == nullptr || std::strncmp(root->Name(), rootName, std::strlen(rootName)) != 0) {
        return XmlBodyState::ForeignRoot;
    }
    // The tree belongs to the local document, so pointers into it die when this returns; readRoot
    // must copy what it keeps.
    readRoot(*root);
    return XmlBodyState::Read;
}

bool ReadElementText(const XMLElement* element, std::string& out)
{
    if (element == nullptr) {
        return false;
    }
    const tinyxml2::XMLNode* first = element->FirstChild();
    // Only the first child node counts: a comment placed before the text makes this return false.
    const tinyxml2::XMLText* text = first == nullptr ? nullptr : first->ToText();
    if (text == nullptr || text->Value() == nullptr) {
        return false;
    }
    out = text->Value();
    return true;
}

bool ReadChildText(const XMLElement& parent, const char* name, std::string& out)
{
    return ReadElementText(parent.FirstChildElement(name), out);
}

namespace {

// The four integer readers share this body. convert runs only when there is text.
template <typename T>
void ReadChildNumber(const XMLElement& parent, const char* name, T& out, T (*convert)(const std::string&))
{
    std::string text;
    if (ReadChildText(parent, name, text)) {
        out = convert(text);
    }
}

} // namespace

void ReadChildInt32(const XMLElement& parent, const char* name, std::int32_t& out)
{
    ReadChildNumber(parent, name, out, TextToInt32);
}

void ReadChildInt64(const XMLElement& parent, const char* name, std::int64_t& out)
{
    ReadChildNumber(parent, name, out, TextToInt64);
}

void ReadChildUint32(const XMLElement& parent, const char* name, std::uint32_t& out)
{
    ReadChildNumber(parent, name, out, TextToUint32);
}

void ReadChildUint64(const XMLElement& parent, const char* name, std::uint64_t& out)
{
    ReadChildNumber(parent, name, out, TextToUint64);
}

void ReadChildPrefixBool(const XMLElement& parent, const char* name, bool& out)
{
    std::string text;
    if (ReadChildText(parent, name, text)) {
        // For text shorter than four characters, the whole string is compared, so "tru" is false.
        // The test is case-sensitive, so "True" is false too.
        out = text.compare(0, 4, "true") == 0;
    }
}

void ReadChildXmlBool(const XMLElement& parent, const char* name, bool& out)
{
    const XMLElement* element = parent.FirstChildElement(name);
    std::string text;
    // Here ReadElementText is only the presence test. value starts false, so text that
    // QueryBoolText cannot read yields false.
    if (ReadElementText(element, text)) {
        bool value = false;
        element->QueryBoolText(&value);
        out = value;
    }
}

bool IsUrlEncodingType(const std::string& encodingType)
{
    return ToLower(encodingType.c_str()).compare(0, 3, "url") == 0;
}

void ReadTagSet(const XMLElement& parent, TagSet& tags)
{
    if (const XMLElement* tagSet = parent.FirstChildElement("TagSet")) {
        ReadTags(*tagSet, tags);
    }
}

void ReadTags(const XMLElement& parent, TagSet& tags)
{
    for (const XMLElement* node = parent.FirstChildElement("Tag"); node != nullptr;
         node = node->NextSiblingElement("Tag")) {
        std::string key;
        std::string value;
        ReadChildText(*node, "Key", key);
        ReadChildText(*node, "Value", value);
        tags.emplace_back(key, value);
    }
}

std::string ReadWholeStream(const std::shared_ptr<std::iostream>& stream)
{
    // The buffer is read directly, so the stream's state flags are ignored: a stream with failbit
    // set still yields its bytes.
    if (!stream || stream->rdbuf() == nullptr) {
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(stream->rdbuf()), std::istreambuf_iterator<char>());
}

} // namespace YSS
} // namespace QuendalCloud
