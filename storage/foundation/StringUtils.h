#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// ASCII-only character tests: wire data must never depend on the process locale.
inline bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsAsciiAlpha(char c) { return IsAsciiLower(c) || IsAsciiUpper(c); }
inline bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c); }
inline char ToAsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ToAsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// All take C strings (the text ends at its first zero byte); a null pointer gives "".
std::string LeftTrim(const char* text);
std::string RightTrim(const char* text);
std::string Trim(const char* text);
std::string LeftTrimQuotes(const char* text);
std::string RightTrimQuotes(const char* text);
std::string TrimQuotes(const char* text);
std::string ToLower(const char* text);
std::string ToUpper(const char* text);

// Replaced text is never searched again; an empty pattern leaves the text unchanged.
void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);

} // namespace YSS
} // namespace QuendalCloud
