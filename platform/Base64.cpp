/*
 * Decodes strict Base64 by treating up to two trailing "=" as padding, mapping every other
 * character to six bits and emitting a byte each time eight bits gather. The caller's output is
 * replaced only after the whole input decodes, and an empty input yields an empty output.
 */
#include "platform/Base64.h"

#include <cstdint>

namespace base {

namespace {

// -1 for anything outside the alphabet (padding included).
int DecodeChar(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

size_t PaddingOf(const std::string& input)
{
    size_t padding = 0;
    // At most two "=" count as padding; any further "=" stays among the data characters and makes
    // DecodeChar fail.
    while (padding < 2 && padding < input.size() && input[input.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

bool DecodeStrict(const std::string& input, std::string& output)
{
    if (input.size() % 4 != 0) {
        return false;
    }
    const size_t padding = PaddingOf(input);
    const size_t dataChars = input.size() - padding;
    output.reserve(input.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const int value = DecodeChar(input[i]);
        if (value < 0) {
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // A four-character group with one "=" has three data characters, or 18 bits, and
            // yields two bytes; its last two bits are dropped.
            output.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    return true;
}

} // namespace

bool Base64Decode(const std::string& input, std::string* output)
{
    if (!output) {
        return false;
    }
    std::string decoded;
    if (!DecodeStrict(input, decoded)) {
        output->clear();
        return false;
    }
    output->swap(decoded);
    return true;
}

} // namespace base
