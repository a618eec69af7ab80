/*
 * Takes a stat snapshot of the upload file at construction and compares later snapshots with it
 * and with the size and modification-time text the request recorded. A non-empty wide path is
 * converted to UTF-8 and wins over the narrow one, and that path is what the uploader reads CRCs
 * from.
 */
#include "storage/resumable/UploadFileWatch.h"

#include <sys/stat.h>

#include "storage/foundation/TimeFormat.h"
#include "storage/foundation/WideString.h"

namespace QuendalCloud {
namespace YSS {

UploadFileWatch::UploadFileWatch(const UploadObjectRequest& request)
    : mRequest(&request),
      mPath(request.FilePathW().empty() ? request.FilePath() : WideToUtf8(request.FilePathW())),
      mStart(ReadStamp(mPath))
{
}

bool UploadFileWatch::Changed(bool goneCounts) const
{
    const Stamp now = ReadStamp(mPath);
    // Only a file that cannot be examined now depends on goneCounts.
    if (!now.known) {
        return goneCounts;
    }
    // A file unknown at construction but present now counts as changed; so does one whose size or
    // seconds differ from the request's.
    return !mStart.known || !(now == mStart) || !AsExamined(now);
}

std::string UploadFileWatch::Identity() const
{
    if (!mStart.known) {
        return std::string();
    }
    // E.g. device 2049, inode 131 and change time 1000 s 5 ns give "2049:131:1000.5".
    return std::to_string(mStart.device) + ":" + std::to_string(mStart.inode) + ":" +
           std::to_string(mStart.changeSeconds) + "." + std::to_string(mStart.changeNanoseconds);
}

YssError UploadFileWatch::ChangedError()
{
    return YssError("FileChangedError", "Upload file has changed since the upload began: it was resized, "
                                        "rewritten or replaced.");
}

UploadFileWatch::Stamp UploadFileWatch::ReadStamp(const std::string& path)
{
    struct stat info {};
    Stamp stamp;
    // An empty path or a failed stat leaves the stamp unknown, with every field 0.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return stamp;
    }
    stamp.known = true;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    // st_mtim and st_ctim are the POSIX nanosecond time fields.
    stamp.seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.changeSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    stamp.changeNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    return stamp;
}

bool UploadFileWatch::Stamp::operator==(const Stamp& other) const
{
    return known == other.known && size == other.size && seconds == other.seconds &&
           nanoseconds == other.nanoseconds && device == other.device && inode == other.inode &&
           changeSeconds == other.changeSeconds && changeNanoseconds == other.changeNanoseconds;
}

// The request examined the file when it was made, before the watch looked.
bool UploadFileWatch::AsExamined(const Stamp& now) const
{
    // Only whole seconds are compared, since the request's text holds seconds.
    return static_cast<std::uint64_t>(now.size) == mRequest->ObjectSize() &&
           FormatGmtTime(now.seconds) == mRequest->ObjectMtime();
}

} // namespace YSS
} // namespace QuendalCloud
