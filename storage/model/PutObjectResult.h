#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a put (and to an upload of a part): ETag, the service's CRC-64
// and any response body. Not parsed from XML.
class PutObjectResult : public YssObjectResult
{
public:
    PutObjectResult();
    explicit PutObjectResult(const HeaderMap& headers);
    // The content is kept only when the body is not empty.
    PutObjectResult(const HeaderMap& headers, const std::shared_ptr<std::iostream>& content);

    // Without its surrounding quotes.
    const std::string& ETag() const { return mETag; }
    // 0 when the service sent none.
    std::uint64_t CRC64() const { return mCrc64; }
    const std::shared_ptr<std::iostream>& Content() const { return mContent; }

private:
    std::string mETag;
    std::uint64_t mCrc64;
    std::shared_ptr<std::iostream> mContent;
};

} // namespace YSS
} // namespace QuendalCloud
