#pragma once

#include <cstddef>
#include <cstdint>

// CRC-64/XZ (reflected ECMA-182). The emulator keeps its own code for this apart
// from the client's, so that each checks the other; the bulk work is ISA-L's.
namespace YssEmulator {

// Continues a CRC over more bytes; a fresh CRC starts from 0.
uint64_t Crc64EcmaUpdate(uint64_t crc, const void *data, size_t length);
// The CRC of two pieces joined, from their CRCs and the second one's length.
uint64_t Crc64EcmaCombine(uint64_t crc1, uint64_t crc2, uint64_t length2);

}  // namespace YssEmulator
