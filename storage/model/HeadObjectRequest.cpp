/*
 * Builds the HEAD request from bucket and key alone; everything else comes from YssObjectRequest.
 */
#include "storage/model/HeadObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

HeadObjectRequest::HeadObjectRequest(const std::string& bucket, const std::string& key) : YssObjectRequest(bucket, key)
{
}

HeadObjectRequest::~HeadObjectRequest() = default;

} // namespace YSS
} // namespace QuendalCloud
