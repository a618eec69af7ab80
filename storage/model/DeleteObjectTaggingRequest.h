#pragma once

#include <string>

#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes every tag of an object. Sent with DELETE.
class DeleteObjectTaggingRequest : public ObjectSubresourceRequest
{
public:
    DeleteObjectTaggingRequest(const std::string& bucket, const std::string& key);
    ~DeleteObjectTaggingRequest() override;
};

} // namespace YSS
} // namespace QuendalCloud
