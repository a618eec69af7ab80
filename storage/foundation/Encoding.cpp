/*
 * Converts bytes to and from Base64, upper-case hexadecimal and percent-escaped URL text, and
 * escapes XML special characters. Each public function walks its input once and appends to a
 * string reserved up front. The decoders never report failure: malformed input yields fewer or
 * different bytes instead of an error.
 */
#include "storage/foundation/Encoding.h"

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kHexDigits[] = "0123456789ABCDEF";
// Returned for characters outside the alphabet. Base64Decode does not reject such characters and
// uses this value as it is.
const unsigned char kInvalidBase64 = 255;

unsigned char Base64Value(char c)
{
    if (IsAsciiUpper(c)) {
        return static_cast<unsigned char>(c - 'A');
    }
    if (IsAsciiLower(c)) {
        return static_cast<unsigned char>(c - 'a' + 26);
    }
    if (IsAsciiDigit(c)) {
        return static_cast<unsigned char>(c - '0' + 52);
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return kInvalidBase64;
}

// Gives 0..15 for a hexadecimal digit of either case, and -1 for anything else.
int HexValue(char c)
{
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    const char lower = ToAsciiLower(c);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// Reads at most two hexadecimal digits the way strtol would: stop at the first
// non-digit, no digit gives 0.
unsigned char DecodeEscape(char first, char second)
{
    int value = 0;
    const char digits[2] = {first, second};
    for (char c : digits) {
        const int digit = HexValue(c);
        // So "%4G" decodes to the byte 4, and "%G4" decodes to 0.
        if (digit < 0) {
            break;
        }
        value = value * 16 + digit;
    }
    return static_cast<unsigned char>(value);
}

void AppendPercentEscape(std::string& out, unsigned char byte)
{
    out += '%';
    // High nibble first, so the byte 0x2F becomes "%2F".
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

} // namespace

std::string Base64Encode(const char* data, std::size_t length)
{
    if (data == nullptr || length == 0) {
        return std::string();
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::string out;
    // Four output characters for each started group of three bytes, which is the exact padded
    // length.
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kBase64Alphabet[(value >> 18) & 0x3F];
        out += kBase64Alphabet[(value >> 12) & 0x3F];
        out += kBase64Alphabet[(value >> 6) & 0x3F];
        out += kBase64Alphabet[value & 0x3F];
    }
    // One or two leftover bytes are padded to a full four-character group: "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    const std::size_t rest = length - i;
    if (rest > 0) {
        const unsigned value = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kBase64Alphabet[(value >> 18) & 0x3F];
        out += kBase64Alphabet[(value >> 12) & 0x3F];
        out += rest == 2 ? kBase64Alphabet[(value >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Encode(const std::string& data)
{
    return Base64Encode(data.data(), data.size());
}

std::string Base64Encode(const ByteBuffer& data)
{
    return Base64Encode(reinterpret_cast<const char*>(data.data()), data.size());
}

std::string Base64EncodeUrlSafe(const char* data, std::size_t length)
{
    std::string out = Base64Encode(data, length);
    // Padding is dropped before the character swap, so "M" gives "TQ".
    while (!out.empty() && out.back() == '=') {
        out.pop_back();
    }
    for (char& c : out) {
        if (c == '+') {
            c = '-';
        } else if (c == '/') {
            c = '_';
        }
    }
    return out;
}

std::string Base64EncodeUrlSafe(const std::string& data)
{
    return Base64EncodeUrlSafe(data.data(), data.size());
}

ByteBuffer Base64Decode(const char* text, std::size_t length)
{
    ByteBuffer out;
    if (text == nullptr) {
        return out;
    }
    // Only an estimate. The loop stops at the first '=', so anything after the padding is ignored.
    out.reserve(length * 3 / 4);
    unsigned char group[4];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < length && text[i] != '='; ++i) {
        group[filled++] = Base64Value(text[i]);
        // Four 6-bit values make three bytes.
        if (filled == 4) {
            out.push_back(static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4)));
            out.push_back(static_cast<unsigned char>((group[1] << 4) | (group[2] >> 2)));
            out.push_back(static_cast<unsigned char>((group[2] << 6) | group[3]));
            filled = 0;
        }
    }
    // A trailing group of two or three values gives one or two bytes.
    if (filled >= 2) {
        // A single leftover value (filled == 1) holds fewer than 8 bits and yields nothing. "TQ"
        // gives the single byte 77.
        out.push_back(static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4)));
    }
    if (filled == 3) {
        out.push_back(static_cast<unsigned char>((group[1] << 4) | (group[2] >> 2)));
    }
    return out;
}

ByteBuffer Base64Decode(const std::string& text)
{
    return Base64Decode(text.data(), text.size());
}

std::string HexEncode(const unsigned char* data, std::size_t length)
{
    std::string out;
    if (data == nullptr) {
        return out;
    }
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out += kHexDigits[data[i] >> 4];
        out += kHexDigits[data[i] & 0x0F];
    }
    return out;
}

std::string UrlEncode(const std::string& text)
{
    std::string out;
    // Worst case: every byte becomes three characters, for example a blank becomes "%20".
    out.reserve(text.size() * 3);
    for (char c : text) {
        if (IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            AppendPercentEscape(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}

std::string UrlDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both characters after '%' must exist. A "%4" at the end of the text is copied unchanged,
        // while "%4G" consumes all three characters and gives the byte 4.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(DecodeEscape(text[i + 1], text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

// With quotes false, both quote characters pass through, and every other special character is
// escaped in either mode. For example, "a<'b'" becomes "a&lt;'b'" as element text.
std::string EscapeXml(const std::string& text, bool quotes)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"': out += quotes ? "&quot;" : "\""; break;
        case '&': out += "&amp;"; break;
        case '\'': out += quotes ? "&apos;" : "'"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Written as a numeric reference so that an XML parser's line-end normalisation does not
        // turn it into a line feed.
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

std::string XmlEscape(const std::string& text)
{
    return EscapeXml(text, true);
}

std::string XmlEscapeText(const std::string& text)
{
    return EscapeXml(text, false);
}

} // namespace YSS
} // namespace QuendalCloud
