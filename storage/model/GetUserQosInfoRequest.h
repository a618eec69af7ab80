#pragma once

#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// The caller's own limits, asked of the service itself: no bucket. Sent with GET on "qosInfo".
class GetUserQosInfoRequest : public YssRequest
{
public:
    GetUserQosInfoRequest();
    ~GetUserQosInfoRequest() override;

    int Validate() const override;
    ParameterMap ExtraParameters() const override;
};

} // namespace YSS
} // namespace QuendalCloud
