/*
 * Turns an "AccessControlPolicy" XML body into an object owner and an ACL. One constructor also
 * takes the request id and version id from the headers.
 */
#include "storage/model/GetObjectAclResult.h"

#include <tinyxml2.h>

#include "storage/model/AclReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

GetObjectAclResult::GetObjectAclResult() : mAcl(AclType::Default)
{
}

GetObjectAclResult::GetObjectAclResult(const std::string& body) : GetObjectAclResult()
{
    Parse(body);
}

// Reads the stream whole, then delegates to the string constructor.
GetObjectAclResult::GetObjectAclResult(const std::shared_ptr<std::iostream>& body)
    : GetObjectAclResult(ReadWholeStream(body))
{
}

// C++ allows no other initialisers in a delegating constructor. Because this one must also build
// the base from the headers, it sets the Default ACL itself.
GetObjectAclResult::GetObjectAclResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& body)
    : YssObjectResult(headers), mAcl(AclType::Default)
{
    Parse(ReadWholeStream(body));
}

GetObjectAclResult::~GetObjectAclResult() = default;

void GetObjectAclResult::Parse(const std::string& body)
{
    ParseXml(body, "AccessControlPolicy", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadOwner(root, mOwner);
        ReadGrantAcl(root, mAcl);
    });
}

} // namespace YSS
} // namespace QuendalCloud
