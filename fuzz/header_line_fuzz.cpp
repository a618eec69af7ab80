// The transport's reading of one response header line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/foundation/HeaderLine.h"
#include "storage/foundation/HeaderMap.h"

using namespace QuendalCloud::YSS;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* line = reinterpret_cast<const char*>(data);
    std::string name;
    std::string value;
    // Only a line that ParseHeaderLine accepts reaches the map, where it is stored and looked up
    // again under the parsed name; every input also goes through IsEndOfHeaders.
    if (ParseHeaderLine(line, size, name, value)) {
        HeaderMap headers;
        headers[name] = value;
        headers.find(name);
    }
    IsEndOfHeaders(line, size);
    return 0;
}
