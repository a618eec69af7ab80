/*
 * Names the operation a request asks for. Requests without a bucket go to the service level.
 * Otherwise a non-empty result from ObjectSideOperation wins, and the rest is split into
 * bucket-level or object-level by whether a key is present. Each level first reduces the query to
 * its one selecting sub-resource and then matches that together with the method and a few
 * parameters or headers. Anything left unmatched becomes "Unsupported". The read and write sets
 * group operation names for the public ACL checks.
 */
#include "tools/emulator/OperationNames.h"

#include <set>

#include "tools/emulator/BucketOperationNames.h"
#include "tools/emulator/CanonicalString.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectSideOperationNames.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// Sub-resources that do not select an operation of their own.
bool IsPlainParameter(const std::string &name)
{
    // A name is plain either when it is not a signed sub-resource at all, or when it is one of the
    // listed signed ones. Those listed ones, "response-" overrides among them, change how an
    // operation runs rather than which operation it is.
    return !IsSignedSubresource(name) || StartsWith(name, "response-") || name == "versionId" ||
           name == "security-token" || name == "uploadId" || name == "partNumber" || name == "sequential" ||
           name == "x-yss-traffic-limit" || name == "x-yss-request-payer" || name == "callback" ||
           name == "callback-var" || name == "inventoryId" || name == "continuation-token";
}

// The one selecting sub-resource of the request, "" for none, "*" for several.
std::string SubResource(const IncomingRequest &request)
{
    // Parameters are taken in the order the url keeps them, and only the first selecting name is
    // kept.
    std::string found;
    for (const auto &param : request.url.params) {
        if (IsPlainParameter(param.first)) continue;
        // A second selecting name makes the result "*". For "?acl&uploads" this gives "*", which
        // no branch of ObjectOperation matches, so it ends as "Unsupported".
        if (!found.empty()) return "*";
        found = param.first;
    }
    return found;
}

std::string ServiceOperation(const IncomingRequest &request)
{
    const std::string sub = SubResource(request);
    if (std::string op = ServiceSubresourceOperation(request.method, sub); !op.empty()) return op;
    // A service-level GET with no selecting sub-resource lists the buckets; every other method or
    // sub-resource is unsupported.
    return request.method == "GET" && sub.empty() ? "ListBuckets" : "Unsupported";
}

std::string BucketOperation(const IncomingRequest &request)
{
    const std::string sub = SubResource(request);
    const std::string &m = request.method;
    // uploadId and partNumber are plain parameters, so sub stays empty when they appear. They are
    // checked here so that, for example, a PUT carrying uploadId on a bucket is not taken for
    // CreateBucket.
    if (sub.empty() && !request.HasParam("uploadId") && !request.HasParam("partNumber")) {
        if (m == "PUT") return "CreateBucket";
        if (m == "GET") return "ListObjects";
        if (m == "DELETE") return "DeleteBucket";
    }
    if (std::string op = BucketSubresourceOperation(request, sub); !op.empty()) return op;
    // The acl names come after BucketSubresourceOperation, so that function gets the first chance
    // at "acl".
    if (sub == "acl" && m == "PUT") return "PutBucketAcl";
    if (sub == "acl" && m == "GET") return "GetBucketAcl";
    return "Unsupported";
}

std::string ObjectOperation(const IncomingRequest &request)
{
    const std::string sub = SubResource(request);
    const std::string &m = request.method;
    // Either multipart parameter counts, so a PUT with only partNumber is still routed to
    // UploadPart.
    bool multipart = request.HasParam("uploadId") || request.HasParam("partNumber");
    bool copy = request.HasHeader("x-yss-copy-source");
    if (m == "PUT" && sub.empty()) {
        if (multipart) return copy ? "UploadPartCopy" : "UploadPart";
        return copy ? "CopyObject" : "PutObject";
    }
    // A GET on a key with uploadId lists that upload's parts rather than reading the object.
    if (m == "GET" && sub.empty()) return request.HasParam("uploadId") ? "ListParts" : "GetObject";
    if (m == "HEAD" && sub.empty() && !multipart) return "HeadObject";
    if (m == "HEAD" && sub == "objectMeta" && !multipart) return "GetObjectMeta";
    if (m == "POST" && sub == "uploads" && !multipart) return "InitiateMultipartUpload";
    // Completion requires uploadId itself; a POST carrying only partNumber falls through to
    // "Unsupported".
    if (m == "POST" && sub.empty() && request.HasParam("uploadId")) return "CompleteMultipartUpload";
    // DELETE with uploadId aborts the upload instead of deleting the object.
    if (m == "DELETE" && sub.empty()) return request.HasParam("uploadId") ? "AbortMultipartUpload" : "DeleteObject";
    return "Unsupported";
}

}  // namespace

std::string ClassifyOperation(const IncomingRequest &request)
{
    if (request.bucket.empty()) return ServiceOperation(request);
    const std::string objectSide = ObjectSideOperation(request);
    if (!objectSide.empty()) return objectSide;
    if (request.key.empty()) return BucketOperation(request);
    return ObjectOperation(request);
}

bool IsReadOperation(const std::string &operation)
{
    static const std::set<std::string> kReads = {"GetObject", "HeadObject", "GetObjectMeta", "ListObjects"};
    return kReads.count(operation) != 0;
}

bool IsWriteOperation(const std::string &operation)
{
    // ListParts sits among the writes, so an anonymous caller needs public-read-write to list
    // parts.
    static const std::set<std::string> kWrites = {"PutObject",  "DeleteObject",           "CopyObject",
                                                  "UploadPart", "InitiateMultipartUpload", "UploadPartCopy",
                                                  "ListParts",  "CompleteMultipartUpload", "AbortMultipartUpload"};
    return kWrites.count(operation) != 0;
}

}  // namespace YssEmulator
