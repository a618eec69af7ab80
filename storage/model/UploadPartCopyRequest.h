#pragma once

#include <cstdint>
#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Fills one part of a multipart upload from a byte range of a stored object. The
// version id names the version of the source. Sent with PUT.
class UploadPartCopyRequest : public YssObjectRequest
{
public:
    // Each non-empty condition is stored and marked set.
    UploadPartCopyRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                          const std::string& srcKey, const std::string& uploadId, std::int32_t partNumber,
                          const std::string& sourceIfMatch, const std::string& sourceIfNoneMatch,
                          const std::string& sourceIfModifiedSince, const std::string& sourceIfUnmodifiedSince);
    UploadPartCopyRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                          const std::string& srcKey, const std::string& uploadId, std::int32_t partNumber);
    UploadPartCopyRequest(const std::string& bucket, const std::string& key, const std::string& srcBucket,
                          const std::string& srcKey);
    UploadPartCopyRequest(const std::string& bucket, const std::string& key);
    ~UploadPartCopyRequest() override;

    void SetCopySource(const std::string& srcBucket, const std::string& srcKey);
    const std::string& SourceBucket() const { return mSourceBucket; }
    const std::string& SourceKey() const { return mSourceKey; }
    void SetUploadId(const std::string& uploadId) { mUploadId = uploadId; }
    const std::string& UploadId() const { return mUploadId; }
    void SetPartNumber(std::int32_t partNumber) { mPartNumber = partNumber; }
    std::int32_t PartNumber() const { return mPartNumber; }

    // Inclusive byte offsets in the source.
    void SetCopySourceRange(std::uint64_t start, std::uint64_t end);

    // These mark the condition set whatever the text, an empty one included.
    void SetCopySourceIfMatch(const std::string& eTag) { mIfMatch.Set(eTag); }
    void SetCopySourceIfNoneMatch(const std::string& eTag) { mIfNoneMatch.Set(eTag); }
    void SetCopySourceIfModifiedSince(const std::string& date) { mIfModifiedSince.Set(date); }
    void SetCopySourceIfUnmodifiedSince(const std::string& date) { mIfUnmodifiedSince.Set(date); }

    void SetTrafficLimit(std::uint64_t limit) { mTrafficLimit = limit; }
    std::uint64_t TrafficLimit() const { return mTrafficLimit; }

    // The destination checks, the source bucket (101001) and key (101002), 101020 for
    // a reversed range or one above 5 GiB, 101021 for a part number outside 1..10000.
    int Validate() const override;
    HeaderMap ExtraHeaders() const override;
    // "partNumber" and "uploadId" only: the version id goes into the copy source.
    ParameterMap ExtraParameters() const override;

private:
    std::string mUploadId;
    std::string mSourceBucket;
    std::string mSourceKey;
    std::int32_t mPartNumber;
    std::uint64_t mRangeStart;
    std::uint64_t mRangeEnd;
    bool mRangeIsSet;
    OptionalValue<std::string> mIfMatch;
    OptionalValue<std::string> mIfNoneMatch;
    OptionalValue<std::string> mIfModifiedSince;
    OptionalValue<std::string> mIfUnmodifiedSince;
    std::uint64_t mTrafficLimit;
};

} // namespace YSS
} // namespace QuendalCloud
