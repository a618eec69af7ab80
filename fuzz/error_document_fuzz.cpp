// The service's XML error document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/client/ErrorDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The parse result is discarded: only a crash or a sanitizer report matters here.
    QuendalCloud::YSS::ParseErrorDocument(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
