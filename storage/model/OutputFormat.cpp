/*
 * Shared base of select output formats: it holds the four output switches and wraps a subclass's
 * format block in the serialization element.
 */
#include "storage/model/OutputFormat.h"

#include "storage/model/SelectXml.h"
#include "storage/model/XmlWriting.h"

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
    // The kind block goes in first, verbatim, followed by the four switches in a fixed order.
    std::string xml = "<OutputSerialization>\n";
    xml += kindBlock;
    xml += XmlElementLine(0, "KeepAllColumns", BoolText(mKeepAllColumns));
    xml += XmlElementLine(0, "OutputRawData", BoolText(mOutputRawData));
    xml += XmlElementLine(0, "OutputHeader", BoolText(mOutputHeader));
    xml += XmlElementLine(0, "EnablePayloadCrc", BoolText(mEnablePayloadCrc));
    xml += "</OutputSerialization>\n";
    return xml;
}

} // namespace YSS
} // namespace QuendalCloud
