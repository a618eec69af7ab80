#pragma once

#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string>

#include "storage/foundation/RegularFile.h"

namespace QuendalCloud {
namespace YSS {

// A write stream on a window of a file that the caller opened itself: the path
// is opened again without following a link, and only when it is still that
// same regular file. Writes go to the window's own offsets (several windows
// write at once), and a write past the window's end fails the stream instead
// of reaching bytes that are not its own.
class FileWindowStream : public std::iostream
{
public:
    FileWindowStream(const std::string& path, const RegularFile& expected, std::int64_t position,
                     std::int64_t length);

    bool IsOpen() const { return mBuffer.file.IsOpen(); }
    // Bytes from the window's start up to the write position.
    std::int64_t Written() const { return mBuffer.written; }
    // Whether a write was refused because it reached past the window.
    bool Overflowed() const { return mBuffer.overflowed; }

private:
    struct WindowBuffer : std::streambuf
    {
        RegularFile file;
        std::int64_t position = 0;
        std::int64_t length = 0;
        std::int64_t written = 0;
        bool overflowed = false;

    protected:
        std::streamsize xsputn(const char* data, std::streamsize count) override;
        int_type overflow(int_type c) override;
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type to, std::ios_base::openmode which) override;
    };

    WindowBuffer mBuffer;
};

} // namespace YSS
} // namespace QuendalCloud
