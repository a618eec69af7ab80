#pragma once

#include <cstdint>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to an append, read from the headers; parsed only when both the next
// position and the CRC-64 came back.
class AppendObjectResult : public YssObjectResult
{
public:
    AppendObjectResult();
    explicit AppendObjectResult(const HeaderMap& headers);
    ~AppendObjectResult() override;

    AppendObjectResult(const AppendObjectResult&) = default;
    AppendObjectResult(AppendObjectResult&&) = default;
    AppendObjectResult& operator=(const AppendObjectResult&) = default;
    AppendObjectResult& operator=(AppendObjectResult&&) = default;

    std::uint64_t NextAppendPosition() const { return mNextPosition; }
    std::uint64_t CRC64() const { return mCrc64; }

private:
    std::uint64_t mNextPosition;
    std::uint64_t mCrc64;
};

} // namespace YSS
} // namespace QuendalCloud
