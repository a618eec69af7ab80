#pragma once

#include <string>

#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads an object's tags. Sent with GET.
class GetObjectTaggingRequest : public ObjectSubresourceRequest
{
public:
    GetObjectTaggingRequest(const std::string& bucket, const std::string& key);
    ~GetObjectTaggingRequest() override;
};

} // namespace YSS
} // namespace QuendalCloud
