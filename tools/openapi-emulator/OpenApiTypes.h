#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"

namespace VodOpenApiEmulator {

// Decoded query parameters in the order they were sent (names may repeat).
using ParamList = std::vector<std::pair<std::string, std::string>>;

// A key pair the emulator knows as a user of the service.
struct Account {
    std::string accessKeyId;
    std::string accessKeySecret;
    // SearchMedia answers 404 "InvalidVideo.NotFound" instead of a media list.
    bool searchMediaNotFound = false;
};

struct TemplateGroup {
    std::string templateGroupId;
    std::string name;
    bool isDefault = false;
};

struct Workflow {
    std::string workflowId;
    std::string name;
    std::string appId;
};

struct StorageEntry {
    std::string groupId;
    std::string location;
    std::string region;  // empty: the region the list belongs to
    bool defaultUpload = false;
    int type = 1;
    std::string bucket;  // where uploads to this location go; empty: the emulator's bucket
};

// One node of the category tree; its children are the nodes whose parentId is its id.
// A node may name itself as parent, which makes the tree loop.
struct Category {
    int64_t cateId = 0;
    std::string cateName;
    int64_t parentId = -1;  // -1: top level
    int level = 0;
    int subTotal = -1;  // reported "SubTotal"; -1: the real number of children
};

// What one region serves.
struct RegionData {
    std::vector<TemplateGroup> templateGroups;
    std::vector<StorageEntry> storages;
    std::vector<Workflow> workflows;
    std::vector<Category> categories;
};

// A temporary key issued for one media.
struct IssuedKey {
    YssEmulator::Credential credential;
    std::string expiration;
    bool expired = false;
};

struct MediaRecord {
    std::string mediaId;
    std::string type;  // "video" or "image"
    std::string region;
    std::string accessKeyId;  // the account that created it
    std::string title;
    std::string fileName;  // as sent (videos)
    uint64_t fileSize = 0;
    std::string cateId;
    std::string templateGroupId;
    std::string workflowId;
    std::string storageLocation;
    std::string bucket;
    std::string objectKey;
    std::vector<IssuedKey> keys;  // in issue order
    bool deleted = false;
};

// One answered request.
struct ApiRequestRecord {
    std::string requestId;
    std::string action;
    std::string region;
    ParamList params;  // decoded, as sent, "Signature" included
    int status = 0;    // 0: the connection was dropped
    std::string errorCode;
    std::string body;

    std::string Param(const std::string &name) const;  // first match, or ""
};

enum class FaultEffect {
    Error,          // answer status/code/message without running the action
    NotJson,        // answer status with body (not JSON; may be empty), without running the action
    MissingMember,  // run the action, then leave member out of a successful answer
    RepeatMediaId,  // run the action, then answer with the media id of the last answer that carried one
    SetMember,      // run the action, then set member of a successful answer to the JSON text value
    RefuseCredential, // run the action, then put a well-formed "UploadAuth" the storage does not know
                      // ("InvalidAccessKeyId") into a successful answer
    Oversized,      // run the action, then send its answer padded with blanks to size bytes (same JSON)
    Delay,          // wait delayMs, then go on
    Hold,           // wait until ReleaseHeld, then go on
    DropConnection, // close the connection without an answer, without running the action
    DropAnswer,     // run the action, then close the connection without its answer
    Hook,           // call hook, then go on
    HoldAnswer,     // run the action, then keep its answer until ReleaseHeld
    Trickle,        // run the action, then send its answer one byte every delayMs
    UploadEndpoint, // run the action, then put value as "Endpoint" into a successful answer's "UploadAddress"
};

struct FaultContext {
    std::string action;
    std::string region;
    std::string accessKeyId;
    std::string requestId;
};

using FaultHook = std::function<void(const FaultContext &)>;

struct FaultRule {
    // Match; an empty text matches anything.
    std::string action;
    std::string region;
    // Matching requests let through before the rule fires.
    int skip = 0;
    // Times the rule fires; negative means every time.
    int count = 1;

    FaultEffect effect = FaultEffect::Error;
    int status = 500;
    std::string code = "InternalError";
    std::string message = "The request processing has failed due to some unknown error.";
    std::string body = "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>";
    std::string member;
    std::string value;  // SetMember, UploadEndpoint
    uint64_t size = 0;  // Oversized
    int delayMs = 0;  // Delay, Trickle
    FaultHook hook;
};

struct OpenApiOptions {
    std::string host = "127.0.0.1";
    int port = 0;     // 0: any free port
    int yssPort = 0;  // the hosted storage emulator's port; 0: any free port
    // The storage emulator's data and the media records (in "openapi-media"), kept across
    // restarts; empty: a temporary directory, nothing kept.
    std::string dataDir;
    std::string bucket = "vod-emulator-bucket";
    std::vector<Account> accounts;
    int64_t clockOffsetSeconds = 0;
    size_t threads = 64;  // connection threads (an idle keep-alive connection holds one)
};

// The nine regions the service runs in.
const std::vector<std::string> &RegionIds();

}  // namespace VodOpenApiEmulator
