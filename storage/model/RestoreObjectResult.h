#pragma once

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a restore: the request id and version id only.
class RestoreObjectResult : public YssObjectResult
{
public:
    RestoreObjectResult();
    explicit RestoreObjectResult(const HeaderMap& headers);
    ~RestoreObjectResult() override;

    RestoreObjectResult(const RestoreObjectResult&) = default;
    RestoreObjectResult(RestoreObjectResult&&) = default;
    RestoreObjectResult& operator=(const RestoreObjectResult&) = default;
    RestoreObjectResult& operator=(RestoreObjectResult&&) = default;
};

} // namespace YSS
} // namespace QuendalCloud
