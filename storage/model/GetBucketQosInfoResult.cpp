/*
 * Reads a bucket's limits: Parse calls ParseXml with root "QoSConfiguration" and hands the root to
 * QosConfiguration::ReadLimits. Which limit children get read is decided there, not here.
 */
#include "storage/model/GetBucketQosInfoResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

GetBucketQosInfoResult::GetBucketQosInfoResult()
{
}

GetBucketQosInfoResult::GetBucketQosInfoResult(const std::string& body) : GetBucketQosInfoResult()
{
    Parse(body);
}

GetBucketQosInfoResult::GetBucketQosInfoResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketQosInfoResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketQosInfoResult::Parse(const std::string& body)
{
    ParseXml(body, "QoSConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        mQos.ReadLimits(root);
    });
}

} // namespace YSS
} // namespace QuendalCloud
