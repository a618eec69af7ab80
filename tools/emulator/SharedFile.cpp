/*
 * Reads byte ranges of a body that is either one file or a list of pieces. A SharedFile holds at
 * most one open descriptor. When a read moves to another piece, it reopens that piece's path under
 * a mutex. ReadAt never crosses a piece's end, and ReadFullyAt loops until the range is filled.
 */
#include "tools/emulator/SharedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "tools/emulator/BodyFiles.h"

namespace YssEmulator {

namespace {

// The file's descriptor and size, or -1.
int OpenSized(const std::string &path, uint64_t &size)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) != 0) {
        ::close(fd);
        fd = -1;
    }
    // When open fails, the zeroed stat leaves size at 0 alongside the -1.
    size = static_cast<uint64_t>(info.st_size);
    return fd;
}

}  // namespace

SharedFile::SharedFile(std::shared_ptr<const BodyFiles> files) : mFiles(std::move(files)) {}

std::shared_ptr<SharedFile> SharedFile::Open(const std::string &path)
{
    // Opened now and never again by name: the path may hold other bytes later.
    uint64_t size = 0;
    const int fd = OpenSized(path, size);
    if (fd < 0) return nullptr;
    auto files = std::make_shared<BodyFiles>();
    files->Append(path, size);
    std::shared_ptr<SharedFile> file(new SharedFile(std::move(files)));
    file->mFd = fd;
    return file;
}

std::shared_ptr<SharedFile> SharedFile::OpenParts(std::shared_ptr<const BodyFiles> parts)
{
    return std::shared_ptr<SharedFile>(new SharedFile(std::move(parts)));
}

SharedFile::~SharedFile()
{
    if (mFd >= 0) ::close(mFd);
}

int SharedFile::Reach(size_t piece) const
{
    if (mFd >= 0 && mOpenPiece == piece) return mFd;
    if (mFd >= 0) ::close(mFd);
    uint64_t size = 0;
    mFd = OpenSized(mFiles->Pieces()[piece].path, size);
    mOpenPiece = piece;
    // A piece whose file no longer has its recorded size is treated as unreadable.
    if (mFd >= 0 && size != mFiles->Pieces()[piece].size) {
        ::close(mFd);
        mFd = -1;
    }
    return mFd;
}

long SharedFile::ReadAt(uint64_t offset, char *buffer, size_t length) const
{
    const size_t index = mFiles->PieceAt(offset);
    // An offset past the last piece reads as end of data, returning 0.
    if (index == mFiles->Pieces().size()) return 0;
    const BodyFiles::Piece &piece = mFiles->Pieces()[index];
    const uint64_t within = offset - piece.start;
    if (within >= piece.size) return 0;
    // Reads stop at the piece's end, so a range spanning two pieces returns short and the caller
    // asks again.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(length, piece.size - within));
    // The lock guards the single descriptor and its piece index, both of which Reach may swap.
    std::lock_guard<std::mutex> lock(mMutex);
    const int fd = Reach(index);
    if (fd < 0) return -1;
    for (;;) {
        ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(within));
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

bool SharedFile::ReadFullyAt(uint64_t offset, char *buffer, size_t length) const
{
    size_t done = 0;
    while (done < length) {
        long n = ReadAt(offset + done, buffer + done, length - done);
        // Both zero, meaning end of data, and -1 end the loop with false.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace YssEmulator
