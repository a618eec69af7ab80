/*
 * Turns a download checkpoint into JSON and back: the shared members, the target path, the
 * finished parts as number, size and CRC-64, and the range members only when a range was asked.
 * Reading checks the range pair first, then the members, then each part.
 */
#include "storage/resumable/DownloadCheckpoint.h"

#include "storage/resumable/CheckpointFile.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Offsets are left to the reader of the record, which knows the plan.
bool ReadParts(const Json::Value& json, std::vector<DownloadPart>& parts)
{
    // Cleared first, so no part from an earlier read survives; a null or absent list counts as an
    // empty one.
    parts.clear();
    const Json::Value& list = json["parts"];
    if (list.isNull()) {
        return true;
    }
    if (!list.isArray()) {
        return false;
    }
    for (const Json::Value& item : list) {
        std::int32_t number = 0;
        std::int64_t size = 0;
        std::uint64_t crc = 0;
        // A part number below 1, or any member of the wrong kind, rejects the whole record, not
        // just that part.
        if (!item.isObject() || !ReadRecordInt(item, "partNumber", number) ||
            !ReadRecordInt64(item, "size", size) || !ReadRecordUInt64(item, "crc64", crc) ||
            number < 1) {
            return false;
        }
        parts.emplace_back(number, 0, size, crc);
    }
    return true;
}

} // namespace

constexpr const char DownloadCheckpoint::OpType[];

Json::Value DownloadCheckpoint::ToJson() const
{
    Json::Value json = CommonJson();
    json["filePath"] = filePath;
    Json::Value list(Json::arrayValue);
    for (const DownloadPart& part : parts) {
        Json::Value item(Json::objectValue);
        item["partNumber"] = part.PartNumber();
        item["size"] = Json::Int64(part.Size());
        item["crc64"] = Json::UInt64(part.CRC64());
        list.append(item);
    }
    json["parts"] = list;
    // Written only together, which matches FromJson's rule that both range members or neither
    // appear.
    if (hasRange) {
        json["rangeStart"] = Json::Int64(rangeStart);
        json["rangeEnd"] = Json::Int64(rangeEnd);
    }
    return json;
}

bool DownloadCheckpoint::FromJson(const Json::Value& json)
{
    // An absent member reads as null, so a record without a range passes with both flags false.
    const bool hasStart = !json["rangeStart"].isNull();
    const bool hasEnd = !json["rangeEnd"].isNull();
    if (hasStart != hasEnd) {
        return false;
    }
    hasRange = hasStart;
    if (!CommonFromJson(json) || !ReadRecordString(json, "filePath", filePath) ||
        !ReadRecordInt64(json, "rangeStart", rangeStart) || !ReadRecordInt64(json, "rangeEnd", rangeEnd)) {
        return false;
    }
    // The absent range members have just read as 0, so the no-range end of -1 is put back here.
    if (!hasRange) {
        rangeStart = 0;
        rangeEnd = -1;
    }
    return ReadParts(json, parts);
}

} // namespace YSS
} // namespace QuendalCloud
