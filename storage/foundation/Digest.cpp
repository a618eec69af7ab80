/*
 * Computes MD5 digests of memory blocks and of whole streams through OpenSSL's EVP interface, and
 * renders them as hexadecimal or Base64 text with the encoding helpers. The stream paths share
 * RememberPosition, so each one reads or seeks from the start and then puts the read position
 * back. An OpenSSL failure, or a digest that is not 16 bytes long, becomes an empty string.
 */
#include "storage/foundation/Digest.h"

#include <openssl/evp.h>

#include <memory>

#include "storage/foundation/Encoding.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Byte length of an MD5 digest. The buffers are sized EVP_MAX_MD_SIZE, but only the first 16 bytes
// are ever encoded.
const std::size_t kMd5Length = 16;
const std::size_t kStreamBlock = 2048;

using Md5Bytes = unsigned char[EVP_MAX_MD_SIZE];

bool Md5OfBytes(const char* data, std::size_t length, Md5Bytes& digest)
{
    unsigned int size = 0;
    return EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr) == 1 && size == kMd5Length;
}

std::streampos RememberPosition(std::istream& stream)
{
    std::streampos position = stream.tellg();
    // A failed stream, or one that cannot report its place, gives -1. The flags are cleared so the
    // later seekg calls can run, and the position to restore becomes the start.
    if (position == std::streampos(-1)) {
        stream.clear();
        position = 0;
    }
    return position;
}

bool Md5OfStream(std::istream& stream, Md5Bytes& digest)
{
    using ContextPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
    ContextPtr context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        return false;
    }
    const std::streampos position = RememberPosition(stream);
    stream.seekg(0, std::ios::beg);
    char block[kStreamBlock];
    bool ok = true;
    // The last read is usually short and sets eof and fail, but its gcount bytes are still hashed
    // before the loop ends.
    while (ok && stream.good()) {
        stream.read(block, sizeof(block));
        const std::streamsize count = stream.gcount();
        if (count > 0) {
            ok = EVP_DigestUpdate(context.get(), block, static_cast<std::size_t>(count)) == 1;
        }
    }
    unsigned int size = 0;
    ok = ok && EVP_DigestFinal_ex(context.get(), digest, &size) == 1 && size == kMd5Length;
    // Clearing first is required, because the failbit left by the final read would make seekg do
    // nothing.
    stream.clear();
    stream.seekg(position);
    return ok;
}

std::string Md5Base64(const Md5Bytes& digest)
{
    return Base64Encode(reinterpret_cast<const char*>(digest), kMd5Length);
}

} // namespace

std::string ComputeMd5Hex(const char* data, std::size_t length)
{
    Md5Bytes digest;
    if (data == nullptr || !Md5OfBytes(data, length, digest)) {
        return std::string();
    }
    return HexEncode(digest, kMd5Length);
}

std::string ComputeMd5Hex(const std::string& data)
{
    return ComputeMd5Hex(data.data(), data.size());
}

std::string ComputeMd5HexOfStream(std::istream& stream)
{
    Md5Bytes digest;
    return Md5OfStream(stream, digest) ? HexEncode(digest, kMd5Length) : std::string();
}

std::string ComputeContentMd5(const char* data, std::size_t length)
{
    Md5Bytes digest;
    if (data == nullptr || !Md5OfBytes(data, length, digest)) {
        return std::string();
    }
    return Md5Base64(digest);
}

std::string ComputeContentMd5(const std::string& data)
{
    return ComputeContentMd5(data.data(), data.size());
}

std::string ComputeContentMd5(std::istream& stream)
{
    Md5Bytes digest;
    return Md5OfStream(stream, digest) ? Md5Base64(digest) : std::string();
}

std::int64_t GetStreamLength(std::istream& stream)
{
    const std::streampos position = RememberPosition(stream);
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    // When seeking to the end fails, end stays -1, and that is the value returned. For example, a
    // 100-byte stream read up to 40 returns 100 and is left at 40.
    if (end == std::streampos(-1)) {
        stream.clear();
    }
    stream.seekg(position);
    return static_cast<std::int64_t>(std::streamoff(end));
}

} // namespace YSS
} // namespace QuendalCloud
