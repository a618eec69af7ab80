#include "storage/resumable/CheckpointFile.h"

#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

#include "storage/foundation/Digest.h"
#include "storage/foundation/FileSystem.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Absent and null members read as the default; another kind is refused.
template <typename T, typename IsKind, typename Convert>
bool ReadMember(const Json::Value& record, const char* name, T& value, IsKind isKind, Convert convert)
{
    value = T();
    const Json::Value& member = record[name];
    if (member.isNull()) {
        return true;
    }
    if (!(member.*isKind)()) {
        return false;
    }
    value = (member.*convert)();
    return true;
}

} // namespace

std::string CheckpointFileName(const std::string& first, const std::string& second)
{
    return ComputeMd5Hex(first) + "--" + ComputeMd5Hex(second);
}

std::string SealRecord(const Json::Value& record)
{
    std::stringstream text;
    text << record;
    return ComputeMd5Hex(text.str());
}

bool WriteSealedRecord(Json::Value record, const std::string& path, const std::wstring& widePath)
{
    record.removeMember(RecordSealMember);
    const std::string seal = SealRecord(record);
    record[RecordSealMember] = seal;
    auto file = OpenFileStream(path, widePath, std::ios::out | std::ios::trunc);
    if (!file->is_open()) {
        return false;
    }
    *file << record;
    file->close();
    return !file->fail();
}

RecordReadStatus ReadRecordFile(const std::string& path, const std::wstring& widePath,
                                Json::Value& record)
{
    auto file = OpenFileStream(path, widePath, std::ios::in);
    if (!file->is_open()) {
        return RecordReadStatus::Missing;
    }
    Json::CharReaderBuilder builder;
    std::string errors;
    record = Json::Value();
    if (!Json::parseFromStream(builder, *file, &record, &errors) || !record.isObject()) {
        return RecordReadStatus::Unparsable;
    }
    return RecordReadStatus::Parsed;
}

bool ReadRecordString(const Json::Value& record, const char* name, std::string& value)
{
    return ReadMember(record, name, value, &Json::Value::isString, &Json::Value::asString);
}

bool ReadRecordUInt64(const Json::Value& record, const char* name, std::uint64_t& value)
{
    return ReadMember(record, name, value, &Json::Value::isUInt64, &Json::Value::asUInt64);
}

bool ReadRecordInt64(const Json::Value& record, const char* name, std::int64_t& value)
{
    return ReadMember(record, name, value, &Json::Value::isInt64, &Json::Value::asInt64);
}

bool ReadRecordInt(const Json::Value& record, const char* name, std::int32_t& value)
{
    return ReadMember(record, name, value, &Json::Value::isInt, &Json::Value::asInt);
}

} // namespace YSS
} // namespace QuendalCloud
