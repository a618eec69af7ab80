#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// How the service serialises the rows of a select; the caller owns it, a
// select request only points to it.
class OutputFormat
{
public:
    OutputFormat();
    virtual ~OutputFormat();

    // 0 when valid; every setting is.
    virtual int Validate() const;
    // The "OutputSerialization" element, every line ended by a line feed.
    virtual std::string ToXml() const = 0;
    // "csv" or "json"; must equal the input format's.
    virtual std::string Type() const = 0;

    bool KeepAllColumns() const { return mKeepAllColumns; }
    void SetKeepAllColumns(bool keep) { mKeepAllColumns = keep; }
    // On: the answer is the rows as they are, without frames.
    bool OutputRawData() const { return mOutputRawData; }
    void SetOutputRawData(bool raw) { mOutputRawData = raw; }
    bool EnablePayloadCrc() const { return mEnablePayloadCrc; }
    void SetEnablePayloadCrc(bool enable) { mEnablePayloadCrc = enable; }
    bool OutputHeader() const { return mOutputHeader; }
    void SetOutputHeader(bool output) { mOutputHeader = output; }

protected:
    // The whole element around the kind's own block.
    std::string Render(const std::string& kindBlock) const;

private:
    bool mKeepAllColumns;
    bool mOutputRawData;
    bool mEnablePayloadCrc;
    bool mOutputHeader;
};

} // namespace YSS
} // namespace QuendalCloud
