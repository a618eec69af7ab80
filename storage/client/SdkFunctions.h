#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/foundation/SdkLog.h"

namespace QuendalCloud {
namespace YSS {

// Process start and end of the storage SDK: the log from the environment
// ("YSS_SDK_LOG_LEVEL") and libcurl's global state. Not guarded against
// concurrent calls; a second call of either does nothing.
void InitializeSdk();
void ShutdownSdk();
bool IsSdkInitialized();

// Level 0 (off) to 7 (all); a null callback switches logging off.
void SetLogLevel(SdkLogLevel level);
void SetLogCallback(SdkLogCallback callback);

// CRC-64 (the "x-yss-hash-crc64ecma" form) continued over a buffer, and the
// CRC of two pieces joined.
std::uint64_t ComputeCRC64(std::uint64_t crc, const void* buffer, std::size_t length);
std::uint64_t CombineCRC64(std::uint64_t crc1, std::uint64_t crc2, std::uint64_t length2);

} // namespace YSS
} // namespace QuendalCloud
