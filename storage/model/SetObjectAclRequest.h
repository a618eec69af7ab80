#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Replaces an object's ACL, sent as "x-yss-object-acl". Sent with PUT.
class SetObjectAclRequest : public ObjectSubresourceRequest
{
public:
    SetObjectAclRequest(const std::string& bucket, const std::string& key, AclType acl);
    ~SetObjectAclRequest() override;

    AclType Acl() const { return mAcl; }
    void SetAcl(AclType acl) { mAcl = acl; }

    HeaderMap ExtraHeaders() const override;

private:
    AclType mAcl;
};

} // namespace YSS
} // namespace QuendalCloud
