/*
 * The window stream works through a streambuf with no put area, so every write reaches xsputn or
 * overflow and goes straight to the file by pwrite at position plus the write offset. Seeking
 * moves only that offset, within the window.
 */
#include "storage/resumable/FileWindowStream.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace QuendalCloud {
namespace YSS {

FileWindowStream::FileWindowStream(const std::string& path, const RegularFile& expected, std::int64_t position,
                                   std::int64_t length)
    : std::iostream(nullptr)
{
    // The buffer is a member, constructed after the iostream base, so it is attached here instead
    // of being passed to the base constructor.
    rdbuf(&mBuffer);
    mBuffer.position = position;
    mBuffer.length = length;
    if (!mBuffer.file.Open(path, O_WRONLY, RegularFile::Links::Refuse) || !mBuffer.file.SameFileAs(expected)) {
        mBuffer.file.Close();
        setstate(std::ios::badbit);
    }
}

std::streamsize FileWindowStream::WindowBuffer::xsputn(const char* data, std::streamsize count)
{
    if (!file.IsOpen() || count < 0) {
        return 0;
    }
    // A write that would pass the window is refused whole, with no byte written, and is marked
    // apart from a file error: with length 10 and written 8, a count of 3 is refused.
    if (count > length - written) {
        overflowed = true;
        return 0;
    }
    std::streamsize done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(file.Descriptor(), data + done, static_cast<std::size_t>(count - done),
                                   static_cast<off_t>(position + written + done));
        // An interrupted write is retried; a zero or failed write ends the loop with a short
        // count, which the stream takes as a failure.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += n;
    }
    written += done;
    return done;
}

FileWindowStream::WindowBuffer::int_type FileWindowStream::WindowBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

FileWindowStream::WindowBuffer::pos_type FileWindowStream::WindowBuffer::seekoff(off_type offset,
                                                                                 std::ios_base::seekdir direction,
                                                                                 std::ios_base::openmode which)
{
    // Offsets count from the window's start: cur is measured from the write offset and end from
    // the window length, so seekoff(-2, end) with length 10 lands at 8.
    const off_type from = direction == std::ios_base::beg ? 0 : direction == std::ios_base::cur ? written : length;
    const off_type to = from + offset;
    if (!(which & std::ios_base::out) || to < 0 || to > length) {
        return pos_type(off_type(-1));
    }
    written = to;
    return pos_type(to);
}

FileWindowStream::WindowBuffer::pos_type FileWindowStream::WindowBuffer::seekpos(pos_type to,
                                                                                 std::ios_base::openmode which)
{
    return seekoff(off_type(to), std::ios_base::beg, which);
}

} // namespace YSS
} // namespace QuendalCloud
