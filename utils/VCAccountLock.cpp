#include "utils/VCAccountLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// Each try that loses the file to a holder letting go starts afresh; a name
// that keeps changing hands this long is in use.
constexpr int kTries = 16;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The fd's file is still the one at the name.
bool IsAtName(int fd, const QByteArray& name)
{
    struct stat own {};
    struct stat atName {};
    return ::fstat(fd, &own) == 0 && ::lstat(name.constData(), &atName) == 0 && SameFile(own, atName);
}

// What QLockFile writes, so that a program that reads the file the way it does
// finds this process there.
QByteArray OwnerText()
{
    const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

} // namespace

VCAccountLock::VCAccountLock(QString path)
    : mPath(std::move(path))
{
}

VCAccountLock::~VCAccountLock()
{
    Unlock();
}

VCAccountLock::Result VCAccountLock::TryLock()
{
    if (IsLocked())
        return Taken;
    Result result = InUse;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (TryOnce(result))
            return result;
    }
    return InUse;
}

bool VCAccountLock::TryOnce(Result& result)
{
    const QByteArray name = QFile::encodeName(mPath);
    // No link is followed: what the owner text overwrites is the lock file.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        struct stat atName {};
        result = ::lstat(name.constData(), &atName) == 0 && !S_ISREG(atName.st_mode) ? NotAFile : Fail(error);
        return true;
    }
    struct stat own {};
    const bool known = ::fstat(fd, &own) == 0;
    if (!known || !S_ISREG(own.st_mode)) {
        const int error = errno;
        ::close(fd);
        result = known ? NotAFile : Fail(error);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        result = error == EWOULDBLOCK ? InUse : Fail(error);
        return true;
    }
    // A holder that let go between our open and our lock took its file off the
    // name first: the lock is on a file nobody else will open again.
    if (!IsAtName(fd, name)) {
        ::close(fd);
        return false;
    }
    mFd = fd;
    WriteOwner();
    result = Taken;
    return true;
}

// Only for whoever reads the file: the claim is the kernel lock, so a text
// that cannot be written costs nothing.
void VCAccountLock::WriteOwner()
{
    const QByteArray text = OwnerText();
    if (::ftruncate(mFd, 0) != 0)
        return;
    qint64 written = 0;
    while (written < text.size()) {
        const ssize_t now = ::pwrite(mFd, text.constData() + written, size_t(text.size() - written), off_t(written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return;
        written += now;
    }
}

void VCAccountLock::Unlock()
{
    if (!IsLocked())
        return;
    // Taken off the name while still held, so that no one who opens it after
    // us finds a file that is free; a file put there by someone else stays.
    const QByteArray name = QFile::encodeName(mPath);
    if (IsAtName(mFd, name))
        ::unlink(name.constData());
    ::close(mFd);
    mFd = -1;
}

bool VCAccountLock::IsLocked() const
{
    return mFd >= 0;
}

QString VCAccountLock::ErrorText() const
{
    return mError;
}

VCAccountLock::Result VCAccountLock::Fail(int error)
{
    mError = QString::fromLocal8Bit(std::strerror(error));
    return Failed;
}
