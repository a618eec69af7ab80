/*
 * Adds the copy's upload ID and source bucket and key to the shared checkpoint members, in both
 * directions.
 */
#include "storage/resumable/CopyCheckpoint.h"

#include "storage/resumable/CheckpointFile.h"

namespace QuendalCloud {
namespace YSS {

// Out-of-class definition of the static array, which C++ before 17 needs whenever OpType is
// odr-used.
constexpr const char CopyCheckpoint::OpType[];

Json::Value CopyCheckpoint::ToJson() const
{
    Json::Value json = CommonJson();
    // The JSON name is spelled "uploadID", and FromJson reads it back under the same spelling.
    json["uploadID"] = uploadId;
    json["srcBucket"] = srcBucket;
    json["srcKey"] = srcKey;
    return json;
}

bool CopyCheckpoint::FromJson(const Json::Value& json)
{
    return CommonFromJson(json) && ReadRecordString(json, "uploadID", uploadId) &&
           ReadRecordString(json, "srcBucket", srcBucket) && ReadRecordString(json, "srcKey", srcKey);
}

} // namespace YSS
} // namespace QuendalCloud
