#pragma once

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to an object ACL change: the request id and version id only.
class SetObjectAclResult : public YssObjectResult
{
public:
    SetObjectAclResult();
    explicit SetObjectAclResult(const HeaderMap& headers);
    ~SetObjectAclResult() override;

    SetObjectAclResult(const SetObjectAclResult&) = default;
    SetObjectAclResult(SetObjectAclResult&&) = default;
    SetObjectAclResult& operator=(const SetObjectAclResult&) = default;
    SetObjectAclResult& operator=(SetObjectAclResult&&) = default;
};

} // namespace YSS
} // namespace QuendalCloud
