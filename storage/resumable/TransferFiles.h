#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// File operations of the resumable download on UTF-8 paths.

// Renames like the Windows rename the download relies on: an existing target is
// never replaced, the call fails instead.
bool RenameWithoutReplace(const std::string& from, const std::string& to);

// Empties the file, then gives it the size (a sparse run of zero bytes).
bool ResetFileSize(const std::string& path, std::int64_t size);

// CRC-64 of length bytes from offset; false when they cannot all be read.
bool ComputeFileRangeCrc64(const std::string& path, std::int64_t offset, std::int64_t length,
                           std::uint64_t& crc);

} // namespace YSS
} // namespace QuendalCloud
