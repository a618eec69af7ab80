#pragma once

#include <cstdint>
#include <string>

#include <sys/types.h>

namespace QuendalCloud {
namespace YSS {

// A descriptor on a regular file, closed with the object. Opening never blocks
// on a FIFO or a device standing at the path, and refuses anything that is not
// a regular file.
class RegularFile
{
public:
    enum class Links { Follow, Refuse };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;

    // flags as for open(2) (O_RDONLY, O_RDWR | O_CREAT, ...); false when the
    // path names no regular file or it cannot be opened.
    bool Open(const std::string& path, int flags, Links links, mode_t mode = 0666);
    void Close();

    bool IsOpen() const { return mFd >= 0; }
    int Descriptor() const { return mFd; }
    std::uint64_t Device() const { return mDevice; }
    std::uint64_t Inode() const { return mInode; }
    // The file that the path names right now, without following a link, is this one.
    bool StillAt(const std::string& path) const;
    // Whether the other descriptor is on the same file as this one.
    bool SameFileAs(const RegularFile& other) const;

private:
    int mFd = -1;
    std::uint64_t mDevice = 0;
    std::uint64_t mInode = 0;
};

} // namespace YSS
} // namespace QuendalCloud
