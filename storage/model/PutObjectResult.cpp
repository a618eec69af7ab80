/*
 * Fills a put result from the response headers, plus the body stream when that stream holds at
 * least one byte.
 */
#include "storage/model/PutObjectResult.h"

#include "storage/model/ResultHeaders.h"

namespace QuendalCloud {
namespace YSS {

namespace {

bool HasContent(const std::shared_ptr<std::iostream>& stream)
{
    // sgetc peeks without consuming, so a kept stream still starts at its first byte. A null
    // stream or null buffer counts as empty.
    return stream && stream->rdbuf() != nullptr &&
           stream->rdbuf()->sgetc() != std::char_traits<char>::eof();
}

} // namespace

PutObjectResult::PutObjectResult() : mCrc64(0)
{
}

PutObjectResult::PutObjectResult(const HeaderMap& headers) : PutObjectResult(headers, nullptr)
{
}

PutObjectResult::PutObjectResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& content)
    : YssObjectResult(headers), mCrc64(0)
{
    ReadETagHeader(headers, mETag);
    ReadUint64Header(headers, "x-yss-hash-crc64ecma", mCrc64);
    // An empty body leaves Content null, so callers can test Content for presence.
    if (HasContent(content)) {
        mContent = content;
    }
}

} // namespace YSS
} // namespace QuendalCloud
