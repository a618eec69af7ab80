/*
 * Reads a bucket's versioning state: Parse calls ParseXml with root "VersioningConfiguration". It
 * converts the Status child through VersioningStatusFromString into mStatus.
 */
#include "storage/model/GetBucketVersioningResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// NotSet is the starting value, so mStatus is defined even if the lambda never runs.
GetBucketVersioningResult::GetBucketVersioningResult() : mStatus(VersioningStatus::NotSet)
{
}

GetBucketVersioningResult::GetBucketVersioningResult(const std::string& body) : GetBucketVersioningResult()
{
    Parse(body);
}

GetBucketVersioningResult::GetBucketVersioningResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketVersioningResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketVersioningResult::Parse(const std::string& body)
{
    ParseXml(body, "VersioningConfiguration", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildEnum(root, "Status", VersioningStatusFromString, mStatus);
    });
}

} // namespace YSS
} // namespace QuendalCloud
