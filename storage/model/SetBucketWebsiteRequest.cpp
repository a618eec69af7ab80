/*
 * Configures static-website hosting for a bucket. Validate requires a non-empty index document
 * ending in .html, and checks the error document only when one was set. ComposeBody follows the
 * same rule: it always writes the index Suffix, and writes ErrorDocument only when one is set.
 */
#include "storage/model/SetBucketWebsiteRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// ".html" alone is no document name.
bool HasHtmlSuffix(const std::string& name)
{
    constexpr char kSuffix[] = ".html";
    constexpr std::size_t kLength = sizeof(kSuffix) - 1;
    // Needs at least one character before the suffix and compares case by case. For example,
    // index.html (10 > 5) passes, while .html and index.HTML fail.
    return name.size() > kLength && name.compare(name.size() - kLength, kLength, kSuffix) == 0;
}

} // namespace

SetBucketWebsiteRequest::SetBucketWebsiteRequest(const std::string& bucket)
    : BucketSubresourceRequest(bucket, "website")
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketWebsiteRequest::~SetBucketWebsiteRequest() = default;

int SetBucketWebsiteRequest::Validate() const
{
    if (const int code = BucketSubresourceRequest::Validate()) {
        return code;
    }
    // Checked before the suffix, so an empty name gets its own error code rather than the suffix
    // one.
    if (mIndexDocument.Value().empty()) {
        return ModelErrorEmptyIndexDocument;
    }
    if (!HasHtmlSuffix(mIndexDocument.Value())) {
        return ModelErrorInvalidIndexDocument;
    }
    if (mErrorDocument.IsSet() && !HasHtmlSuffix(mErrorDocument.Value())) {
        return ModelErrorInvalidErrorDocument;
    }
    return 0;
}

std::string SetBucketWebsiteRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "WebsiteConfiguration");
    body += XmlOpenLine(2, "IndexDocument");
    body += XmlElementLine(4, "Suffix", mIndexDocument.Value());
    body += XmlCloseLine(2, "IndexDocument");
    // Uses the same IsSet test as Validate, so an unset error document is neither checked nor
    // written.
    if (mErrorDocument.IsSet()) {
        body += XmlOpenLine(2, "ErrorDocument");
        body += XmlElementLine(4, "Key", mErrorDocument.Value());
        body += XmlCloseLine(2, "ErrorDocument");
    }
    body += XmlCloseLine(0, "WebsiteConfiguration");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
