#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

YssObjectResult::YssObjectResult() = default;

YssObjectResult::YssObjectResult(const HeaderMap& headers) : YssResult(headers)
{
    auto it = headers.find("x-yss-version-id");
    if (it != headers.end()) {
        mVersionId = it->second;
    }
}

YssObjectResult::~YssObjectResult() = default;

} // namespace YSS
} // namespace QuendalCloud
