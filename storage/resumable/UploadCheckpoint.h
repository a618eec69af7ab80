#pragma once

#include <string>

#include <json/value.h>

#include "storage/resumable/CheckpointRecord.h"

namespace QuendalCloud {
namespace YSS {

// The record of a resumable upload; which parts exist is asked of the service.
// Its mtime is the file's modification-time text when the request was built.
struct UploadCheckpoint : CheckpointRecord
{
    static constexpr const char OpType[] = "ResumableUpload";

    std::string uploadId;
    // The narrow file path; empty when the file was named by a wide path.
    std::string filePath;
    // The file's device, inode and status-change time when the upload began:
    // what a file swapped in or rewritten with its old mtime cannot keep.
    // Written when known; a record without it is resumed on size and mtime.
    std::string fileIdentity;

    // Every member but the seal.
    Json::Value ToJson() const;
    // False when a member has the wrong kind or the part size is missing or too small.
    bool FromJson(const Json::Value& json);
};

} // namespace YSS
} // namespace QuendalCloud
