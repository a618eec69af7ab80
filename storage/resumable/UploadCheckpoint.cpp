#include "storage/resumable/UploadCheckpoint.h"

#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

constexpr const char UploadCheckpoint::OpType[];

Json::Value UploadCheckpoint::ToJson() const
{
    Json::Value json(Json::objectValue);
    json["opType"] = opType;
    json["uploadID"] = uploadId;
    json["filePath"] = filePath;
    json["bucket"] = bucket;
    json["key"] = key;
    json["mtime"] = mtime;
    json["size"] = Json::UInt64(size);
    json["partSize"] = Json::UInt64(partSize);
    return json;
}

bool UploadCheckpoint::FromJson(const Json::Value& json)
{
    return ReadRecordString(json, "opType", opType) && ReadRecordString(json, "uploadID", uploadId) &&
           ReadRecordString(json, "filePath", filePath) && ReadRecordString(json, "bucket", bucket) &&
           ReadRecordString(json, "key", key) && ReadRecordString(json, "mtime", mtime) &&
           ReadRecordUInt64(json, "size", size) && ReadRecordUInt64(json, "partSize", partSize) &&
           ReadRecordString(json, RecordSealMember, md5Sum) && partSize >= MinPartSize;
}

} // namespace YSS
} // namespace QuendalCloud
