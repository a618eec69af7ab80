#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/QosConfiguration.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// The caller's region and limits: root "QoSConfiguration"; -1 for a limit not reported.
class GetUserQosInfoResult : public YssResult
{
public:
    GetUserQosInfoResult();
    explicit GetUserQosInfoResult(const std::string& body);
    explicit GetUserQosInfoResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Region() const { return mRegion; }
    const QosConfiguration& QosInfo() const { return mQos; }

private:
    void Parse(const std::string& body);

    std::string mRegion;
    QosConfiguration mQos;
};

} // namespace YSS
} // namespace QuendalCloud
