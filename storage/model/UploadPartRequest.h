#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// One part of a multipart upload, read from the caller's stream (shared, never
// copied). Sent with PUT; the answer is a PutObjectResult.
class UploadPartRequest : public YssObjectRequest
{
public:
    // Both raise CheckCrc64.
    UploadPartRequest(const std::string& bucket, const std::string& key, std::int32_t partNumber,
                      const std::string& uploadId, const std::shared_ptr<std::iostream>& content);
    UploadPartRequest(const std::string& bucket, const std::string& key,
                      const std::shared_ptr<std::iostream>& content);
    ~UploadPartRequest() override;

    std::int32_t PartNumber() const { return mPartNumber; }
    void SetPartNumber(std::int32_t partNumber) { mPartNumber = partNumber; }
    const std::string& UploadId() const { return mUploadId; }
    void SetUploadId(const std::string& uploadId) { mUploadId = uploadId; }
    const std::shared_ptr<std::iostream>& Content() const { return mContent; }
    void SetContent(const std::shared_ptr<std::iostream>& content) { mContent = content; }
    // Sent as "Content-Length"; without it the whole stream's length is validated.
    void SetContentLength(std::uint64_t length) { mContentLength.Set(length); }
    void SetTrafficLimit(std::uint64_t limit) { mTrafficLimit = limit; }
    std::uint64_t TrafficLimit() const { return mTrafficLimit; }
    void SetUserAgent(const std::string& userAgent) { mUserAgent = userAgent; }

    // The content stream itself.
    std::shared_ptr<std::iostream> BodyStream() const override;
    // The object checks, the stream checks (101016, 101018, 101017), 101021 for a
    // part number outside 1..10000, 101020 for a part above 5 GiB.
    int Validate() const override;
    // An empty "Content-Type" keeps the "application/xml" default away; an empty
    // header is never sent.
    HeaderMap ExtraHeaders() const override;
    // "partNumber" and "uploadId" only.
    ParameterMap ExtraParameters() const override;

private:
    std::int32_t mPartNumber;
    std::string mUploadId;
    std::shared_ptr<std::iostream> mContent;
    OptionalValue<std::uint64_t> mContentLength;
    std::uint64_t mTrafficLimit;
    std::string mUserAgent;
};

} // namespace YSS
} // namespace QuendalCloud
