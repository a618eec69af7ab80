#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace QuendalCloud {
namespace YSS {

// The record of a resumable copy; which parts exist is asked of the service.
struct CopyCheckpoint
{
    static constexpr const char OpType[] = "ResumableCopy";

    std::string opType;
    std::string uploadId;
    std::string srcBucket;
    std::string srcKey;
    std::string bucket;
    std::string key;
    // The source's ETag (or Last-Modified) when the copy started.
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
