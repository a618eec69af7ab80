/*
 * Parses the caller's region and limits from a "QoSConfiguration" XML body, given as a string or
 * read whole from a stream; both constructors run the default one first, then Parse.
 */
#include "storage/model/GetUserQosInfoResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

GetUserQosInfoResult::GetUserQosInfoResult()
{
}

GetUserQosInfoResult::GetUserQosInfoResult(const std::string& body) : GetUserQosInfoResult()
{
    Parse(body);
}

GetUserQosInfoResult::GetUserQosInfoResult(const std::shared_ptr<std::iostream>& body)
    : GetUserQosInfoResult()
{
    Parse(ReadWholeStream(body));
}

void GetUserQosInfoResult::Parse(const std::string& body)
{
    ParseXml(body, "QoSConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildText(root, "Region", mRegion);
        // The limits are read from the same root element as the region.
        mQos.ReadLimits(root);
    });
}

} // namespace YSS
} // namespace QuendalCloud
