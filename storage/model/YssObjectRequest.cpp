/*
 * An object request adds the payer header and the versionId parameter on top of the base request's
 * output. Subclasses use MetadataHeaders to merge object metadata with those headers.
 */
#include "storage/model/YssObjectRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/ObjectHeaders.h"
#include "storage/model/ObjectMeta.h"

namespace QuendalCloud {
namespace YSS {

YssObjectRequest::YssObjectRequest(const std::string& bucket, const std::string& key)
    : YssRequest(bucket, key), mRequestPayer(PayerType::NotSet)
{
}

YssObjectRequest::~YssObjectRequest() = default;

int YssObjectRequest::Validate() const
{
    if (!IsValidBucketName(Bucket())) {
        return ModelErrorInvalidBucketName;
    }
    if (!IsValidObjectKey(Key())) {
        return ModelErrorInvalidObjectKey;
    }
    return 0;
}

HeaderMap YssObjectRequest::ExtraHeaders() const
{
    // Starting from the base's headers rather than an empty map means anything the base adds
    // reaches every object request.
    HeaderMap headers = YssRequest::ExtraHeaders();
    AddPayerHeader(headers, mRequestPayer);
    return headers;
}

ParameterMap YssObjectRequest::ExtraParameters() const
{
    ParameterMap parameters = YssRequest::ExtraParameters();
    if (!mVersionId.empty()) {
        parameters["versionId"] = mVersionId;
    }
    return parameters;
}

HeaderMap YssObjectRequest::MetadataHeaders(const ObjectMeta& meta, bool guessContentType) const
{
    HeaderMap headers = meta.ToHeaderCollection();
    if (guessContentType) {
        AddMimeContentTypeIfAbsent(headers, Key());
    }
    // The qualified call bypasses virtual dispatch, so a subclass's own ExtraHeaders are not
    // merged here. Metadata headers win on a clash, including the guessed Content-Type.
    AddAbsentHeaders(headers, YssObjectRequest::ExtraHeaders());
    return headers;
}

} // namespace YSS
} // namespace QuendalCloud
