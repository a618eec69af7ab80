/*
 * A request with nothing to check, marked only by an empty "qosInfo" parameter.
 */
#include "storage/model/GetUserQosInfoRequest.h"

namespace QuendalCloud {
namespace YSS {

GetUserQosInfoRequest::GetUserQosInfoRequest() = default;

GetUserQosInfoRequest::~GetUserQosInfoRequest() = default;

int GetUserQosInfoRequest::Validate() const
{
    return 0;
}

ParameterMap GetUserQosInfoRequest::ExtraParameters() const
{
    // The key goes out with no value.
    return ParameterMap{{"qosInfo", ""}};
}

} // namespace YSS
} // namespace QuendalCloud
