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
    if (!now.known) {
        return goneCounts;
    }
    return !mStart.known || now.size != mStart.size || now.seconds != mStart.seconds ||
           now.nanoseconds != mStart.nanoseconds || !AsExamined(now);
}

YssError UploadFileWatch::ChangedError()
{
    return YssError("FileChangedError", "Upload file has changed since the upload began: its size or "
                                        "modification time is no longer the same.");
}

UploadFileWatch::Stamp UploadFileWatch::ReadStamp(const std::string& path)
{
    struct stat info {};
    Stamp stamp;
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return stamp;
    }
    stamp.known = true;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

// The request examined the file when it was made, before the watch looked.
bool UploadFileWatch::AsExamined(const Stamp& now) const
{
    return static_cast<std::uint64_t>(now.size) == mRequest->ObjectSize() &&
           FormatGmtTime(now.seconds) == mRequest->ObjectMtime();
}

} // namespace YSS
} // namespace QuendalCloud
