/*
 * Handles the bucket-level requests against the object store. Each method validates its inputs and
 * then either reports a failure through Fail or FailOnStore and returns, or fills the reply with
 * XML or a status. Bucket and object listings both take their paging from query parameters, and
 * the NextMarker they send lets the client resume after the last entry. The store and clock are
 * held by reference and must outlive the object.
 */
#include "tools/emulator/BucketOperations.h"

#include <vector>

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ListingPage.h"
#include "tools/emulator/ObjectPage.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

// Upper bound, 64 KiB, on the body CreateBucket reads before checking it as XML.
constexpr uint64_t kMaxConfigurationBody = 64 * 1024;

// With required false, a request without the header passes, so the header is optional. With
// required true, a missing header goes on to validation. A rejected value has already been
// answered with 400 InvalidArgument naming the header and its value, so the caller must only
// return when this is false.
bool CheckBucketAcl(const IncomingRequest &request, Reply &reply, bool required)
{
    if (!required && !request.HasHeader("x-yss-acl")) return true;
    if (IsValidAcl(request.Header("x-yss-acl"), false)) return true;
    Fail(reply, request, 400, "InvalidArgument", "no such bucket access control exists",
         {{"ArgumentName", "x-yss-acl"}, {"ArgumentValue", request.Header("x-yss-acl")}});
    return false;
}

}  // namespace

bool IsValidBucketName(const std::string &name)
{
    // "ab" fails on length and "-ab" on its first character, while "my-bucket-1" passes; the loop
    // below then rejects upper case, dots and underscores.
    if (name.size() < 3 || name.size() > 63 || name.front() == '-' || name.back() == '-') return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

BucketOperations::BucketOperations(ObjectStore &store, const ServerClock &clock) : mStore(store), mClock(clock) {}

void BucketOperations::ListBuckets(IncomingRequest &request, Reply &reply)
{
    PageParams params;
    bool urlEncoding = false;
    if (!ReadPageParams(request, reply, "marker", "max-keys", params, urlEncoding)) return;
    // Bucket names are listed flat, so any delimiter the client sent is ignored.
    params.delimiter.clear();
    const std::vector<StoredBucket> buckets = mStore.ListBuckets();
    // The filter keeps names strictly after the marker: with marker "b", bucket "b" itself is left
    // out and "ba" is listed.
    const Page<StoredBucket> page = BuildPage<StoredBucket>(
        buckets, params, [](const StoredBucket &bucket) -> const std::string & { return bucket.name; },
        [&](const StoredBucket &bucket) { return bucket.name > params.keyMarker; });

    XmlText xml("ListAllMyBucketsResult");
    // Prefix, Marker and MaxKeys are echoed only when the client sent them.
    if (request.HasParam("prefix")) xml.Element("Prefix", params.prefix);
    if (request.HasParam("marker")) xml.Element("Marker", params.keyMarker);
    if (request.HasParam("max-keys")) xml.Element("MaxKeys", params.maxKeys);
    xml.Element("IsTruncated", page.truncated ? "true" : "false");
    // NextMarker is the last listed name, which the filter above then excludes on the next
    // request.
    if (page.truncated) xml.Element("NextMarker", page.lastEntry->name);
    AddOwner(xml, request.accessKeyId);
    xml.Open("Buckets");
    for (const StoredBucket *bucket : page.entries) {
        xml.Open("Bucket");
        AddBucketFields(xml, *bucket, request.Header("Host"));
        xml.Close("Bucket");
    }
    xml.Close("Buckets");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void BucketOperations::CreateBucket(IncomingRequest &request, Reply &reply)
{
    if (!IsValidBucketName(request.bucket)) {
        Fail(reply, request, 400, "InvalidBucketName", "The specified bucket is not valid.",
             {{"BucketName", request.bucket}});
        return;
    }
    if (!CheckBucketAcl(request, reply, false)) return;
    const char *const malformed =
        "The XML you provided was not well-formed or did not validate against our published schema.";
    std::string body;
    // Over-size bodies are answered as MalformedXML with the same message as unparsable ones.
    if (!ReadSmallBody(request, reply, kMaxConfigurationBody, "MalformedXML", malformed, body)) return;
    if (!IsWellFormedXml(body, true)) {
        Fail(reply, request, 400, "MalformedXML", malformed);
        return;
    }
    StoredBucket bucket;
    bucket.name = request.bucket;
    // A bucket created without the ACL header is stored as "private".
    bucket.acl = request.HasHeader("x-yss-acl") ? request.Header("x-yss-acl") : "private";
    bucket.owner = request.accessKeyId;
    bucket.created = mClock.Now();
    // The store decides whether the bucket already exists; on success the reply is left as it is.
    FailOnStore(reply, request, mStore.CreateBucket(bucket));
}

void BucketOperations::DeleteBucket(IncomingRequest &request, Reply &reply)
{
    if (FailOnStore(reply, request, mStore.DeleteBucket(request.bucket))) return;
    // 204 is set only when the store reported no failure.
    reply.status = 204;
}

void BucketOperations::PutBucketAcl(IncomingRequest &request, Reply &reply)
{
    // required is true here, so a missing ACL header is rejected rather than skipped.
    if (!CheckBucketAcl(request, reply, true)) return;
    FailOnStore(reply, request, mStore.SetBucketAcl(request.bucket, request.Header("x-yss-acl")));
}

void BucketOperations::GetBucketAcl(IncomingRequest &request, Reply &reply)
{
    auto bucket = mStore.FindBucket(request.bucket);
    if (!bucket) {
        // A missing bucket goes through the same error path as a store failure.
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    XmlText xml("AccessControlPolicy");
    AddOwner(xml, bucket->owner);
    xml.Open("AccessControlList").Element("Grant", bucket->acl).Close("AccessControlList");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void BucketOperations::ListObjects(IncomingRequest &request, Reply &reply)
{
    ObjectPage listing;
    // Read takes its paging from the request, with "marker" as the marker parameter, and returns
    // false once it has already answered an error.
    if (!listing.Read(mStore, request, reply, "marker")) return;
    const PageParams &params = listing.params;
    const auto &encode = listing.encode;
    XmlText xml("ListBucketResult");
    xml.Element("Name", request.bucket).Element("Prefix", encode(params.prefix));
    xml.Element("Marker", encode(params.keyMarker)).Element("MaxKeys", params.maxKeys);
    xml.Element("Delimiter", encode(params.delimiter));
    if (listing.urlEncoding) xml.Element("EncodingType", "url");
    xml.Element("IsTruncated", listing.page.truncated ? "true" : "false");
    // NextMarker is derived from the page's last entry so that the next request resumes after it.
    if (listing.page.truncated) xml.Element("NextMarker", encode(listing.page.NextKeyMarker(KeyOfObject)));
    // Object entries get no fields beyond those AddEntries writes itself.
    listing.AddEntries(xml, "Contents", [](XmlText &) {});
    reply.SetTextBody(xml.Finish(), "application/xml");
}

}  // namespace YssEmulator
