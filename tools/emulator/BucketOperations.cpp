#include "tools/emulator/BucketOperations.h"

#include <vector>

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

constexpr uint64_t kMaxConfigurationBody = 64 * 1024;

bool CheckBucketAcl(const IncomingRequest &request, Reply &reply, bool required)
{
    if (!required && !request.HasHeader("x-yss-acl")) return true;
    if (IsValidAcl(request.Header("x-yss-acl"), false)) return true;
    Fail(reply, request, 400, "InvalidArgument", "no such bucket access control exists",
         {{"ArgumentName", "x-yss-acl"}, {"ArgumentValue", request.Header("x-yss-acl")}});
    return false;
}

void AddOwner(XmlText &xml, const std::string &owner)
{
    xml.Open("Owner").Element("ID", owner).Element("DisplayName", owner).Close("Owner");
}

struct ListingParams {
    std::string prefix;
    std::string marker;
    std::string delimiter;
    uint64_t maxKeys = 100;
    bool urlEncoding = false;
};

bool ReadListingParams(const IncomingRequest &request, Reply &reply, ListingParams &params)
{
    if (!CheckEncodingType(request, reply, params.urlEncoding)) return false;
    params.prefix = request.Param("prefix");
    params.marker = request.Param("marker");
    params.delimiter = request.Param("delimiter");
    if (request.HasParam("max-keys") &&
        (!ParseUint64(request.Param("max-keys"), params.maxKeys) || params.maxKeys > 1000)) {
        Fail(reply, request, 400, "InvalidArgument", "Argument max-keys must be an integer between 0 and 1000.",
             {{"ArgumentName", "max-keys"}, {"ArgumentValue", request.Param("max-keys")}});
        return false;
    }
    return true;
}

}  // namespace

bool IsValidBucketName(const std::string &name)
{
    if (name.size() < 3 || name.size() > 63 || name.front() == '-' || name.back() == '-') return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

BucketOperations::BucketOperations(ObjectStore &store, const ServerClock &clock) : mStore(store), mClock(clock) {}

void BucketOperations::ListBuckets(IncomingRequest &request, Reply &reply)
{
    XmlText xml("ListAllMyBucketsResult");
    AddOwner(xml, request.accessKeyId);
    xml.Open("Buckets");
    for (const StoredBucket &bucket : mStore.ListBuckets()) {
        xml.Open("Bucket")
            .Element("CreationDate", FormatIso8601(bucket.created))
            .Element("ExtranetEndpoint", request.Header("Host"))
            .Element("IntranetEndpoint", request.Header("Host"))
            .Element("Location", "local")
            .Element("Name", bucket.name)
            .Element("StorageClass", "Standard")
            .Close("Bucket");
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
    if (!ReadSmallBody(request, reply, kMaxConfigurationBody, "MalformedXML", malformed, body)) return;
    if (!IsWellFormedXml(body, true)) {
        Fail(reply, request, 400, "MalformedXML", malformed);
        return;
    }
    StoredBucket bucket;
    bucket.name = request.bucket;
    bucket.acl = request.HasHeader("x-yss-acl") ? request.Header("x-yss-acl") : "private";
    bucket.owner = request.accessKeyId;
    bucket.created = mClock.Now();
    FailOnStore(reply, request, mStore.CreateBucket(bucket));
}

void BucketOperations::DeleteBucket(IncomingRequest &request, Reply &reply)
{
    if (FailOnStore(reply, request, mStore.DeleteBucket(request.bucket))) return;
    reply.status = 204;
}

void BucketOperations::PutBucketAcl(IncomingRequest &request, Reply &reply)
{
    if (!CheckBucketAcl(request, reply, true)) return;
    FailOnStore(reply, request, mStore.SetBucketAcl(request.bucket, request.Header("x-yss-acl")));
}

void BucketOperations::GetBucketAcl(IncomingRequest &request, Reply &reply)
{
    auto bucket = mStore.FindBucket(request.bucket);
    if (!bucket) {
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
    ListingParams params;
    if (!ReadListingParams(request, reply, params)) return;
    auto bucket = mStore.FindBucket(request.bucket);
    std::vector<StoredObject> objects;
    if (FailOnStore(reply, request, mStore.ListObjects(request.bucket, objects))) return;

    auto encode = [&](const std::string &text) { return params.urlEncoding ? UrlEncode(text) : text; };
    std::vector<const StoredObject *> contents;
    std::vector<std::string> prefixes;
    std::string nextMarker;
    bool truncated = false;
    for (const StoredObject &object : objects) {
        if (object.key <= params.marker || !StartsWith(object.key, params.prefix)) continue;
        std::string commonPrefix;
        if (!params.delimiter.empty()) {
            size_t at = object.key.find(params.delimiter, params.prefix.size());
            if (at != std::string::npos) commonPrefix = object.key.substr(0, at + params.delimiter.size());
        }
        // A prefix already listed (on this page or as the marker of an earlier one) is not repeated.
        if (!commonPrefix.empty() && ((!prefixes.empty() && prefixes.back() == commonPrefix) ||
                                      commonPrefix <= params.marker)) {
            continue;
        }
        if (contents.size() + prefixes.size() >= params.maxKeys) {
            truncated = true;
            break;
        }
        if (commonPrefix.empty()) {
            contents.push_back(&object);
            nextMarker = object.key;
        } else {
            prefixes.push_back(commonPrefix);
            nextMarker = commonPrefix;
        }
    }

    XmlText xml("ListBucketResult");
    xml.Element("Name", request.bucket).Element("Prefix", encode(params.prefix));
    xml.Element("Marker", encode(params.marker)).Element("MaxKeys", params.maxKeys);
    xml.Element("Delimiter", encode(params.delimiter));
    if (params.urlEncoding) xml.Element("EncodingType", "url");
    xml.Element("IsTruncated", truncated ? "true" : "false");
    if (truncated) xml.Element("NextMarker", encode(nextMarker));
    for (const StoredObject *object : contents) {
        xml.Open("Contents")
            .Element("Key", encode(object->key))
            .Element("LastModified", FormatIso8601(object->lastModified))
            .Element("ETag", Quoted(object->etag))
            .Element("Type", object->objectType)
            .Element("Size", object->size)
            .Element("StorageClass", "Standard");
        AddOwner(xml, bucket ? bucket->owner : std::string());
        xml.Close("Contents");
    }
    for (const std::string &prefix : prefixes) {
        xml.Open("CommonPrefixes").Element("Prefix", encode(prefix)).Close("CommonPrefixes");
    }
    reply.SetTextBody(xml.Finish(), "application/xml");
}

}  // namespace YssEmulator
