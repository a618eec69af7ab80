#pragma once

#include <cstddef>
#include <cstdint>

// CRC-64/XZ (reflected ECMA-182), written here on purpose: the emulator is the
// independent check of the client's own CRC code.
namespace YssEmulator {

// Continues a CRC over more bytes; a fresh CRC starts from 0.
uint64_t Crc64EcmaUpdate(uint64_t crc, const void *data, size_t length);

}  // namespace YssEmulator
