/*
 * Reads a response head one libcurl line at a time. IsStatusLine picks out the status line,
 * ParseHeaderLine splits a "Name: value" line, and IsEndOfHeaders spots the blank line that closes
 * the head.
 */
#include "storage/foundation/HeaderLine.h"

#include <algorithm>

namespace QuendalCloud {
namespace YSS {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

bool IsStatusLine(const char* line, std::size_t length)
{
    static const char kStatusLineStart[] = "HTTP/";
    const std::size_t statusLength = sizeof(kStatusLineStart) - 1;
    // The match is case-sensitive. A line shorter than five bytes never matches.
    return length >= statusLength && std::equal(line, line + statusLength, kStatusLineStart);
}

bool ParseHeaderLine(const char* line, std::size_t length, std::string& name, std::string& value)
{
    if (IsStatusLine(line, length)) {
        return false;
    }
    const char* end = line + length;
    const char* colon = std::find(line, end, ':');
    // A line without a colon, or one that starts with a colon, gives no header, and name and value
    // stay untouched.
    if (colon == end || colon == line) {
        return false;
    }
    const char* valueBegin = colon + 1;
    while (valueBegin != end && IsBlank(*valueBegin)) {
        ++valueBegin;
    }
    const char* valueEnd = end;
    // Trimming stops at valueBegin, so an all-blank value comes back empty. For example,
    // "Content-Length: 42\r\n" gives name "Content-Length" and value "42".
    while (valueEnd != valueBegin && (IsLineEnd(valueEnd[-1]) || IsBlank(valueEnd[-1]))) {
        --valueEnd;
    }
    name.assign(line, colon);
    value.assign(valueBegin, valueEnd);
    return true;
}

bool IsEndOfHeaders(const char* line, std::size_t length)
{
    // A line of only CR and LF bytes qualifies. The length test rules out an empty buffer, for
    // which all_of alone would be true.
    return std::all_of(line, line + length, IsLineEnd) && length > 0;
}

} // namespace YSS
} // namespace QuendalCloud
