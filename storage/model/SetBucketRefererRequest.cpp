/*
 * Holds a bucket's referer list and the empty-referer switch, and writes them as a
 * RefererConfiguration document for a PUT with a Content-MD5 header.
 */
#include "storage/model/SetBucketRefererRequest.h"

#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

// Starts with no referers and, through the default argument, with empty referers allowed.
SetBucketRefererRequest::SetBucketRefererRequest(const std::string& bucket)
    : SetBucketRefererRequest(bucket, std::vector<std::string>())
{
}

SetBucketRefererRequest::SetBucketRefererRequest(const std::string& bucket,
                                                 const std::vector<std::string>& refererList,
                                                 bool allowEmptyReferer)
    : BucketSubresourceRequest(bucket, "referer"), mAllowEmptyReferer(allowEmptyReferer), mRefererList(refererList)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketRefererRequest::~SetBucketRefererRequest() = default;

std::string SetBucketRefererRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "RefererConfiguration");
    // Always written, as the literal text true or false.
    body += XmlElementLine(2, "AllowEmptyReferer", mAllowEmptyReferer ? "true" : "false");
    // The list element is written even when there are no referers, so an empty request sends an
    // empty RefererList. Entries follow in insertion order, duplicates included.
    body += XmlOpenLine(2, "RefererList");
    for (const std::string& referer : mRefererList) {
        body += XmlElementLine(4, "Referer", referer);
    }
    body += XmlCloseLine(2, "RefererList");
    body += XmlCloseLine(0, "RefererConfiguration");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
