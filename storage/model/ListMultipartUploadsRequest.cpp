/*
 * Builds the query for listing unfinished multipart uploads. It always adds the "uploads"
 * sub-resource, then passes each optional filter to AddSetParameter so only the set ones are sent.
 */
#include "storage/model/ListMultipartUploadsRequest.h"

namespace QuendalCloud {
namespace YSS {

ListMultipartUploadsRequest::ListMultipartUploadsRequest(const std::string& bucket) : YssBucketRequest(bucket)
{
}

ListMultipartUploadsRequest::~ListMultipartUploadsRequest() = default;

ParameterMap ListMultipartUploadsRequest::ExtraParameters() const
{
    // Empty value, which selects the sub-resource. Leaving a setter uncalled keeps its parameter
    // out of the query.
    ParameterMap parameters{{"uploads", ""}};
    AddSetParameter(parameters, "delimiter", mDelimiter);
    AddSetParameter(parameters, "key-marker", mKeyMarker);
    // The value is not range-checked here. It goes out as given.
    AddSetParameter(parameters, "max-uploads", mMaxUploads);
    AddSetParameter(parameters, "prefix", mPrefix);
    AddSetParameter(parameters, "encoding-type", mEncodingType);
    AddSetParameter(parameters, "upload-id-marker", mUploadIdMarker);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
