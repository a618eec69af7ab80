#include "storage/model/OutputFormat.h"

#include "storage/model/SelectXml.h"

namespace QuendalCloud {
namespace YSS {

OutputFormat::OutputFormat()
    : mKeepAllColumns(false), mOutputRawData(false), mEnablePayloadCrc(true), mOutputHeader(false)
{
}

OutputFormat::~OutputFormat() = default;

int OutputFormat::Validate() const
{
    return 0;
}

std::string OutputFormat::Render(const std::string& kindBlock) const
{
    std::string xml = "<OutputSerialization>\n";
    xml += kindBlock;
    xml += XmlLine("KeepAllColumns", BoolText(mKeepAllColumns));
    xml += XmlLine("OutputRawData", BoolText(mOutputRawData));
    xml += XmlLine("OutputHeader", BoolText(mOutputHeader));
    xml += XmlLine("EnablePayloadCrc", BoolText(mEnablePayloadCrc));
    xml += "</OutputSerialization>\n";
    return xml;
}

} // namespace YSS
} // namespace QuendalCloud
