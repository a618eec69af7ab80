#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// The Content-Type guessed from a file name or object key: by its last extension,
// else by the one before it, else "application/octet-stream". The reference stays
// valid for the life of the process.
const std::string& LookupMimeType(const std::string& name);

} // namespace YSS
} // namespace QuendalCloud
