#pragma once

#include <iostream>
#include <streambuf>

namespace QuendalCloud {
namespace YSS {

// Stands in for a stream's buffer and forwards every operation to it; on
// destruction the stream gets its own buffer and its state flags back.
class basic_streambuf_proxy : public std::streambuf
{
public:
    explicit basic_streambuf_proxy(std::iostream& stream);
    ~basic_streambuf_proxy() override;

    basic_streambuf_proxy(const basic_streambuf_proxy&) = delete;
    basic_streambuf_proxy& operator=(const basic_streambuf_proxy&) = delete;

protected:
    std::streambuf* Wrapped() const { return mWrapped; }

    int_type overflow(int_type c) override;
    int_type pbackfail(int_type c) override;
    std::streamsize showmanyc() override;
    int_type underflow() override;
    int_type uflow() override;
    std::streamsize xsgetn(char_type* s, std::streamsize n) override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    std::streambuf* setbuf(char_type* s, std::streamsize n) override;
    int sync() override;
    void imbue(const std::locale& locale) override;

private:
    std::iostream& mStream;
    std::streambuf* mWrapped;
};

} // namespace YSS
} // namespace QuendalCloud
