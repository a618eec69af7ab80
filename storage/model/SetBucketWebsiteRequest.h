#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/OptionalValue.h"

namespace QuendalCloud {
namespace YSS {

// Serves the bucket as a static website. Sent with PUT on "website".
class SetBucketWebsiteRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketWebsiteRequest(const std::string& bucket);
    ~SetBucketWebsiteRequest() override;

    void SetIndexDocument(const std::string& document) { mIndexDocument.Set(document); }
    void SetErrorDocument(const std::string& document) { mErrorDocument.Set(document); }
    const OptionalValue<std::string>& IndexDocument() const { return mIndexDocument; }
    const OptionalValue<std::string>& ErrorDocument() const { return mErrorDocument; }

    // Bucket, then an index document ending in ".html", then a set error document likewise.
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    OptionalValue<std::string> mIndexDocument;
    OptionalValue<std::string> mErrorDocument;
};

} // namespace YSS
} // namespace QuendalCloud
