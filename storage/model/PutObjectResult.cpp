#include "storage/model/PutObjectResult.h"

#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/NumberText.h"

namespace QuendalCloud {
namespace YSS {

namespace {

bool HasContent(const std::shared_ptr<std::iostream>& stream)
{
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
    auto eTag = headers.find(Http::ETAG);
    if (eTag != headers.end()) {
        mETag = TrimQuotes(eTag->second.c_str());
    }
    auto crc = headers.find("x-yss-hash-crc64ecma");
    if (crc != headers.end()) {
        mCrc64 = TextToUint64(crc->second);
    }
    if (HasContent(content)) {
        mContent = content;
    }
}

} // namespace YSS
} // namespace QuendalCloud
