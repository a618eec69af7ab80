/*
 * Wraps one descriptor on a regular file and records the device and inode of that file when it is
 * opened. Open drops any earlier descriptor and opens non-blocking with close-on-exec. It keeps
 * the descriptor only if fstat shows a regular file and O_NONBLOCK can be cleared. StillAt and
 * SameFileAs later compare the recorded numbers against a path or against another object.
 */
#include "storage/foundation/RegularFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QuendalCloud {
namespace YSS {

RegularFile::~RegularFile()
{
    Close();
}

// The source is left at -1, so its destructor and its Close do nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mDevice(other.mDevice), mInode(other.mInode)
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        Close();
        mFd = std::exchange(other.mFd, -1);
        mDevice = other.mDevice;
        mInode = other.mInode;
    }
    return *this;
}

bool RegularFile::Open(const std::string& path, int flags, Links links, mode_t mode)
{
    Close();
    // Non-blocking, so that a FIFO at the path answers at once instead of
    // waiting for a writer; the flag is dropped again for a regular file.
    int all = flags | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse) {
        all |= O_NOFOLLOW;
    }
    int fd = -1;
    do {
        fd = ::open(path.c_str(), all, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // fstat examines the file actually opened, not whatever the path names by now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    mFd = fd;
    mDevice = static_cast<std::uint64_t>(info.st_dev);
    mInode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}

void RegularFile::Close()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
}

bool RegularFile::StillAt(const std::string& path) const
{
    struct stat info {};
    // lstat does not follow a link, so a symlink placed at the path gives false.
    return IsOpen() && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_dev) == mDevice && static_cast<std::uint64_t>(info.st_ino) == mInode;
}

bool RegularFile::SameFileAs(const RegularFile& other) const
{
    return IsOpen() && other.IsOpen() && mDevice == other.mDevice && mInode == other.mInode;
}

} // namespace YSS
} // namespace QuendalCloud
