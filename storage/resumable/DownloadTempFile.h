#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/foundation/RegularFile.h"
#include "storage/model/DownloadObjectRequest.h"
#include "storage/resumable/FileWindowStream.h"

namespace QuendalCloud {
namespace YSS {

// The temporary file a download writes before it replaces its target. The
// name is predictable, so nothing found at it is trusted: it is used only as a
// regular file that this object opened itself, never through a link, and
// every later step checks that the name still stands for that file.
class DownloadTempFile
{
public:
    explicit DownloadTempFile(std::string path);
    // The request's temporary path (the UTF-8 form of a wide one).
    explicit DownloadTempFile(const DownloadObjectRequest& request);

    const std::string& Path() const { return mPath; }
    bool IsOpen() const { return mFile.IsOpen(); }

    // Opens the file, creating it when asked; false for anything that is not
    // a regular file of one name (a link, a hard link, a FIFO, a directory)
    // or cannot be opened.
    bool Open(bool create);
    // Empties the file, then gives it the size (a sparse run of zero bytes).
    bool Reset(std::int64_t size);
    // Cuts or extends the file to the size, keeping the bytes below it.
    bool Fit(std::int64_t size);
    // CRC-64 of length bytes from offset; false when they cannot all be read.
    bool RangeCrc64(std::int64_t offset, std::int64_t length, std::uint64_t& crc) const;
    // A stream writing the length bytes from the position; in a failed state
    // when the name no longer stands for this file.
    std::shared_ptr<FileWindowStream> Window(std::int64_t position, std::int64_t length) const;
    // Puts the file in the target's place in one step (an existing target is
    // replaced); false when the rename fails or the name no longer stands for
    // this file.
    bool ReplaceTarget(const std::string& target);
    // Deletes the file when the name still stands for it.
    void Remove();

private:
    std::string mPath;
    RegularFile mFile;
};

} // namespace YSS
} // namespace QuendalCloud
