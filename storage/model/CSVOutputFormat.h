#pragma once

#include <string>

#include "storage/model/OutputFormat.h"

namespace QuendalCloud {
namespace YSS {

// Rows as delimited text.
class CSVOutputFormat : public OutputFormat
{
public:
    // Record delimiter "\n", field delimiter ",".
    CSVOutputFormat();
    CSVOutputFormat(const std::string& recordDelimiter, const std::string& fieldDelimiter);

    // Only the first character of the field delimiter is sent.
    std::string ToXml() const override;
    std::string Type() const override;

    const std::string& RecordDelimiter() const { return mRecordDelimiter; }
    void SetRecordDelimiter(const std::string& delimiter) { mRecordDelimiter = delimiter; }
    const std::string& FieldDelimiter() const { return mFieldDelimiter; }
    void SetFieldDelimiter(const std::string& delimiter) { mFieldDelimiter = delimiter; }

private:
    std::string mRecordDelimiter;
    std::string mFieldDelimiter;
};

} // namespace YSS
} // namespace QuendalCloud
