#pragma once

#include <string>

#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads an object's ACL. Sent with GET.
class GetObjectAclRequest : public ObjectSubresourceRequest
{
public:
    GetObjectAclRequest(const std::string& bucket, const std::string& key);
    ~GetObjectAclRequest() override;
};

} // namespace YSS
} // namespace QuendalCloud
