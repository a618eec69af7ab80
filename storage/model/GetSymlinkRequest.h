#pragma once

#include <string>

#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads the target of a symbolic link. Sent with GET.
class GetSymlinkRequest : public ObjectSubresourceRequest
{
public:
    GetSymlinkRequest(const std::string& bucket, const std::string& key);
    ~GetSymlinkRequest() override;
};

} // namespace YSS
} // namespace QuendalCloud
