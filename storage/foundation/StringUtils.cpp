#include "storage/foundation/StringUtils.h"

#include <cstring>

namespace QuendalCloud {
namespace YSS {

namespace {

bool IsQuote(char c) { return c == '"'; }

template <typename Predicate>
std::string TrimIf(const char* text, bool front, bool back, Predicate drop)
{
    if (text == nullptr) {
        return std::string();
    }
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (front && begin < end && drop(*begin)) {
        ++begin;
    }
    while (back && end > begin && drop(*(end - 1))) {
        --end;
    }
    return std::string(begin, end);
}

template <typename Convert>
std::string MapBytes(const char* text, Convert convert)
{
    std::string result = text == nullptr ? std::string() : std::string(text);
    for (char& c : result) {
        c = convert(c);
    }
    return result;
}

} // namespace

std::string LeftTrim(const char* text) { return TrimIf(text, true, false, IsAsciiSpace); }
std::string RightTrim(const char* text) { return TrimIf(text, false, true, IsAsciiSpace); }
std::string Trim(const char* text) { return TrimIf(text, true, true, IsAsciiSpace); }
std::string LeftTrimQuotes(const char* text) { return TrimIf(text, true, false, IsQuote); }
std::string RightTrimQuotes(const char* text) { return TrimIf(text, false, true, IsQuote); }
std::string TrimQuotes(const char* text) { return TrimIf(text, true, true, IsQuote); }

std::string ToLower(const char* text) { return MapBytes(text, ToAsciiLower); }
std::string ToUpper(const char* text) { return MapBytes(text, ToAsciiUpper); }

void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement)
{
    if (pattern.empty()) {
        return;
    }
    std::string::size_type pos = text.find(pattern);
    while (pos != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        pos = text.find(pattern, pos + replacement.size());
    }
}

} // namespace YSS
} // namespace QuendalCloud
