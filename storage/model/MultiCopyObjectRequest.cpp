/*
 * Builds the resumable copy request. Every public constructor delegates down a chain to one
 * private constructor, which hands bucket, key, part size and thread count to the resumable base
 * and records the source. Each setter turns a copy option into one system header of the
 * ObjectMeta, replacing any earlier value of that name. The source-condition readers look those
 * same headers back up, so the metadata is the one store both sides share.
 */
#include "storage/model/MultiCopyObjectRequest.h"

#include "storage/foundation/Constants.h"
#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Header names shared by the setters and the readers below, so a value written under one name is
// read back under the same one.
constexpr const char kCopySource[] = "x-yss-copy-source";
constexpr const char kIfMatch[] = "x-yss-copy-source-if-match";
constexpr const char kIfModifiedSince[] = "x-yss-copy-source-if-modified-since";
constexpr const char kIfNoneMatch[] = "x-yss-copy-source-if-none-match";
constexpr const char kIfUnmodifiedSince[] = "x-yss-copy-source-if-unmodified-since";

} // namespace

// Every other constructor ends here. The source is recorded both in the fields and as the
// copy-source header before any delegating constructor body runs.
MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               std::uint64_t partSize, std::uint32_t threadNum)
    : YssResumableBaseRequest(bucket, key, partSize, threadNum), mSourceBucket(srcBucket), mSourceKey(srcKey)
{
    SetCopySource(srcBucket, srcKey);
}

// Adds a narrow-text checkpoint directory on top of the private constructor. The wide-text
// constructors below do the same through the wstring overload of SetCheckpointDir.
MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::string& checkpointDir, std::uint64_t partSize,
                                               std::uint32_t threadNum)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, partSize, threadNum)
{
    SetCheckpointDir(checkpointDir);
}

MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::string& checkpointDir, std::uint64_t partSize,
                                               std::uint32_t threadNum, const ObjectMeta& meta)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, checkpointDir, partSize, threadNum)
{
    mMetaData = meta;
}

// Fills in DefaultPartSize and DefaultThreadNum from the foundation constants.
MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::string& checkpointDir)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, checkpointDir, DefaultPartSize, DefaultThreadNum)
{
}

MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::string& checkpointDir, const ObjectMeta& meta)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, checkpointDir, DefaultPartSize, DefaultThreadNum,
                             meta)
{
}

// Trace: (b, k, sb, sk) goes to the checkpoint-only constructor with an empty text. That one goes
// to the part-size constructor with the default part size and thread count. That one goes to the
// private constructor, which writes the copy-source header "/sb/sk".
MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, std::string())
{
}

// Wide-text counterpart of the narrow chain above: the delegation has the same shape and only the
// checkpoint overload differs.
MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::wstring& checkpointDir, std::uint64_t partSize,
                                               std::uint32_t threadNum)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, partSize, threadNum)
{
    SetCheckpointDir(checkpointDir);
}

MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::wstring& checkpointDir, std::uint64_t partSize,
                                               std::uint32_t threadNum, const ObjectMeta& meta)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, checkpointDir, partSize, threadNum)
{
    mMetaData = meta;
}

MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::wstring& checkpointDir)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, checkpointDir, DefaultPartSize, DefaultThreadNum)
{
}

MultiCopyObjectRequest::MultiCopyObjectRequest(const std::string& bucket, const std::string& key,
                                               const std::string& srcBucket, const std::string& srcKey,
                                               const std::wstring& checkpointDir, const ObjectMeta& meta)
    : MultiCopyObjectRequest(bucket, key, srcBucket, srcKey, checkpointDir, DefaultPartSize, DefaultThreadNum,
                             meta)
{
}

MultiCopyObjectRequest::~MultiCopyObjectRequest() = default;

void MultiCopyObjectRequest::SetCopySource(const std::string& srcBucket, const std::string& srcKey)
{
    // The parts are copied from these two: they and the header never disagree.
    mSourceBucket = srcBucket;
    mSourceKey = srcKey;
    // The value comes from CopySourcePath, so source "src" and key "a b.txt" give "/src/a b.txt".
    // A second call replaces the header, because AddHeader assigns by name.
    mMetaData.AddHeader(kCopySource, CopySourcePath(srcBucket, srcKey));
}

void MultiCopyObjectRequest::SetAcl(AclType acl)
{
    // The ACL goes out as AclToString's text; a later call overwrites an earlier one.
    mMetaData.AddHeader("x-yss-object-acl", AclToString(acl));
}

void MultiCopyObjectRequest::SetMetadataDirective(CopyDirective directive)
{
    // The directive is stored as CopyDirectiveToString's text under its own header name.
    mMetaData.AddHeader("x-yss-metadata-directive", CopyDirectiveToString(directive));
}

// The four source conditions are stored as given, with no format check on the ETag or date texts.
void MultiCopyObjectRequest::SetSourceIfMatch(const std::string& eTag) { mMetaData.AddHeader(kIfMatch, eTag); }

void MultiCopyObjectRequest::SetSourceIfModifiedSince(const std::string& date)
{
    mMetaData.AddHeader(kIfModifiedSince, date);
}

void MultiCopyObjectRequest::SetSourceIfNoneMatch(const std::string& eTag)
{
    mMetaData.AddHeader(kIfNoneMatch, eTag);
}

void MultiCopyObjectRequest::SetSourceIfUnmodifiedSince(const std::string& date)
{
    mMetaData.AddHeader(kIfUnmodifiedSince, date);
}

const std::string& MultiCopyObjectRequest::MetaText(const char* name) const
{
    // Conditions are written only to the system headers, so the lookup goes there and never to the
    // user metadata.
    const HeaderMap& headers = mMetaData.SystemMetaData();
    auto it = headers.find(name);
    // An absent header yields the shared EmptyString() reference. Callers therefore cannot tell an
    // absent condition from one set to empty text.
    return it == headers.end() ? EmptyString() : it->second;
}

// Each getter reads back through the same name constant its setter wrote.
const std::string& MultiCopyObjectRequest::SourceIfMatch() const { return MetaText(kIfMatch); }
const std::string& MultiCopyObjectRequest::SourceIfModifiedSince() const { return MetaText(kIfModifiedSince); }
const std::string& MultiCopyObjectRequest::SourceIfNoneMatch() const { return MetaText(kIfNoneMatch); }
const std::string& MultiCopyObjectRequest::SourceIfUnmodifiedSince() const { return MetaText(kIfUnmodifiedSince); }

} // namespace YSS
} // namespace QuendalCloud
