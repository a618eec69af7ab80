/*
 * Keeps one descriptor on the temporary file, opened without following links and refused unless
 * the file has a single name. Resizing and CRC go through that descriptor, and renaming and
 * deleting first check with StillAt that the path still names it.
 */
#include "storage/resumable/DownloadTempFile.h"

#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/foundation/WideString.h"
#include "storage/resumable/TransferFiles.h"

namespace QuendalCloud {
namespace YSS {

DownloadTempFile::DownloadTempFile(std::string path) : mPath(std::move(path))
{
}

DownloadTempFile::DownloadTempFile(const DownloadObjectRequest& request)
    : mPath(request.TempFilePathW().empty() ? request.TempFilePath() : WideToUtf8(request.TempFilePathW()))
{
}

bool DownloadTempFile::Open(bool create)
{
    if (!mFile.Open(mPath, O_RDWR | (create ? O_CREAT : 0), RegularFile::Links::Refuse)) {
        return false;
    }
    // A hard link planted at the name is another file's second name: writing
    // it would overwrite that file.
    struct stat info {};
    // fstat works on the open descriptor rather than the path, so the check is about the file
    // actually opened.
    if (::fstat(mFile.Descriptor(), &info) != 0 || info.st_nlink != 1) {
        mFile.Close();
        return false;
    }
    return true;
}

bool DownloadTempFile::Reset(std::int64_t size)
{
    // Truncating to 0 first discards the old bytes, so the extension gives zeros everywhere; a
    // negative size fails before anything changes.
    return size >= 0 && mFile.IsOpen() && ::ftruncate(mFile.Descriptor(), 0) == 0 &&
           ::ftruncate(mFile.Descriptor(), static_cast<off_t>(size)) == 0;
}

bool DownloadTempFile::Fit(std::int64_t size)
{
    return size >= 0 && mFile.IsOpen() && ::ftruncate(mFile.Descriptor(), static_cast<off_t>(size)) == 0;
}

bool DownloadTempFile::RangeCrc64(std::int64_t offset, std::int64_t length, std::uint64_t& crc) const
{
    return mFile.IsOpen() && ComputeDescriptorRangeCrc64(mFile.Descriptor(), offset, length, crc);
}

std::shared_ptr<FileWindowStream> DownloadTempFile::Window(std::int64_t position, std::int64_t length) const
{
    // The stream reopens the path itself and compares it with mFile, so each concurrent window
    // writes through its own descriptor.
    return std::make_shared<FileWindowStream>(mPath, mFile, position, length);
}

bool DownloadTempFile::ReplaceTarget(const std::string& target)
{
    if (!mFile.StillAt(mPath) || std::rename(mPath.c_str(), target.c_str()) != 0) {
        return false;
    }
    // The file is closed only after a successful rename; when the rename fails it stays open.
    mFile.Close();
    return true;
}

void DownloadTempFile::Remove()
{
    if (mFile.StillAt(mPath)) {
        ::unlink(mPath.c_str());
    }
    mFile.Close();
}

} // namespace YSS
} // namespace QuendalCloud
