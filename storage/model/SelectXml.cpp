/*
 * Small text helpers for select request bodies: a Base64-encoded element line with no indent, and
 * the XML spellings of a bool.
 */
#include "storage/model/SelectXml.h"

#include "storage/foundation/Encoding.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

std::string Base64XmlLine(const char* name, const std::string& text)
{
    return XmlElementLine(0, name, Base64Encode(text));
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace YSS
} // namespace QuendalCloud
