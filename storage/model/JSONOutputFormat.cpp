/*
 * Writes the JSON output format: one record delimiter, a line feed by default, placed by
 * Base64XmlLine inside a JSON element that Render finishes.
 */
#include "storage/model/JSONOutputFormat.h"

#include "storage/model/SelectXml.h"

namespace QuendalCloud {
namespace YSS {

JSONOutputFormat::JSONOutputFormat() : JSONOutputFormat("\n")
{
}

JSONOutputFormat::JSONOutputFormat(const std::string& recordDelimiter) : mRecordDelimiter(recordDelimiter)
{
}

std::string JSONOutputFormat::ToXml() const
{
    return Render("<JSON>\n" + Base64XmlLine("RecordDelimiter", mRecordDelimiter) + "</JSON>\n");
}

std::string JSONOutputFormat::Type() const
{
    return "json";
}

} // namespace YSS
} // namespace QuendalCloud
