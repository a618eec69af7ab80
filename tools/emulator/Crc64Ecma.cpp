/*
 * Continues a CRC-64 over more bytes through ISA-L, and joins two CRCs with polynomial arithmetic.
 * crc1 is multiplied by x^(8·length2) mod P, as if it were extended by length2 zero bytes, and
 * then XORed with crc2. Polynomials are held reflected, with bit 63 standing for x^0.
 */
#include "tools/emulator/Crc64Ecma.h"

#include <array>

#include <isa-l/crc64.h>

namespace YssEmulator {

namespace {

constexpr uint64_t kReflectedPolynomial = 0xC96C5795D7870F42ULL;
constexpr uint64_t kOne = 1ULL << 63;  // x^0 in the register's reflected order

// a(x)·b(x) mod P, one bit of a at a time.
uint64_t MultiplyModPolynomial(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    for (uint64_t bit = kOne; bit != 0; bit >>= 1) {
        if (a & bit) product ^= b;
        // Shifting right multiplies b by x, and the polynomial is XORed in when the x^63 term (bit
        // 0) would fall off.
        b = (b & 1) ? (b >> 1) ^ kReflectedPolynomial : b >> 1;
    }
    return product;
}

// squares[k] = x^(2^k) mod P.
std::array<uint64_t, 67> BuildSquares()
{
    std::array<uint64_t, 67> squares{};
    squares[0] = kOne >> 1;
    for (size_t k = 1; k < squares.size(); ++k) squares[k] = MultiplyModPolynomial(squares[k - 1], squares[k - 1]);
    return squares;
}

// x^(8·bytes) mod P.
uint64_t ZeroBytesOperator(uint64_t bytes)
{
    static const std::array<uint64_t, 67> squares = BuildSquares();
    uint64_t power = kOne;
    // k starts at 3 because 8·bytes equals bytes·2^3. For bytes = 5, squares[3] and squares[5] are
    // used, and x^8·x^32 = x^40.
    for (size_t k = 3; bytes != 0; ++k, bytes >>= 1) {
        if (bytes & 1) power = MultiplyModPolynomial(power, squares[k]);
    }
    return power;
}

}  // namespace

uint64_t Crc64EcmaUpdate(uint64_t crc, const void *data, size_t length)
{
    if (length == 0) return crc;
    return crc64_ecma_refl(crc, static_cast<const unsigned char *>(data), length);
}

uint64_t Crc64EcmaCombine(uint64_t crc1, uint64_t crc2, uint64_t length2)
{
    if (length2 == 0) return crc1;
    return MultiplyModPolynomial(crc1, ZeroBytesOperator(length2)) ^ crc2;
}

}  // namespace YssEmulator
