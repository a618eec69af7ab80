#include "tools/emulator/SharedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace YssEmulator {

std::shared_ptr<SharedFile> SharedFile::Open(const std::string &path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::shared_ptr<SharedFile>(new SharedFile(fd));
}

SharedFile::SharedFile(int fd) : mFd(fd) {}

SharedFile::~SharedFile() { ::close(mFd); }

long SharedFile::ReadAt(uint64_t offset, char *buffer, size_t length) const
{
    for (;;) {
        ssize_t n = ::pread(mFd, buffer, length, static_cast<off_t>(offset));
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
