#pragma once

#include <string>

#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// A request on one sub-resource of an object ("acl", "symlink", "tagging"):
// the object's parameters plus that name with an empty value.
class ObjectSubresourceRequest : public YssObjectRequest
{
public:
    ObjectSubresourceRequest(const std::string& bucket, const std::string& key, const char* subresource);
    ~ObjectSubresourceRequest() override;

    ParameterMap ExtraParameters() const override;

private:
    const char* mSubresource;
};

} // namespace YSS
} // namespace QuendalCloud
