/*
 * Describes a JSON output format with a record delimiter. It is an OutputFormat subclass that
 * stores one delimiter string and overrides ToXml and Type.
 */
#pragma once

#include <string>

#include "storage/model/OutputFormat.h"

namespace QuendalCloud {
namespace YSS {

// Rows as JSON records.
class JSONOutputFormat : public OutputFormat
{
public:
    // Record delimiter "\n".
    JSONOutputFormat();
    // Uses the given string as the delimiter, whatever it is.
    explicit JSONOutputFormat(const std::string& recordDelimiter);

    std::string ToXml() const override;
    std::string Type() const override;

    const std::string& RecordDelimiter() const { return mRecordDelimiter; }
    void SetRecordDelimiter(const std::string& delimiter) { mRecordDelimiter = delimiter; }

private:
    // Read back by RecordDelimiter and replaced by SetRecordDelimiter.
    std::string mRecordDelimiter;
};

} // namespace YSS
} // namespace QuendalCloud
