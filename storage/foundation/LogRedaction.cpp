/*
 * Masks credentials in text bound for logs by replacing each secret value with kRedacted and
 * keeping everything around it. RedactSecretHeaderLines is the entry point for a whole message. It
 * splits the text into lines, runs RedactQueryCredentials on the first line only, then runs
 * RedactLine on every line. Header names match case-insensitively through IsSecretHeader, and
 * query parameter names match exactly.
 */
#include "storage/foundation/LogRedaction.h"

#include <algorithm>
#include <iterator>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// These names are lower-case because IsSecretHeader lowers its input before comparing.
const char* const kSecretHeaders[] = {"authorization", "proxy-authorization", "x-yss-security-token"};
// A signed URL carries its credentials in these query parameters.
const char* const kSecretParameters[] = {"Signature", "security-token"};

bool IsSecretParameter(const std::string& name)
{
    // The comparison is case-sensitive, so "signature" is not masked.
    return std::find(std::begin(kSecretParameters), std::end(kSecretParameters), name) !=
           std::end(kSecretParameters);
}

// A URL's query (without its "?") with the value of every credential
// parameter replaced.
std::string RedactQuery(const std::string& query)
{
    std::string out;
    for (std::size_t start = 0;;) {
        // Each pass takes one pair up to the next '&' or the end of the query. For example,
        // "a=1&Signature=xyz" becomes "a=1&Signature=<redacted>".
        const std::size_t next = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, next - start);
        const std::size_t equals = pair.find('=');
        // A pair without '=' is copied unchanged.
        const bool secret = equals != std::string::npos && IsSecretParameter(pair.substr(0, equals));
        out += secret ? pair.substr(0, equals + 1) + kRedacted : pair;
        if (next == query.size()) {
            return out;
        }
        out += '&';
        start = next + 1;
    }
}

// The line with a credential's value replaced, or as it is.
std::string RedactLine(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !IsSecretHeader(line.substr(0, colon))) {
        return line;
    }
    // The blanks after the colon and the CR LF at the end are kept. For "Authorization:\r\n",
    // valueStart points at the CR, and the max makes valueEnd equal to it, so the marker goes in
    // just before the line end.
    const std::size_t valueStart = std::min(line.find_first_not_of(" \t", colon + 1), line.size());
    const std::size_t valueEnd = std::max(valueStart, line.find_last_not_of("\r\n") + 1);
    return line.substr(0, valueStart) + kRedacted + line.substr(valueEnd);
}

} // namespace

const char kRedacted[] = "<redacted>";

bool IsSecretHeader(const std::string& name)
{
    // IsSecretHeader receives the name exactly as it appears before the colon, so a name with
    // blanks around it does not match.
    const std::string lower = ToLower(name.c_str());
    return std::find(std::begin(kSecretHeaders), std::end(kSecretHeaders), lower) != std::end(kSecretHeaders);
}

std::string RedactQueryCredentials(const std::string& text)
{
    std::string out;
    std::size_t copied = 0;
    // The next search starts where the last query ended, so every '?' that begins a new URL in the
    // text gets its own pass.
    for (std::size_t mark = text.find('?'); mark != std::string::npos; mark = text.find('?', copied)) {
        // A URL, and so its query, ends at a blank, a quote or a line end.
        const std::size_t end = std::min(text.find_first_of(" '\"\r\n", mark), text.size());
        // The text up to and including the '?' is copied as is, and only the query part is
        // rewritten.
        out += text.substr(copied, mark + 1 - copied) + RedactQuery(text.substr(mark + 1, end - mark - 1));
        copied = end;
    }
    return out + text.substr(copied);
}

std::string RedactSecretHeaderLines(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        // Each line keeps its '\n'. A last line without one runs to the end of the text.
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        const std::string line = text.substr(start, end - start);
        // Query redaction applies only to the first line, which is where the request line and its
        // URL would be.
        out += RedactLine(start == 0 ? RedactQueryCredentials(line) : line);
        start = end;
    }
    return out;
}

} // namespace YSS
} // namespace QuendalCloud
