/*
 * Builds XML request bodies as plain strings, one element per line. XmlDocument wraps the lines in
 * the declaration and the root.
 */
#include "storage/model/XmlWriting.h"

#include "storage/foundation/Encoding.h"

namespace QuendalCloud {
namespace YSS {

std::string XmlElementLine(int indent, const char* name, const std::string& text)
{
    // Only the text is escaped; name goes in as given and must already be a valid element name.
    // Example: indent 2, "Key", "a" gives "  <Key>a</Key>" and a line feed.
    return std::string(static_cast<std::size_t>(indent), ' ') + "<" + name + ">" + XmlEscapeText(text) + "</" + name +
           ">\n";
}

std::string XmlElementLine(int indent, const char* name, std::int64_t number)
{
    return XmlElementLine(indent, name, std::to_string(number));
}

std::string XmlOpenLine(int indent, const char* name)
{
    return std::string(static_cast<std::size_t>(indent), ' ') + "<" + name + ">\n";
}

std::string XmlCloseLine(int indent, const char* name)
{
    return std::string(static_cast<std::size_t>(indent), ' ') + "</" + name + ">\n";
}

std::string XmlDocument(const char* root, const std::string& lines)
{
    return kXmlDeclarationLine + XmlOpenLine(0, root) + lines + XmlCloseLine(0, root);
}

} // namespace YSS
} // namespace QuendalCloud
