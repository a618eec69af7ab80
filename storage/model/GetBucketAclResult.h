/*
 * Holds a bucket's owner and ACL, parsed once at construction from a body string or a stream read
 * whole into a string.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/Owner.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's owner and ACL: root "AccessControlPolicy".
class GetBucketAclResult : public YssResult
{
public:
    GetBucketAclResult();
    explicit GetBucketAclResult(const std::string& body);
    explicit GetBucketAclResult(const std::shared_ptr<std::iostream>& body);

    const YSS::Owner& Owner() const { return mOwner; }
    AclType Acl() const { return mAcl; }

private:
    void Parse(const std::string& body);

    YSS::Owner mOwner;
    // AclType::Default until Parse reads a grant.
    AclType mAcl;
};

} // namespace YSS
} // namespace QuendalCloud
