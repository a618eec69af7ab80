#pragma once

#include <string>

#include <json/value.h>

#include "storage/resumable/CheckpointRecord.h"

namespace QuendalCloud {
namespace YSS {

// The record of a resumable copy; which parts exist is asked of the service.
// Its mtime is the source's ETag (or Last-Modified) when the copy started.
struct CopyCheckpoint : CheckpointRecord
{
    static constexpr const char OpType[] = "ResumableCopy";

    std::string uploadId;
    std::string srcBucket;
    std::string srcKey;

    // Every member but the seal.
    Json::Value ToJson() const;
    // False when a member has the wrong kind or the part size is missing or too small.
    bool FromJson(const Json::Value& json);
};

} // namespace YSS
} // namespace QuendalCloud
