#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace QuendalCloud {
namespace YSS {

// The record of a resumable upload; which parts exist is asked of the service.
struct UploadCheckpoint
{
    static constexpr const char OpType[] = "ResumableUpload";

    std::string opType;
    std::string uploadId;
    // The narrow file path; empty when the file was named by a wide path.
    std::string filePath;
    std::string bucket;
    std::string key;
    // The file's modification-time text when the request was built.
    std::string mtime;
    std::uint64_t size = 0;
    std::uint64_t partSize = 0;
    std::string md5Sum;

    // Every member but the seal.
    Json::Value ToJson() const;
    // False when a member has the wrong kind or the part size is missing or too small.
    bool FromJson(const Json::Value& json);
};

} // namespace YSS
} // namespace QuendalCloud
