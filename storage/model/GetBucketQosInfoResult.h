#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/QosConfiguration.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's limits: root "QoSConfiguration"; -1 for a limit not reported.
class GetBucketQosInfoResult : public YssResult
{
public:
    GetBucketQosInfoResult();
    explicit GetBucketQosInfoResult(const std::string& body);
    explicit GetBucketQosInfoResult(const std::shared_ptr<std::iostream>& body);

    const QosConfiguration& QosInfo() const { return mQos; }

private:
    void Parse(const std::string& body);

    QosConfiguration mQos;
};

} // namespace YSS
} // namespace QuendalCloud
