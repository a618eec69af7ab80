#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace QuendalCloud {
namespace YSS {

// MD5 as 32 upper-case hexadecimal digits; a null pointer gives "".
std::string ComputeMd5Hex(const std::string& data);
std::string ComputeMd5Hex(const char* data, std::size_t length);

// The stream forms read the whole stream from its start and restore the read position.
std::string ComputeMd5HexOfStream(std::istream& stream);

// MD5 in Base64 (the "Content-MD5" value); a null pointer gives "".
std::string ComputeContentMd5(std::istream& stream);
std::string ComputeContentMd5(const std::string& data);
std::string ComputeContentMd5(const char* data, std::size_t length);

// Length in bytes with the read position kept; -1 when the stream cannot seek.
std::int64_t GetStreamLength(std::istream& stream);

} // namespace YSS
} // namespace QuendalCloud
