#pragma once

#include <string>

#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Deletes the bucket itself; it must be empty.
class DeleteBucketRequest : public YssBucketRequest
{
public:
    explicit DeleteBucketRequest(const std::string& bucket) : YssBucketRequest(bucket) {}
};

} // namespace YSS
} // namespace QuendalCloud
