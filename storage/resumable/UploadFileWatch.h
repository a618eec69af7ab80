#pragma once

#include <cstdint>
#include <string>

#include "storage/client/YssError.h"
#include "storage/model/UploadObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Tells whether the file of an upload is still the one the upload began with:
// the size and modification time its request examined and, to the finest step
// the file system keeps, those seen when the watch was made, with what no
// writer can set back: the device and inode (a file renamed over it) and the
// status-change time (a rewrite whose modification time was restored). Parts read from
// a file cut or rewritten under the upload would make an object that is no
// version of the file, while their checksums, taken of what was read, agree.
class UploadFileWatch
{
public:
    // Looks at the file now; the request must outlive the watch.
    explicit UploadFileWatch(const UploadObjectRequest& request);

    // True when the file differs from the one the upload began with; a file
    // that can no longer be examined counts as changed only when goneCounts.
    bool Changed(bool goneCounts) const;
    // The file's device, inode and status-change time as the watch first saw
    // them, as text; empty when the file could not be examined.
    std::string Identity() const;
    // The file's path as UTF-8.
    const std::string& Path() const { return mPath; }

    // The failure of an upload whose file changed under it.
    static YssError ChangedError();

private:
    struct Stamp
    {
        bool known = false;
        std::int64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t changeSeconds = 0;
        std::int64_t changeNanoseconds = 0;

        bool operator==(const Stamp& other) const;
    };

    static Stamp ReadStamp(const std::string& path);
    bool AsExamined(const Stamp& now) const;

    const UploadObjectRequest* mRequest;
    std::string mPath;
    Stamp mStart;
};

} // namespace YSS
} // namespace QuendalCloud
