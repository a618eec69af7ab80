#include "storage/model/AppendObjectResult.h"

#include <string>

#include "storage/model/NumberText.h"
#include "storage/model/ResultHeaders.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// A present header is stored even when the other one is missing.
bool ReadNumberHeader(const HeaderMap& headers, const char* name, std::uint64_t& out)
{
    std::string text;
    if (!ReadHeader(headers, name, text)) {
        return false;
    }
    out = TextToUint64(text);
    return true;
}

} // namespace

AppendObjectResult::AppendObjectResult() : mNextPosition(0), mCrc64(0)
{
}

AppendObjectResult::AppendObjectResult(const HeaderMap& headers)
    : YssObjectResult(headers), mNextPosition(0), mCrc64(0)
{
    const bool hasPosition = ReadNumberHeader(headers, "x-yss-next-append-position", mNextPosition);
    const bool hasCrc64 = ReadNumberHeader(headers, "x-yss-hash-crc64ecma", mCrc64);
    SetParseDone(hasPosition && hasCrc64);
}

AppendObjectResult::~AppendObjectResult() = default;

} // namespace YSS
} // namespace QuendalCloud
