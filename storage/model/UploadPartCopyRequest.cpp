/*
 * Builds the request that fills one multipart-upload part with bytes copied from a stored object.
 * The shorter constructors chain to the fullest one, which stores the destination, source, upload
 * id and part number. Validate runs the inherited destination checks, then the source, range and
 * part number. ExtraHeaders carries the source, range, conditions and traffic limit, and
 * ExtraParameters carries only the part number and upload id.
 */
#include "storage/model/UploadPartCopyRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/ObjectHeaders.h"
#include "storage/model/PartRules.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Empty text leaves the condition unset, so constructor arguments of "" add no header, unlike the
// public setters.
void SetIfNotEmpty(OptionalValue<std::string>& condition, const std::string& text)
{
    if (!text.empty()) {
        condition.Set(text);
    }
}

// A set condition is written even when its value is empty.
void AddIfSet(HeaderMap& headers, const char* name, const OptionalValue<std::string>& condition)
{
    if (condition.IsSet()) {
        headers[name] = condition.Value();
    }
}

} // namespace

// The range starts unset, so no range header is sent until SetCopySourceRange is called.
UploadPartCopyRequest::UploadPartCopyRequest(const std::string& bucket, const std::string& key,
                                             const std::string& srcBucket, const std::string& srcKey,
                                             const std::string& uploadId, std::int32_t partNumber,
                                             const std::string& sourceIfMatch, const std::string& sourceIfNoneMatch,
                                             const std::string& sourceIfModifiedSince,
                                             const std::string& sourceIfUnmodifiedSince)
    : YssObjectRequest(bucket, key),
      mUploadId(uploadId),
      mSourceBucket(srcBucket),
      mSourceKey(srcKey),
      mPartNumber(partNumber),
      mRangeStart(0),
      mRangeEnd(0),
      mRangeIsSet(false),
      mTrafficLimit(0)
{
    SetIfNotEmpty(mIfMatch, sourceIfMatch);
    SetIfNotEmpty(mIfNoneMatch, sourceIfNoneMatch);
    SetIfNotEmpty(mIfModifiedSince, sourceIfModifiedSince);
    SetIfNotEmpty(mIfUnmodifiedSince, sourceIfUnmodifiedSince);
}

UploadPartCopyRequest::UploadPartCopyRequest(const std::string& bucket, const std::string& key,
                                             const std::string& srcBucket, const std::string& srcKey,
                                             const std::string& uploadId, std::int32_t partNumber)
    : UploadPartCopyRequest(bucket, key, srcBucket, srcKey, uploadId, partNumber, std::string(), std::string(),
                            std::string(), std::string())
{
}

// This leaves part number 0, outside the 1..10000 that Validate accepts, until SetPartNumber is
// called.
UploadPartCopyRequest::UploadPartCopyRequest(const std::string& bucket, const std::string& key,
                                             const std::string& srcBucket, const std::string& srcKey)
    : UploadPartCopyRequest(bucket, key, srcBucket, srcKey, std::string(), 0)
{
}

UploadPartCopyRequest::UploadPartCopyRequest(const std::string& bucket, const std::string& key)
    : UploadPartCopyRequest(bucket, key, std::string(), std::string())
{
}

UploadPartCopyRequest::~UploadPartCopyRequest() = default;

void UploadPartCopyRequest::SetCopySource(const std::string& srcBucket, const std::string& srcKey)
{
    mSourceBucket = srcBucket;
    mSourceKey = srcKey;
}

// The order is not checked here; Validate rejects end < start. For example, start 0 and end 99
// copy 100 bytes.
void UploadPartCopyRequest::SetCopySourceRange(std::uint64_t start, std::uint64_t end)
{
    mRangeStart = start;
    mRangeEnd = end;
    mRangeIsSet = true;
}

int UploadPartCopyRequest::Validate() const
{
    // Destination checks come first, so their code wins when both destination and source are bad.
    const int code = YssObjectRequest::Validate();
    if (code != 0) {
        return code;
    }
    if (!IsValidBucketName(mSourceBucket)) {
        return ModelErrorInvalidBucketName;
    }
    if (!IsValidObjectKey(mSourceKey)) {
        return ModelErrorInvalidObjectKey;
    }
    // end - start + 1 would wrap to 0 for the widest range; end - start cannot.
    if (mRangeIsSet && (mRangeEnd < mRangeStart || mRangeEnd - mRangeStart >= kMaxPartSize)) {
        // This is reached for a reversed range or for more than kMaxPartSize bytes. Start 0 with
        // end kMaxPartSize - 1 spans exactly kMaxPartSize bytes and passes; end kMaxPartSize
        // fails.
        return ModelErrorInvalidPartSize;
    }
    if (!IsValidPartNumber(mPartNumber)) {
        return ModelErrorInvalidPartNumber;
    }
    return 0;
}

HeaderMap UploadPartCopyRequest::ExtraHeaders() const
{
    HeaderMap headers = YssObjectRequest::ExtraHeaders();
    // The version id travels inside the copy-source value, so it selects the source's version, not
    // the destination's.
    headers["x-yss-copy-source"] = CopySourceValue(mSourceBucket, mSourceKey, VersionId());
    if (mRangeIsSet) {
        // The end is always written: "bytes=0-" would ask for the whole source.
        headers["x-yss-copy-source-range"] =
            "bytes=" + std::to_string(mRangeStart) + "-" + std::to_string(mRangeEnd);
    }
    AddIfSet(headers, "x-yss-copy-source-if-match", mIfMatch);
    AddIfSet(headers, "x-yss-copy-source-if-none-match", mIfNoneMatch);
    AddIfSet(headers, "x-yss-copy-source-if-modified-since", mIfModifiedSince);
    AddIfSet(headers, "x-yss-copy-source-if-unmodified-since", mIfUnmodifiedSince);
    // Zero means no limit, and then the header is left out.
    if (mTrafficLimit != 0) {
        headers["x-yss-traffic-limit"] = std::to_string(mTrafficLimit);
    }
    return headers;
}

ParameterMap UploadPartCopyRequest::ExtraParameters() const
{
    // This shares PartParameters with UploadPartRequest, so both send the part number and upload
    // id alike.
    return PartParameters(mPartNumber, mUploadId);
}

} // namespace YSS
} // namespace QuendalCloud
