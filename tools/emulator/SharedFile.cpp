#include "tools/emulator/SharedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace YssEmulator {

std::shared_ptr<SharedFile> SharedFile::Open(const std::string &path) { return OpenJoined({path}); }

std::shared_ptr<SharedFile> SharedFile::OpenJoined(const std::vector<std::string> &paths)
{
    std::shared_ptr<SharedFile> file(new SharedFile());
    uint64_t start = 0;
    for (const std::string &path : paths) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return nullptr;
        }
        file->mPieces.push_back({fd, start, static_cast<uint64_t>(info.st_size)});
        start += static_cast<uint64_t>(info.st_size);
    }
    return file;
}

SharedFile::~SharedFile()
{
    for (const Piece &piece : mPieces) ::close(piece.fd);
}

long SharedFile::ReadAt(uint64_t offset, char *buffer, size_t length) const
{
    // The last piece that starts at or before offset.
    auto it = std::upper_bound(mPieces.begin(), mPieces.end(), offset,
                               [](uint64_t value, const Piece &piece) { return value < piece.start; });
    if (it == mPieces.begin()) return 0;
    const Piece &piece = *--it;
    uint64_t within = offset - piece.start;
    if (within >= piece.size) return 0;
    size_t want = static_cast<size_t>(std::min<uint64_t>(length, piece.size - within));
    for (;;) {
        ssize_t n = ::pread(piece.fd, buffer, want, static_cast<off_t>(within));
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

bool SharedFile::ReadFullyAt(uint64_t offset, char *buffer, size_t length) const
{
    size_t done = 0;
    while (done < length) {
        long n = ReadAt(offset + done, buffer + done, length - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace YssEmulator
