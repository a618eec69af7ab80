#include "storage/foundation/FileClaim.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QuendalCloud {
namespace YSS {

namespace {

// Each attempt lost to a holder that ended between our open and our lock.
constexpr int kAttempts = 16;

} // namespace

FileClaim::~FileClaim()
{
    Release();
}

FileClaim::Result FileClaim::Take(const std::string& path, Ending ending)
{
    Release();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        RegularFile file;
        errno = 0;
        if (!file.Open(path, O_RDWR | O_CREAT, RegularFile::Links::Refuse)) {
            // Only a regular file can be claimed; what else stands there sets no error number.
            mReason = errno != 0 ? errno : EINVAL;
            return Result::Failed;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(file.Descriptor(), F_OFD_SETLK, &lock) != 0) {
            if (errno == EAGAIN || errno == EACCES) {
                mReason = errno;
                return Result::Busy;
            }
            mReason = errno;
            return Result::Failed;
        }
        // A holder that removed or renamed the file before it let go leaves
        // us the lock of a file the path no longer names: try the path again.
        if (file.StillAt(path)) {
            mFile = std::move(file);
            mPath = path;
            mEnding = ending;
            mReason = 0;
            return Result::Held;
        }
    }
    mReason = EAGAIN;
    return Result::Busy;
}

void FileClaim::Release()
{
    if (!mFile.IsOpen()) {
        return;
    }
    if (mFile.StillAt(mPath) && (mEnding == Ending::Remove || IsEmpty())) {
        ::unlink(mPath.c_str());
    }
    // The lock goes with the open file.
    mFile.Close();
}

bool FileClaim::IsEmpty() const
{
    struct stat info {};
    return ::fstat(mFile.Descriptor(), &info) == 0 && info.st_size == 0;
}

} // namespace YSS
} // namespace QuendalCloud
