#pragma once

#include <string>

#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// DELETE of one object (or of one version, when the version id is set).
class DeleteObjectRequest : public YssObjectRequest
{
public:
    DeleteObjectRequest(const std::string& bucket, const std::string& key);
    ~DeleteObjectRequest() override;
};

} // namespace YSS
} // namespace QuendalCloud
