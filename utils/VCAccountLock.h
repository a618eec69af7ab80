#pragma once

#include <QString>

// A claim on a lock file, held from TryLock until Unlock or the object's end.
// The claim is a kernel lock on the open file, so it ends with its process,
// however that ends: a file left behind holds no claim, whatever it reads
// (empty, garbage, or the id of a process that is gone or was reused), and is
// taken over; only a file that a live process holds is in use. Lock files of
// QLockFile are held the same way, so either kind of holder keeps the other out.
class VCAccountLock
{
public:
    enum Result { Taken, InUse, NotAFile, Failed };

    explicit VCAccountLock(QString path);
    ~VCAccountLock();
    VCAccountLock(const VCAccountLock&) = delete;
    VCAccountLock& operator=(const VCAccountLock&) = delete;

    // Never waits. The file is made when missing; Failed leaves errno's reason
    // in ErrorText.
    Result TryLock();
    // Removes the file, then gives up the claim.
    void Unlock();
    bool IsLocked() const;
    QString ErrorText() const;

private:
    // One try at the file now at the name; false when it left its name before
    // the claim was made, and the name must be tried again.
    bool TryOnce(Result& result);
    void WriteOwner();
    Result Fail(int error);

    QString mPath;
    int mFd = -1;
    QString mError;
};
