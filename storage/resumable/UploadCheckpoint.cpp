#include "storage/resumable/UploadCheckpoint.h"

#include "storage/resumable/CheckpointFile.h"

namespace QuendalCloud {
namespace YSS {

constexpr const char UploadCheckpoint::OpType[];

Json::Value UploadCheckpoint::ToJson() const
{
    Json::Value json = CommonJson();
    json["uploadID"] = uploadId;
    json["filePath"] = filePath;
    return json;
}

bool UploadCheckpoint::FromJson(const Json::Value& json)
{
    return CommonFromJson(json) && ReadRecordString(json, "uploadID", uploadId) &&
           ReadRecordString(json, "filePath", filePath);
}

} // namespace YSS
} // namespace QuendalCloud
