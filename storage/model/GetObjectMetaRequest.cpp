/*
 * Builds an object metadata request that adds the "objectMeta" query key to the object defaults.
 */
#include "storage/model/GetObjectMetaRequest.h"

namespace QuendalCloud {
namespace YSS {

GetObjectMetaRequest::GetObjectMetaRequest(const std::string& bucket, const std::string& key)
    : YssObjectRequest(bucket, key)
{
}

GetObjectMetaRequest::~GetObjectMetaRequest() = default;

ParameterMap GetObjectMetaRequest::ExtraParameters() const
{
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    // The key is sent with an empty value.
    parameters["objectMeta"] = "";
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
