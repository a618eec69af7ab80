/*
 * Converts an upload record to and from JSON on top of the common members; fileId is optional both
 * ways, so records written without it still load.
 */
#include "storage/resumable/UploadCheckpoint.h"

#include "storage/resumable/CheckpointFile.h"

namespace QuendalCloud {
namespace YSS {

// The out-of-class definition lets OpType be ODR-used under pre-C++17 rules.
constexpr const char UploadCheckpoint::OpType[];

namespace {

constexpr char kIdentityMember[] = "fileId";

} // namespace

Json::Value UploadCheckpoint::ToJson() const
{
    Json::Value json = CommonJson();
    json["uploadID"] = uploadId;
    json["filePath"] = filePath;
    // An empty identity writes no member rather than an empty string.
    if (!fileIdentity.empty()) {
        json[kIdentityMember] = fileIdentity;
    }
    return json;
}

bool UploadCheckpoint::FromJson(const Json::Value& json)
{
    // A missing fileId is accepted, while one present with the wrong kind fails the whole record.
    return CommonFromJson(json) && ReadRecordString(json, "uploadID", uploadId) &&
           ReadRecordString(json, "filePath", filePath) &&
           (!json.isMember(kIdentityMember) || ReadRecordString(json, kIdentityMember, fileIdentity));
}

} // namespace YSS
} // namespace QuendalCloud
