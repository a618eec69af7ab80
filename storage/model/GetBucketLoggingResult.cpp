/*
 * Reads where a bucket's access log goes: Parse calls ParseXml with root "BucketLoggingStatus". It
 * copies TargetBucket and TargetPrefix from the LoggingEnabled child into the two strings.
 */
#include "storage/model/GetBucketLoggingResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

GetBucketLoggingResult::GetBucketLoggingResult()
{
}

GetBucketLoggingResult::GetBucketLoggingResult(const std::string& body) : GetBucketLoggingResult()
{
    Parse(body);
}

GetBucketLoggingResult::GetBucketLoggingResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketLoggingResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketLoggingResult::Parse(const std::string& body)
{
    ParseXml(body, "BucketLoggingStatus", ParseRule::RootMatch, [this](const XMLElement& root) {
        // Both targets are read only inside LoggingEnabled, never from the root. Each read is
        // separate, so one target can be filled while the other stays empty.
        if (const XMLElement* enabled = root.FirstChildElement("LoggingEnabled")) {
            ReadChildText(*enabled, "TargetBucket", mTargetBucket);
            ReadChildText(*enabled, "TargetPrefix", mTargetPrefix);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
