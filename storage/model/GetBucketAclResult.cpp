/*
 * Reads a bucket ACL answer, passing the root element to ReadOwner and ReadGrantAcl to fill the
 * owner and grant.
 */
#include "storage/model/GetBucketAclResult.h"

#include <tinyxml2.h>

#include "storage/model/AclReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// The ACL stays AclType::Default when the body gives nothing for ReadGrantAcl to read.
GetBucketAclResult::GetBucketAclResult() : mAcl(AclType::Default)
{
}

GetBucketAclResult::GetBucketAclResult(const std::string& body) : GetBucketAclResult()
{
    Parse(body);
}

GetBucketAclResult::GetBucketAclResult(const std::shared_ptr<std::iostream>& body) : GetBucketAclResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketAclResult::Parse(const std::string& body)
{
    // Only the callback writes the fields, so any that are not read keep their constructor values.
    ParseXml(body, "AccessControlPolicy", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadOwner(root, mOwner);
        ReadGrantAcl(root, mAcl);
    });
}

} // namespace YSS
} // namespace QuendalCloud
