#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/Owner.h"
#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// An object's owner and ACL: root "AccessControlPolicy".
class GetObjectAclResult : public YssObjectResult
{
public:
    GetObjectAclResult();
    explicit GetObjectAclResult(const std::string& body);
    explicit GetObjectAclResult(const std::shared_ptr<std::iostream>& body);
    // Request id and version id from the headers, then the body.
    GetObjectAclResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& body);
    ~GetObjectAclResult() override;

    GetObjectAclResult(const GetObjectAclResult&) = default;
    GetObjectAclResult(GetObjectAclResult&&) = default;
    GetObjectAclResult& operator=(const GetObjectAclResult&) = default;
    GetObjectAclResult& operator=(GetObjectAclResult&&) = default;

    const YSS::Owner& Owner() const { return mOwner; }
    // Default until a "Grant" says otherwise.
    AclType Acl() const { return mAcl; }

private:
    void Parse(const std::string& body);

    YSS::Owner mOwner;
    AclType mAcl;
};

} // namespace YSS
} // namespace QuendalCloud
