#include "storage/foundation/LogRedaction.h"

#include <algorithm>
#include <iterator>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char* const kSecretHeaders[] = {"authorization", "proxy-authorization", "x-yss-security-token"};
// A signed URL carries its credentials in these query parameters.
const char* const kSecretParameters[] = {"Signature", "security-token"};

bool IsSecretParameter(const std::string& name)
{
    return std::find(std::begin(kSecretParameters), std::end(kSecretParameters), name) !=
           std::end(kSecretParameters);
}

// A request line ("GET /key?query HTTP/1.1") with the value of every
// credential parameter of its query replaced.
std::string RedactRequestLine(const std::string& line)
{
    const std::size_t query = line.find('?');
    if (query == std::string::npos) {
        return line;
    }
    const std::size_t end = std::min(line.find_first_of(" \r\n", query), line.size());
    std::string out = line.substr(0, query + 1);
    for (std::size_t start = query + 1; start <= end;) {
        const std::size_t next = std::min(line.find('&', start), end);
        const std::string pair = line.substr(start, next - start);
        const std::size_t equals = pair.find('=');
        const bool secret = equals != std::string::npos && IsSecretParameter(pair.substr(0, equals));
        out += secret ? pair.substr(0, equals + 1) + kRedacted : pair;
        out += next < end ? "&" : "";
        start = next + 1;
    }
    return out + line.substr(end);
}

// The line with a credential's value replaced, or as it is.
std::string RedactLine(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !IsSecretHeader(line.substr(0, colon))) {
        return line;
    }
    const std::size_t valueStart = std::min(line.find_first_not_of(" \t", colon + 1), line.size());
    const std::size_t valueEnd = std::max(valueStart, line.find_last_not_of("\r\n") + 1);
    return line.substr(0, valueStart) + kRedacted + line.substr(valueEnd);
}

} // namespace

const char kRedacted[] = "<redacted>";

bool IsSecretHeader(const std::string& name)
{
    const std::string lower = ToLower(name.c_str());
    return std::find(std::begin(kSecretHeaders), std::end(kSecretHeaders), lower) != std::end(kSecretHeaders);
}

std::string RedactSecretHeaderLines(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        const std::string line = text.substr(start, end - start);
        out += RedactLine(start == 0 ? RedactRequestLine(line) : line);
        start = end;
    }
    return out;
}

} // namespace YSS
} // namespace QuendalCloud
