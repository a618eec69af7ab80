#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Request bodies are written line by line. Every text value goes out with & < >
// escaped (quotes need none in element text), so plain values stay byte for byte.
constexpr char kXmlDeclarationLine[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// indent blanks, then "<name>", the escaped text, "</name>" and a line feed.
std::string XmlElementLine(int indent, const char* name, const std::string& text);
std::string XmlElementLine(int indent, const char* name, std::int64_t number);
// indent blanks, then "<name>" or "</name>" and a line feed.
std::string XmlOpenLine(int indent, const char* name);
std::string XmlCloseLine(int indent, const char* name);
// A whole body: the declaration line, "<root>", the lines, "</root>" and a line feed.
std::string XmlDocument(const char* root, const std::string& lines);

} // namespace YSS
} // namespace QuendalCloud
