// Select answers: the first byte picks the frame decoder or the meta reader and,
// for the decoder, how the rest is cut into writes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "storage/model/CreateSelectObjectMetaResult.h"
#include "storage/model/SelectObjectStreamBuf.h"

using namespace QuendalCloud::YSS;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::uint8_t selector = data[0];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (selector & 1) {
        const CreateSelectObjectMetaResult meta("b", "k", "", std::make_shared<std::stringstream>(body));
        (void)meta.ParseDone();
        return 0;
    }
    std::stringstream stream;
    {
        SelectObjectStreamBuf decoder(stream);
        const std::size_t piece = 1 + (selector >> 1);
        for (std::size_t at = 0; at < body.size() && stream.good(); at += piece) {
            stream.write(body.data() + at, static_cast<std::streamsize>(std::min(piece, body.size() - at)));
        }
        (void)decoder.LastErrorCode();
    }
    return 0;
}
