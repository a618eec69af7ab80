#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace QuendalCloud {
namespace YSS {

// The members every checkpoint record carries, under the same JSON names.
struct CheckpointRecord
{
    std::string opType;
    std::string bucket;
    std::string key;
    // The source's version text (file mtime, or ETag/Last-Modified) when the transfer started.
    std::string mtime;
    std::uint64_t size = 0;
    std::uint64_t partSize = 0;
    std::string md5Sum;

protected:
    // An object holding the shared members but the seal.
    Json::Value CommonJson() const;
    // Reads the shared members and the seal; false when one has the wrong kind
    // or the part size is missing or too small.
    bool CommonFromJson(const Json::Value& json);
};

} // namespace YSS
} // namespace QuendalCloud
