#include "storage/model/SelectXml.h"

#include "storage/foundation/Encoding.h"

namespace QuendalCloud {
namespace YSS {

std::string XmlLine(const char* name, const std::string& text)
{
    return std::string("<") + name + ">" + text + "</" + name + ">\n";
}

std::string Base64XmlLine(const char* name, const std::string& text)
{
    return XmlLine(name, Base64Encode(text));
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace YSS
} // namespace QuendalCloud
