#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace QuendalCloud {
namespace YSS {

// Checkpoint files: one JSON object per transfer, sealed with "md5Sum", the
// upper-case MD5 of the JSON text of every other member as jsoncpp's stream
// writer prints it. Writing and checking use the same writer.

constexpr const char RecordSealMember[] = "md5Sum";

// Upper-case MD5 of first, "--", upper-case MD5 of second.
std::string CheckpointFileName(const std::string& first, const std::string& second);

// The seal of a record that holds no "md5Sum".
std::string SealRecord(const Json::Value& record);

// Adds the seal to the record and puts it in place of the file (wide path when
// non-empty) by a rename, so the file holds the old record or the new one,
// never part of either; false when it cannot be written, or when something
// other than a regular file stands at the path, with the system's error
// number in reason when given.
bool WriteSealedRecord(Json::Value record, const std::string& path, const std::wstring& widePath,
                       int* reason = nullptr);

enum class RecordReadStatus { Missing, Parsed, Unparsable };

// Missing when no regular file can be opened at the path (a FIFO there is no
// record, and never waits for a writer), Unparsable when it cannot be read or
// is not one JSON object.
RecordReadStatus ReadRecordFile(const std::string& path, const std::wstring& widePath,
                                Json::Value& record);
// The text of a record file: Parsed or Unparsable, never an exception.
RecordReadStatus ParseRecordText(const std::string& text, Json::Value& record);

// Kind-checked member readers: an absent (or null) member reads as empty or 0 and
// succeeds; a member of another kind fails.
bool ReadRecordString(const Json::Value& record, const char* name, std::string& value);
bool ReadRecordUInt64(const Json::Value& record, const char* name, std::uint64_t& value);
bool ReadRecordInt64(const Json::Value& record, const char* name, std::int64_t& value);
bool ReadRecordInt(const Json::Value& record, const char* name, std::int32_t& value);

} // namespace YSS
} // namespace QuendalCloud
