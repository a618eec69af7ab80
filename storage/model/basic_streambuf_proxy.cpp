/*
 * A streambuf that installs itself into an existing iostream for its own lifetime. It passes every
 * get, put, seek and sync to the buffer it displaced. Subclasses can override single virtuals and
 * reach the real buffer through Wrapped(). The destructor writes back into the stream, so the
 * proxy must die before the stream does.
 */
#include "storage/model/basic_streambuf_proxy.h"

namespace QuendalCloud {
namespace YSS {

basic_streambuf_proxy::basic_streambuf_proxy(std::iostream& stream)
    : mStream(stream), mWrapped(stream.rdbuf())
{
    // rdbuf() clears the flags; the caller's state goes on as it was.
    const std::ios_base::iostate state = stream.rdstate();
    stream.rdbuf(this);
    stream.clear(state);
}

basic_streambuf_proxy::~basic_streambuf_proxy()
{
    const std::ios_base::iostate state = mStream.rdstate();
    mStream.rdbuf(mWrapped);
    mStream.clear(state);
}

basic_streambuf_proxy::int_type basic_streambuf_proxy::overflow(int_type c)
{
    // An EOF argument asks for a flush with nothing to write. not_eof reports success without
    // touching the wrapped buffer.
    return traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::not_eof(c) : mWrapped->sputc(traits_type::to_char_type(c));
}

basic_streambuf_proxy::int_type basic_streambuf_proxy::pbackfail(int_type c)
{
    // EOF only asks to step back one character, hence sungetc. Otherwise sputbackc hands the
    // character to the wrapped buffer to put back.
    return traits_type::eq_int_type(c, traits_type::eof()) ? mWrapped->sungetc()
                                                           : mWrapped->sputbackc(traits_type::to_char_type(c));
}

std::streamsize basic_streambuf_proxy::showmanyc()
{
    return mWrapped->in_avail();
}

basic_streambuf_proxy::int_type basic_streambuf_proxy::underflow()
{
    // The proxy never sets a get area of its own, so every read reaches underflow or uflow. sgetc
    // here peeks without advancing, while sbumpc in uflow consumes.
    return mWrapped->sgetc();
}

basic_streambuf_proxy::int_type basic_streambuf_proxy::uflow()
{
    return mWrapped->sbumpc();
}

std::streamsize basic_streambuf_proxy::xsgetn(char_type* s, std::streamsize n)
{
    return mWrapped->sgetn(s, n);
}

std::streamsize basic_streambuf_proxy::xsputn(const char_type* s, std::streamsize n)
{
    return mWrapped->sputn(s, n);
}

basic_streambuf_proxy::pos_type basic_streambuf_proxy::seekoff(off_type off, std::ios_base::seekdir dir,
                                                               std::ios_base::openmode which)
{
    return mWrapped->pubseekoff(off, dir, which);
}

basic_streambuf_proxy::pos_type basic_streambuf_proxy::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return mWrapped->pubseekpos(pos, which);
}

std::streambuf* basic_streambuf_proxy::setbuf(char_type* s, std::streamsize n)
{
    return mWrapped->pubsetbuf(s, n);
}

int basic_streambuf_proxy::sync()
{
    return mWrapped->pubsync();
}

void basic_streambuf_proxy::imbue(const std::locale& locale)
{
    mWrapped->pubimbue(locale);
}

} // namespace YSS
} // namespace QuendalCloud
