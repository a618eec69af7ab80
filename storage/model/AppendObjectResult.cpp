/*
 * Reads an append's answer from the response headers only; the default constructor leaves both
 * numbers at 0.
 */
#include "storage/model/AppendObjectResult.h"

#include "storage/model/ResultHeaders.h"

namespace QuendalCloud {
namespace YSS {

AppendObjectResult::AppendObjectResult() : mNextPosition(0), mCrc64(0)
{
}

AppendObjectResult::AppendObjectResult(const HeaderMap& headers)
    : YssObjectResult(headers), mNextPosition(0), mCrc64(0)
{
    // Both reads run before the &&, so a missing position does not skip reading the CRC.
    const bool hasPosition = ReadUint64Header(headers, "x-yss-next-append-position", mNextPosition);
    const bool hasCrc64 = ReadUint64Header(headers, "x-yss-hash-crc64ecma", mCrc64);
    SetParseDone(hasPosition && hasCrc64);
}

AppendObjectResult::~AppendObjectResult() = default;

} // namespace YSS
} // namespace QuendalCloud
