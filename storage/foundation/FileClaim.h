#pragma once

#include <string>

#include "storage/foundation/RegularFile.h"

namespace QuendalCloud {
namespace YSS {

// One run's exclusive claim on a file: a lock on the open file (an open file
// description lock), which no second claim of the same file can take, from
// another process or from another thread of this one, and which the kernel
// drops when the process ends, however it ends.
class FileClaim
{
public:
    enum class Result { Held, Busy, Failed };
    // How the file goes when the claim ends, while its path still names it:
    // in any case, or only when it holds no bytes.
    enum class Ending { Remove, RemoveEmpty };

    FileClaim() = default;
    ~FileClaim();
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;

    // Opens the regular file at the path, creating it when missing, and locks
    // it without waiting. Busy while another claim holds it; Failed, with the
    // system's error number in Reason, when it cannot be opened or locked.
    Result Take(const std::string& path, Ending ending);
    int Reason() const { return mReason; }
    bool IsHeld() const { return mFile.IsOpen(); }
    // Ends the claim; a file to remove goes while the claim still holds it,
    // never one that another run has put at the path since.
    void Release();

private:
    bool IsEmpty() const;

    std::string mPath;
    Ending mEnding = Ending::Remove;
    RegularFile mFile;
    int mReason = 0;
};

} // namespace YSS
} // namespace QuendalCloud
