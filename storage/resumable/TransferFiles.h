#pragma once

#include <cstdint>
#include <iostream>
#include <string>

#include "storage/client/YssError.h"

namespace QuendalCloud {
namespace YSS {

// File operations of the resumable download on UTF-8 paths.

// True when every byte written to the body stream reached its file. The
// transport flushes a body after a successful exchange without looking at the
// result, so a full disk could otherwise leave the body's tail unwritten.
bool BodyWritten(std::iostream& body);
// The failure of a body that did not reach its file, as the transport reports
// a write that fails during the exchange.
YssError BodyNotWrittenError();

// CRC-64 of length bytes from offset; false when they cannot all be read.
bool ComputeFileRangeCrc64(const std::string& path, std::int64_t offset, std::int64_t length,
                           std::uint64_t& crc);
// The same on an open descriptor, read at the offsets without moving it.
bool ComputeDescriptorRangeCrc64(int fd, std::int64_t offset, std::int64_t length, std::uint64_t& crc);

} // namespace YSS
} // namespace QuendalCloud
