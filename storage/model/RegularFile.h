#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Modification time (seconds since 1970, UTC) and size of a regular file. False,
// with the outputs untouched, for a missing path and for anything that is not a
// regular file (a directory, a device, a pipe): such a path cannot be uploaded.
bool ExamineRegularFile(const std::string& path, std::int64_t& lastModified, std::int64_t& size);
bool ExamineRegularFileW(const std::wstring& path, std::int64_t& lastModified, std::int64_t& size);

} // namespace YSS
} // namespace QuendalCloud
