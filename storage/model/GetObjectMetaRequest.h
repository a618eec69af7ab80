#pragma once

#include <string>

#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// HEAD of the "objectMeta" sub-resource: an object's basic metadata.
class GetObjectMetaRequest : public YssObjectRequest
{
public:
    GetObjectMetaRequest(const std::string& bucket, const std::string& key);
    ~GetObjectMetaRequest() override;

    // The object defaults plus "objectMeta".
    ParameterMap ExtraParameters() const override;
};

} // namespace YSS
} // namespace QuendalCloud
