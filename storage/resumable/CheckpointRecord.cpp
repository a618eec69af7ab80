/*
 * Builds and reads the JSON members that every checkpoint record shares, which the derived
 * records' ToJson and FromJson extend with their own members.
 */
#include "storage/resumable/CheckpointRecord.h"

#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

Json::Value CheckpointRecord::CommonJson() const
{
    Json::Value json(Json::objectValue);
    json["opType"] = opType;
    json["bucket"] = bucket;
    json["key"] = key;
    json["mtime"] = mtime;
    json["size"] = Json::UInt64(size);
    json["partSize"] = Json::UInt64(partSize);
    return json;
}

bool CheckpointRecord::CommonFromJson(const Json::Value& json)
{
    // Reading stops at the first member of the wrong kind, so the members after it are not read
    // and keep their earlier values; an absent partSize reads as 0 and fails the MinPartSize
    // check.
    return ReadRecordString(json, "opType", opType) && ReadRecordString(json, "bucket", bucket) &&
           ReadRecordString(json, "key", key) && ReadRecordString(json, "mtime", mtime) &&
           ReadRecordUInt64(json, "size", size) && ReadRecordUInt64(json, "partSize", partSize) &&
           ReadRecordString(json, RecordSealMember, md5Sum) && partSize >= MinPartSize;
}

} // namespace YSS
} // namespace QuendalCloud
