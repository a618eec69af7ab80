#include "tests/support/ReadOnlyFolder.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KuvTest {

namespace {

constexpr uid_t kNobody = 65534;
// Writing past the mode, reading past it, and changing the mode of what is not one's own.
constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Sets or clears the overrides in the calling thread's effective set; they stay
// permitted, so they can be raised again.
void SetOverrides(bool on)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return;
    }
    data[0].effective = on ? (data[0].effective | (data[0].permitted & kOverrides)) : (data[0].effective & ~kOverrides);
    syscall(SYS_capset, &header, data);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string path)
    : mPath(std::move(path))
{
    if (stat(mPath.c_str(), &mOriginal) != 0) {
        return;
    }
    mActive = true;
    // Not possible without root; the mode alone then does it for a folder of another user.
    if (chown(mPath.c_str(), kNobody, kNobody) != 0) {
        errno = 0;
    }
    chmod(mPath.c_str(), 0555);
    SetOverrides(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    Restore();
}

bool ReadOnlyFolder::IsReadOnly() const
{
    const std::string probe = mPath + "/.read-only-probe";
    const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) {
        return true;
    }
    close(fd);
    unlink(probe.c_str());
    return false;
}

void ReadOnlyFolder::Restore()
{
    if (!mActive) {
        return;
    }
    mActive = false;
    SetOverrides(true);
    if (chown(mPath.c_str(), mOriginal.st_uid, mOriginal.st_gid) != 0) {
        errno = 0;
    }
    chmod(mPath.c_str(), mOriginal.st_mode & 07777);
}

} // namespace KuvTest
