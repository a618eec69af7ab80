/*
 * Holds a bucket's usage as three signed 64-bit counters. The body constructors fill them through
 * the private Parse, and the getters return them by value, so callers get copies that outlive the
 * result.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's usage: root "BucketStat".
class GetBucketStatResult : public YssResult
{
public:
    GetBucketStatResult();
    explicit GetBucketStatResult(const std::string& body);
    explicit GetBucketStatResult(const std::shared_ptr<std::iostream>& body);

    std::int64_t Storage() const { return mStorage; }
    std::int64_t ObjectCount() const { return mObjectCount; }
    std::int64_t MultipartUploadCount() const { return mMultipartUploadCount; }

private:
    void Parse(const std::string& body);

    std::int64_t mStorage;
    std::int64_t mObjectCount;
    std::int64_t mMultipartUploadCount;
};

} // namespace YSS
} // namespace QuendalCloud
