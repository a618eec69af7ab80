#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/TagSet.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// How far a response body got through the XML reading.
enum class XmlBodyState
{
    NotXml,      // not well-formed, or empty
    ForeignRoot, // well-formed, but no root or a root of another name
    Read,        // the root matched and readRoot ran
};

// Parses with entity processing on and whitespace preserved. The root matches when
// its name begins with rootName (a longer name is accepted, a shorter one is not).
XmlBodyState ReadXmlBody(const std::string& text, const char* rootName,
                         const std::function<void(const tinyxml2::XMLElement&)>& readRoot);

// The text of an element whose first child is text; false otherwise (absent, empty,
// or starting with another element).
bool ReadElementText(const tinyxml2::XMLElement* element, std::string& out);

// Each reads the first child element of that name and assigns `out` only when it has
// text; otherwise `out` keeps its value.
bool ReadChildText(const tinyxml2::XMLElement& parent, const char* name, std::string& out);
void ReadChildInt32(const tinyxml2::XMLElement& parent, const char* name, std::int32_t& out);
void ReadChildInt64(const tinyxml2::XMLElement& parent, const char* name, std::int64_t& out);
void ReadChildUint32(const tinyxml2::XMLElement& parent, const char* name, std::uint32_t& out);
void ReadChildUint64(const tinyxml2::XMLElement& parent, const char* name, std::uint64_t& out);
// The child's text through convert (an enumeration's FromString).
template <typename Enum>
void ReadChildEnum(const tinyxml2::XMLElement& parent, const char* name, Enum (*convert)(const char*), Enum& out);
// True when the text begins with the four letters "true".
void ReadChildPrefixBool(const tinyxml2::XMLElement& parent, const char* name, bool& out);
// tinyxml2's reading: "true" or a non-zero number is true, anything else false.
void ReadChildXmlBool(const tinyxml2::XMLElement& parent, const char* name, bool& out);

// Key-like fields are URL-decoded when the encoding type, lower-cased, begins with "url".
bool IsUrlEncodingType(const std::string& encodingType);

// Appends every "Tag" (with its "Key" and "Value", empty when missing) of the first
// "TagSet" under parent.
void ReadTagSet(const tinyxml2::XMLElement& parent, TagSet& tags);
// Appends every "Tag" child of parent itself.
void ReadTags(const tinyxml2::XMLElement& parent, TagSet& tags);

// Every byte from the stream's read position to its end; empty without a stream or buffer.
std::string ReadWholeStream(const std::shared_ptr<std::iostream>& stream);

template <typename Enum>
void ReadChildEnum(const tinyxml2::XMLElement& parent, const char* name, Enum (*convert)(const char*), Enum& out)
{
    std::string text;
    if (ReadChildText(parent, name, text)) {
        out = convert(text.c_str());
    }
}

} // namespace YSS
} // namespace QuendalCloud
