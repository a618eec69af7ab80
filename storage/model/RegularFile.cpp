/*
 * Reports the modification time and size of a regular file using stat. A wide-string form converts
 * the path to UTF-8 first.
 */
#include "storage/model/RegularFile.h"

#include <sys/stat.h>

#include "storage/foundation/WideString.h"

namespace QuendalCloud {
namespace YSS {

bool ExamineRegularFile(const std::string& path, std::int64_t& lastModified, std::int64_t& size)
{
    struct stat info {};
    // An empty path fails before stat is called. A directory passes stat but fails S_ISREG, so the
    // outputs are written only on success.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    lastModified = static_cast<std::int64_t>(info.st_mtime);
    size = static_cast<std::int64_t>(info.st_size);
    return true;
}

bool ExamineRegularFileW(const std::wstring& path, std::int64_t& lastModified, std::int64_t& size)
{
    // The empty path is rejected before any conversion is done.
    return !path.empty() && ExamineRegularFile(WideToUtf8(path), lastModified, size);
}

} // namespace YSS
} // namespace QuendalCloud
