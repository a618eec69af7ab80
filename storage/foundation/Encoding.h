#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace QuendalCloud {
namespace YSS {

using ByteBuffer = std::vector<unsigned char>;

std::string Base64Encode(const std::string& data);
std::string Base64Encode(const ByteBuffer& data);
std::string Base64Encode(const char* data, std::size_t length);

// Standard Base64 without '=' padding, '+' -> '-', '/' -> '_'.
std::string Base64EncodeUrlSafe(const std::string& data);
std::string Base64EncodeUrlSafe(const char* data, std::size_t length);

// Lenient: stops at the first '=', foreign characters count as the value 255.
ByteBuffer Base64Decode(const std::string& text);
ByteBuffer Base64Decode(const char* text, std::size_t length);

// Upper-case hexadecimal, high nibble first.
std::string HexEncode(const unsigned char* data, std::size_t length);

// Keeps A-Z a-z 0-9 - _ . ~; everything else (blank included) becomes %XX.
std::string UrlEncode(const std::string& text);
// '+' is kept; a '%' without two following characters is copied as is.
std::string UrlDecode(const std::string& text);

// Escapes " & ' < > and carriage return; line feeds and tabs are kept.
std::string XmlEscape(const std::string& text);
// What element text needs: & < > and carriage return escaped, quotes kept as they are.
std::string XmlEscapeText(const std::string& text);

} // namespace YSS
} // namespace QuendalCloud
