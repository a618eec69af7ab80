#pragma once

#include <string>

#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// HEAD of one object: its whole metadata; the object defaults are all it sends.
class HeadObjectRequest : public YssObjectRequest
{
public:
    HeadObjectRequest(const std::string& bucket, const std::string& key);
    ~HeadObjectRequest() override;
};

} // namespace YSS
} // namespace QuendalCloud
