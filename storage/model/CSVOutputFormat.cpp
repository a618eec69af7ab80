/*
 * Serializes CSV output settings: the record delimiter and the first character of the field
 * delimiter, wrapped in CSV tags and passed to Render.
 */
#include "storage/model/CSVOutputFormat.h"

#include "storage/model/SelectXml.h"

namespace QuendalCloud {
namespace YSS {

// Delegates, so both constructors share one initialisation path.
CSVOutputFormat::CSVOutputFormat() : CSVOutputFormat("\n", ",")
{
}

CSVOutputFormat::CSVOutputFormat(const std::string& recordDelimiter, const std::string& fieldDelimiter)
    : mRecordDelimiter(recordDelimiter), mFieldDelimiter(fieldDelimiter)
{
}

std::string CSVOutputFormat::ToXml() const
{
    return Render("<CSV>\n" + Base64XmlLine("RecordDelimiter", mRecordDelimiter) +
                  Base64XmlLine("FieldDelimiter", mFieldDelimiter.substr(0, 1)) + "</CSV>\n");
}

std::string CSVOutputFormat::Type() const
{
    return "csv";
}

} // namespace YSS
} // namespace QuendalCloud
