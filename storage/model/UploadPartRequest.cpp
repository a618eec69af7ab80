/*
 * Describes one multipart-upload part read from a shared caller stream. The constructor turns on
 * the CRC-64 check flag, and BodyStream hands out that same stream. Validate runs the object
 * checks, then the stream checks, then the part number and size. ExtraHeaders adds an empty
 * Content-Type, plus the length, traffic limit and user agent when each is set.
 */
#include "storage/model/UploadPartRequest.h"

#include "storage/foundation/Digest.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/BodyStreamCheck.h"
#include "storage/model/PartRules.h"

namespace QuendalCloud {
namespace YSS {

UploadPartRequest::UploadPartRequest(const std::string& bucket, const std::string& key, std::int32_t partNumber,
                                     const std::string& uploadId, const std::shared_ptr<std::iostream>& content)
    : YssObjectRequest(bucket, key), mPartNumber(partNumber), mUploadId(uploadId), mContent(content), mTrafficLimit(0)
{
    // The flag is added to the flags the base already holds rather than replacing them.
    SetFlags(Flags() | RequestFlag::CheckCrc64);
}

// This leaves part number 0 and an empty upload id, and both must be set before Validate passes
// the part-number check.
UploadPartRequest::UploadPartRequest(const std::string& bucket, const std::string& key,
                                     const std::shared_ptr<std::iostream>& content)
    : UploadPartRequest(bucket, key, 0, std::string(), content)
{
}

UploadPartRequest::~UploadPartRequest() = default;

std::shared_ptr<std::iostream> UploadPartRequest::BodyStream() const
{
    return mContent;
}

int UploadPartRequest::Validate() const
{
    int code = YssObjectRequest::Validate();
    if (code == 0) {
        // The stream is checked only after the object checks pass, so the first failure's code is
        // the one returned.
        code = CheckBodyStream(mContent);
    }
    if (code != 0) {
        return code;
    }
    if (!IsValidPartNumber(mPartNumber)) {
        return ModelErrorInvalidPartNumber;
    }
    // A stream that cannot seek reports -1, which reads as far above the limit.
    const std::uint64_t length =
        mContentLength.IsSet() ? mContentLength.Value() : static_cast<std::uint64_t>(GetStreamLength(*mContent));
    // When Content-Length is set, only that value is compared, whatever the stream holds.
    if (length > kMaxPartSize) {
        return ModelErrorInvalidPartSize;
    }
    return 0;
}

HeaderMap UploadPartRequest::ExtraHeaders() const
{
    HeaderMap headers = YssObjectRequest::ExtraHeaders();
    headers[Http::CONTENT_TYPE] = "";
    if (mContentLength.IsSet()) {
        headers[Http::CONTENT_LENGTH] = std::to_string(mContentLength.Value());
    }
    // Zero means no limit, so no header is written.
    if (mTrafficLimit != 0) {
        headers["x-yss-traffic-limit"] = std::to_string(mTrafficLimit);
    }
    if (!mUserAgent.empty()) {
        headers[Http::USER_AGENT] = mUserAgent;
    }
    return headers;
}

ParameterMap UploadPartRequest::ExtraParameters() const
{
    return PartParameters(mPartNumber, mUploadId);
}

} // namespace YSS
} // namespace QuendalCloud
