/*
 * Writes a JSON input format as an unindented InputSerialization fragment; by default it is a
 * single document with numbers read as numbers.
 */
#include "storage/model/JSONInputFormat.h"

#include "storage/model/SelectXml.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

JSONInputFormat::JSONInputFormat() : JSONInputFormat(JSONType::Document)
{
}

JSONInputFormat::JSONInputFormat(JSONType type) : mType(type), mNumberAsString(false)
{
}

std::string JSONInputFormat::ToXml(int purpose) const
{
    std::string xml = "<InputSerialization>\n<JSON>\n";
    xml += XmlElementLine(0, "Type", mType == JSONType::Lines ? "LINES" : "DOCUMENT");
    // Only a select query gets the number setting; a ForMeta request leaves it out.
    if (purpose == ForSelect) {
        xml += XmlElementLine(0, "ParseJsonNumberAsString", BoolText(mNumberAsString));
    }
    xml += "</JSON>\n</InputSerialization>";
    return xml;
}

std::string JSONInputFormat::Type() const
{
    return "json";
}

} // namespace YSS
} // namespace QuendalCloud
