#include "storage/resumable/TransferFiles.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "storage/foundation/Crc64.h"

namespace QuendalCloud {
namespace YSS {

bool RenameWithoutReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return false;
    }
    // File systems without RENAME_NOREPLACE: link refuses an existing target.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

bool ResetFileSize(const std::string& path, std::int64_t size)
{
    return size >= 0 && ::truncate(path.c_str(), 0) == 0 &&
           ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool FitFileSize(const std::string& path, std::int64_t size)
{
    return size >= 0 && ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool BodyWritten(std::iostream& body)
{
    body.flush();
    return !body.fail();
}

YssError BodyNotWrittenError()
{
    return YssError("ClientError:200023", "Failed writing received data to disk/application. Caused by content "
                                          "is in bad state(Read/writing error on i/o operation).");
}

bool ComputeFileRangeCrc64(const std::string& path, std::int64_t offset, std::int64_t length,
                           std::uint64_t& crc)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open() || offset < 0 || length < 0 || !file.seekg(offset)) {
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    crc = 0;
    while (length > 0) {
        const auto want = static_cast<std::streamsize>(
            std::min<std::int64_t>(length, static_cast<std::int64_t>(buffer.size())));
        file.read(buffer.data(), want);
        if (file.gcount() != want) {
            return false;
        }
        crc = ComputeCrc64(crc, buffer.data(), static_cast<std::size_t>(want));
        length -= want;
    }
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
