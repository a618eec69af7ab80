/*
 * Serializes CSV input settings into the InputSerialization XML block. The purpose argument
 * decides whether the select-only elements are included.
 */
#include "storage/model/CSVInputFormat.h"

#include "storage/model/SelectXml.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char* HeaderInfoText(CSVHeader header)
{
    // None and any value not listed map to "None".
    switch (header) {
    case CSVHeader::Ignore:
        return "Ignore";
    case CSVHeader::Use:
        return "Use";
    default:
        return "None";
    }
}

} // namespace

CSVInputFormat::CSVInputFormat()
    : mHeaderInfo(CSVHeader::None), mRecordDelimiter("\n"), mFieldDelimiter(","), mQuoteChar("\""),
      mCommentChar("#")
{
}

std::string CSVInputFormat::ToXml(int purpose) const
{
    std::string xml = "<InputSerialization>\n<CSV>\n";
    // FileHeaderInfo and CommentCharacter are written only when purpose is ForSelect; other
    // purposes get the delimiters and the quote alone.
    if (purpose == ForSelect) {
        xml += XmlElementLine(0, "FileHeaderInfo", HeaderInfoText(mHeaderInfo));
    }
    xml += Base64XmlLine("RecordDelimiter", mRecordDelimiter);
    // substr(0, 1) on an empty string yields an empty string rather than throwing; "||" becomes
    // "|".
    xml += Base64XmlLine("FieldDelimiter", mFieldDelimiter.substr(0, 1));
    xml += Base64XmlLine("QuoteCharacter", mQuoteChar.substr(0, 1));
    if (purpose == ForSelect) {
        xml += Base64XmlLine("CommentCharacter", mCommentChar.substr(0, 1));
    }
    xml += "</CSV>\n</InputSerialization>";
    return xml;
}

std::string CSVInputFormat::Type() const
{
    return "csv";
}

} // namespace YSS
} // namespace QuendalCloud
