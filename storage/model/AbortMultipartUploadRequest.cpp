/*
 * Builds the abort request from the object request's bucket and key plus an upload ID, and sends
 * the upload ID only as a query parameter.
 */
#include "storage/model/AbortMultipartUploadRequest.h"

namespace QuendalCloud {
namespace YSS {

AbortMultipartUploadRequest::AbortMultipartUploadRequest(const std::string& bucket, const std::string& key,
                                                         const std::string& uploadId)
    : YssObjectRequest(bucket, key), mUploadId(uploadId)
{
}

AbortMultipartUploadRequest::~AbortMultipartUploadRequest() = default;

ParameterMap AbortMultipartUploadRequest::ExtraParameters() const
{
    // Starts from an empty map, so no base-class parameters are carried.
    ParameterMap parameters;
    parameters["uploadId"] = mUploadId;
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
