#pragma once

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// The result of an operation whose response carries nothing but the request id.
class VoidResult : public YssResult
{
public:
    VoidResult();
    ~VoidResult() override;

    VoidResult(const VoidResult&) = default;
    VoidResult(VoidResult&&) = default;
    VoidResult& operator=(const VoidResult&) = default;
    VoidResult& operator=(VoidResult&&) = default;
};

} // namespace YSS
} // namespace QuendalCloud
