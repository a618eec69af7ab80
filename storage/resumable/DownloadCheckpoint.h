#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "storage/resumable/CheckpointRecord.h"
#include "storage/resumable/DownloadPart.h"

namespace QuendalCloud {
namespace YSS {

// The record of a resumable download, rewritten with its finished parts about
// once a second while they come in, and whole when the run ends early.
// Its mtime is the source's ETag (or Last-Modified) when the download started;
// its size is the whole object's, also for a range.
struct DownloadCheckpoint : CheckpointRecord
{
    static constexpr const char OpType[] = "ResumableDownload";

    // The target path (UTF-8 of a wide one).
    std::string filePath;
    // In the order they finished; offsets are not stored (0 after reading).
    std::vector<DownloadPart> parts;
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
