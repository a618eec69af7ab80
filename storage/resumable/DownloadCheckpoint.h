#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "storage/resumable/DownloadPart.h"

namespace QuendalCloud {
namespace YSS {

// The record of a resumable download, rewritten after every finished part.
struct DownloadCheckpoint
{
    static constexpr const char OpType[] = "ResumableDownload";

    std::string opType;
    std::string bucket;
    std::string key;
    // The target path (UTF-8 of a wide one).
    std::string filePath;
    // The source's ETag (or Last-Modified) when the download started.
    std::string mtime;
    // The whole object's size, also for a range.
    std::uint64_t size = 0;
    std::uint64_t partSize = 0;
    // In the order they finished; offsets are not stored (0 after reading).
    std::vector<DownloadPart> parts;
    std::string md5Sum;
    bool hasRange = false;
    std::int64_t rangeStart = 0;
    std::int64_t rangeEnd = -1;

    // Every member but the seal; the range members only when hasRange.
    Json::Value ToJson() const;
    // False when a member has the wrong kind, the part size is missing or too
    // small, or only one of the range members is present.
    bool FromJson(const Json::Value& json);
};

} // namespace YSS
} // namespace QuendalCloud
