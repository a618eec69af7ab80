#include "storage/foundation/LogRedaction.h"

#include <algorithm>
#include <iterator>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char* const kSecretHeaders[] = {"authorization", "proxy-authorization", "x-yss-security-token"};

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
        out += RedactLine(text.substr(start, end - start));
        start = end;
    }
    return out;
}

} // namespace YSS
} // namespace QuendalCloud
