/*
 * Checks that a written body reached its file and computes the CRC-64 of a file's byte range, by
 * path or by open descriptor. Reading uses pread in 64 KiB chunks, so the descriptor's position
 * never moves and concurrent callers can share it.
 */
#include "storage/resumable/TransferFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "storage/foundation/Crc64.h"
#include "storage/foundation/RegularFile.h"

namespace QuendalCloud {
namespace YSS {

bool BodyWritten(std::iostream& body)
{
    // Flushing surfaces a buffered write that failed as the stream's fail state.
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
    RegularFile file;
    // Symbolic links are followed.
    return file.Open(path, O_RDONLY, RegularFile::Links::Follow) &&
           ComputeDescriptorRangeCrc64(file.Descriptor(), offset, length, crc);
}

bool ComputeDescriptorRangeCrc64(int fd, std::int64_t offset, std::int64_t length, std::uint64_t& crc)
{
    // Negative ranges are refused; a zero length gives true with crc 0.
    if (offset < 0 || length < 0) {
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    crc = 0;
    while (length > 0) {
        // E.g. length 100000 reads 65536 then 34464 bytes.
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(length, buffer.size()));
        const ssize_t got = ::pread(fd, buffer.data(), want, static_cast<off_t>(offset));
        // An interrupted read is retried at the same offset.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // 0 means end of file before the range ended, so a shorter file fails.
        if (got <= 0) {
            return false;
        }
        // The running CRC is continued chunk by chunk, giving the CRC-64 of the whole range.
        crc = ComputeCrc64(crc, buffer.data(), static_cast<std::size_t>(got));
        offset += got;
        length -= got;
    }
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
