#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace YssEmulator {

// Header or parameter list in the order it was received or is sent.
using FieldList = std::vector<std::pair<std::string, std::string>>;

// One access key the emulator accepts; a non-empty token makes it a temporary key.
struct Credential {
    std::string accessKeyId;
    std::string accessKeySecret;
    std::string securityToken;
};

// Operation names the emulator classifies requests into (also used by fault rules
// and the request log): "ListBuckets", "CreateBucket", "DeleteBucket",
// "PutBucketAcl", "GetBucketAcl", "ListObjects", "PutObject", "GetObject",
// "HeadObject", "GetObjectMeta", "DeleteObject", "CopyObject",
// "InitiateMultipartUpload", "UploadPart", "UploadPartCopy", "ListParts",
// "CompleteMultipartUpload", "AbortMultipartUpload", "ListObjectVersions",
// "ListMultipartUploads", "GetBucketLocation", "GetBucketInfo", "GetBucketStat",
// "GetUserQosInfo", "ListBucketInventory", "Put"/"Get"/"Delete" + "Bucket" + one of
// "Logging", "Website", "Referer", "Cors", "StorageCapacity", "Lifecycle", "Policy",
// "Payment", "Encryption", "Tagging", "QosInfo", "Versioning", "Inventory" (the
// referer, capacity, payment and versioning have no delete),
// "DeleteObjects",
// "GetObjectAcl", "PutObjectAcl", "GetObjectTagging", "PutObjectTagging",
// "DeleteObjectTagging", "PutSymlink", "GetSymlink", "AppendObject",
// "RestoreObject", "ProcessObject", "SelectObject", "CreateSelectObjectMeta",
// "PutLiveChannel", "PutLiveChannelStatus", "DeleteLiveChannel",
// "GetLiveChannelInfo", "GetLiveChannelStat", "GetLiveChannelHistory",
// "ListLiveChannel", "PostVodPlaylist", "GetVodPlaylist", and "Unsupported".

enum class FaultAction {
    Error,            // answer status/code/message without running the operation
    Delay,            // wait delayMs, then go on
    CloseConnection,  // drop the connection after closeAfterBytes body bytes
    LoseAnswer,       // run the operation, then drop the connection without answering
    WrongCrc64,       // report a wrong "x-yss-hash-crc64ecma"
    CorruptBody,      // flip one byte of the stored (upload) or sent (download) body
    ExpireToken,      // expire the request's security token: 403 "SecurityTokenExpired" from now on
    NoNextMarker,     // answer a listing without its next-page markers (the elements named "Next...")
    EndlessListing,   // answer a part listing as truncated, its next marker markerStep past the one asked
                      // for, whatever the upload holds
    Hook,             // call hook, then go on
    // Completion, initiation and CRC-64 faults: the operation runs; its success is answered so.
    EmptyAnswer,      // with its status but no body
    NoContent,        // as 204, with no body
    NoUploadId,       // without the document's UploadId element
    EmptyUploadId,    // with an empty UploadId element
    NoCrc64,          // without "x-yss-hash-crc64ecma"
    // Download and copy faults.
    IgnoreRange,      // answer a ranged GET with 200 and the whole object
    ShortRange,       // answer a ranged GET with its Content-Range but only the first half of its bytes
    ShiftRange,       // answer a ranged GET with the same number of bytes from closeAfterBytes further on
    AnswerOk,         // answer 200 with body (an error document, nothing, ...) without running the operation
    // Answers that never end.
    Trickle,          // run the operation, then send its answer trickleBytes every delayMs, padded for ever
    Silence,          // read the request, then answer nothing until the client gives up
};

// How a ranged GET is answered under a range fault.
enum class RangeFault { None, Ignore, Short, Shift };

// What a firing rule (and its hook) learns about the request.
struct FaultContext {
    std::string operation;
    std::string method;
    std::string bucket;
    std::string key;
    int partNumber = 0;
    std::string requestId;
    std::string accessKeyId;
};

using FaultHook = std::function<void(const FaultContext &)>;

struct FaultRule {
    // Match; an empty text or a part number of 0 matches anything.
    std::string operation;
    std::string method;
    std::string bucket;
    std::string key;
    int partNumber = 0;
    // Matching requests let through before the rule fires.
    int skip = 0;
    // Times the rule fires; negative means every time.
    int count = 1;

    FaultAction action = FaultAction::Error;
    int status = 500;
    std::string code = "InternalError";
    std::string message = "We encountered an internal error. Please try again.";
    int delayMs = 0;
    uint64_t closeAfterBytes = 0;
    uint64_t corruptOffset = 0;  // clamped to the body's last byte
    FaultHook hook;
    std::string body;  // AnswerOk's body
    uint64_t trickleBytes = 1;  // Trickle: bytes sent every delayMs
    uint64_t markerStep = 1;    // EndlessListing: how far each page moves the marker on
};

struct LoggedRequest {
    std::string requestId;
    std::string method;
    std::string path;   // raw, as on the request line
    std::string query;  // raw, without "?"
    FieldList headers;  // raw, as received
    std::string operation;
    std::string bucket;
    std::string key;
    int partNumber = 0;
    int status = 0;
    std::string errorCode;
    uint64_t bodyBytes = 0;  // request body bytes received

    std::string Header(const std::string &name) const;  // first match, any letter case
};

struct StoredPart {
    int partNumber = 0;
    uint64_t size = 0;
    std::string etag;  // without quotes
    uint64_t crc64 = 0;
    int64_t lastModified = 0;  // seconds since 1970 (server clock)
    std::string md5Hex;        // lower case digest of the part's bytes
    std::string dataFile;
};

struct StoredUpload {
    std::string uploadId;
    std::string bucket;
    std::string key;
    int64_t initiated = 0;
    FieldList headers;  // object headers given at initiation
    std::vector<StoredPart> parts;  // ascending part number
};

struct StoredObject {
    std::string bucket;
    std::string key;
    uint64_t size = 0;
    std::string etag;  // without quotes
    uint64_t crc64 = 0;
    int64_t lastModified = 0;
    std::string objectType;  // "Normal" or "Multipart"
    FieldList headers;       // Content-Type, Cache-Control, ..., "x-yss-meta-*", "x-yss-object-acl"

    std::string Header(const std::string &name) const;
};

struct StoredBucket {
    std::string name;
    std::string acl = "private";
    std::string owner;
    int64_t created = 0;
};

struct EmulatorOptions {
    std::string host = "127.0.0.1";
    int port = 0;             // 0: any free port
    std::string dataDir;      // empty: a temporary directory, removed on Stop
    size_t threads = 64;      // connection threads (an idle keep-alive connection holds one)
    uint32_t listPartsPageSize = 1000;
    uint32_t selectFrameSize = 64 * 1024;  // result bytes per select data frame
    int64_t clockOffsetSeconds = 0;
    std::string virtualHostSuffix = "localhost";  // "<bucket>.localhost" is virtual-host style
    std::vector<Credential> credentials;
    std::vector<std::string> buckets;  // created on Start when missing
};

}  // namespace YssEmulator
