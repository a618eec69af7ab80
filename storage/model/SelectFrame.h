#pragma once

#include <cstddef>
#include <cstdint>

namespace QuendalCloud {
namespace YSS {

// The frames of a select answer: a 12-byte head (version, 3-byte type, 4-byte
// payload length, 4-byte head checksum), the payload (an 8-byte offset first),
// then the payload's CRC-32, 0 meaning unchecked. Numbers are big-endian.
namespace SelectFrame {
constexpr std::uint32_t DataType = 0x800001;
constexpr std::uint32_t MetaEndWithColumnsType = 0x800006;
constexpr std::uint32_t MetaEndType = 0x800007;
constexpr std::size_t HeadSize = 12;
constexpr std::size_t OffsetSize = 8;
constexpr std::size_t ChecksumSize = 4;

inline std::uint64_t ReadBigEndian(const unsigned char* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

inline std::uint32_t Type(const unsigned char* head)
{
    return static_cast<std::uint32_t>(ReadBigEndian(head + 1, 3));
}

inline std::uint64_t PayloadLength(const unsigned char* head)
{
    return ReadBigEndian(head + 4, 4);
}
} // namespace SelectFrame

} // namespace YSS
} // namespace QuendalCloud
