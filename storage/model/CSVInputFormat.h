#pragma once

#include <string>

#include "storage/model/InputFormat.h"

namespace QuendalCloud {
namespace YSS {

// What the first line of a CSV object is.
enum class CSVHeader { None, Ignore, Use };

// An object of delimited text. Only the first character of the field
// delimiter, the quote and the comment character is sent.
class CSVInputFormat : public InputFormat
{
public:
    // No header line, "\n", ",", '"' and '#'.
    CSVInputFormat();

    std::string ToXml(int purpose) const override;
    std::string Type() const override;

    CSVHeader HeaderInfo() const { return mHeaderInfo; }
    void SetHeaderInfo(CSVHeader headerInfo) { mHeaderInfo = headerInfo; }
    const std::string& RecordDelimiter() const { return mRecordDelimiter; }
    void SetRecordDelimiter(const std::string& delimiter) { mRecordDelimiter = delimiter; }
    const std::string& FieldDelimiter() const { return mFieldDelimiter; }
    void SetFieldDelimiter(const std::string& delimiter) { mFieldDelimiter = delimiter; }
    const std::string& QuoteChar() const { return mQuoteChar; }
    void SetQuoteChar(const std::string& quote) { mQuoteChar = quote; }
    const std::string& CommentChar() const { return mCommentChar; }
    void SetCommentChar(const std::string& comment) { mCommentChar = comment; }

private:
    CSVHeader mHeaderInfo;
    std::string mRecordDelimiter;
    std::string mFieldDelimiter;
    std::string mQuoteChar;
    std::string mCommentChar;
};

} // namespace YSS
} // namespace QuendalCloud
