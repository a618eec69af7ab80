/*
 * Builds a single-object delete request; bucket and key are kept by YssObjectRequest, which this
 * class leaves unchanged.
 */
#include "storage/model/DeleteObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectRequest::DeleteObjectRequest(const std::string& bucket, const std::string& key) : YssObjectRequest(bucket, key)
{
}

DeleteObjectRequest::~DeleteObjectRequest() = default;

} // namespace YSS
} // namespace QuendalCloud
