#include "storage/resumable/CheckpointFile.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <json/reader.h>
#include <json/writer.h>

#include "storage/foundation/Digest.h"
#include "storage/foundation/RegularFile.h"
#include "storage/foundation/WideString.h"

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

// Larger than any record a transfer of at most 10000 parts writes.
constexpr std::streamsize kMaxRecordBytes = 16 * 1024 * 1024;

// Writes the text to a new file beside the path and renames it over the
// path, so that a reader finds the old record or the new one, never a torn
// one. The temporary file is gone afterwards, whatever happened. 0, or the
// system's error number.
int ReplaceFileAtomically(const std::string& path, const std::string& text)
{
    std::vector<char> temporary(path.begin(), path.end());
    const std::string suffix = ".XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    for (std::size_t done = 0; error == 0 && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            error = n == 0 ? EIO : errno;
        }
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    // A FIFO, directory or link at the path is not ours to replace.
    struct stat info {};
    if (error == 0 && ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
    }
    if (error == 0 && std::rename(temporary.data(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        std::remove(temporary.data());
    }
    return error;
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

bool WriteSealedRecord(Json::Value record, const std::string& path, const std::wstring& widePath, int* reason)
{
    record.removeMember(RecordSealMember);
    const std::string seal = SealRecord(record);
    record[RecordSealMember] = seal;
    std::stringstream text;
    text << record;
    const int error = ReplaceFileAtomically(widePath.empty() ? path : WideToUtf8(widePath), text.str());
    if (reason != nullptr) {
        *reason = error;
    }
    return error == 0;
}

RecordReadStatus ReadRecordFile(const std::string& path, const std::wstring& widePath,
                                Json::Value& record)
{
    // Only a regular file holds a record; anything else (a FIFO, say) is none.
    RegularFile file;
    if (!file.Open(widePath.empty() ? path : WideToUtf8(widePath), O_RDONLY, RegularFile::Links::Follow)) {
        return RecordReadStatus::Missing;
    }
    std::string text;
    std::vector<char> buffer(64 * 1024);
    ssize_t got = 0;
    do {
        got = ::read(file.Descriptor(), buffer.data(), buffer.size());
        if (got > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        }
    } while ((got > 0 || (got < 0 && errno == EINTR)) &&
             static_cast<std::streamsize>(text.size()) <= kMaxRecordBytes);
    if (got < 0 || static_cast<std::streamsize>(text.size()) > kMaxRecordBytes) {
        record = Json::Value();
        return RecordReadStatus::Unparsable;
    }
    return ParseRecordText(text, record);
}

RecordReadStatus ParseRecordText(const std::string& text, Json::Value& record)
{
    record = Json::Value();
    try {
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (reader->parse(text.data(), text.data() + text.size(), &record, &errors) && record.isObject()) {
            return RecordReadStatus::Parsed;
        }
    } catch (const std::exception&) {
        // Nesting past the reader's depth limit ends up here.
    }
    record = Json::Value();
    return RecordReadStatus::Unparsable;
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
