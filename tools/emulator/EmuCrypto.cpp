/*
 * Wraps OpenSSL for Base64, HMAC-SHA1 and MD5 over byte strings. Base64Decode checks the alphabet
 * and the padding itself before it calls EVP_DecodeBlock. The digest helpers return an empty
 * string when any OpenSSL step fails.
 */
#include "tools/emulator/EmuCrypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <vector>

namespace YssEmulator {

std::string Base64Encode(const std::string &bytes)
{
    // Four output characters per started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes; 5 bytes need 8 + 1.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char *>(bytes.data()),
                            static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char *>(out.data()), n < 0 ? 0 : static_cast<size_t>(n));
}

bool Base64Decode(const std::string &text, std::string &bytes)
{
    if (text.empty() || text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/';
        // '=' is accepted only in the last two positions, and in the second-to-last only when the
        // last is also '='.
        bool padding = c == '=' && i >= text.size() - 2 && (i == text.size() - 1 || text[i + 1] == '=');
        if (!alphabet && !padding) return false;
    }
    std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padded groups as whole, so "QQ==" yields 3 bytes. The 2 padding bytes
    // are dropped here, leaving 1; size is at least 4, so both indexes are valid.
    size_t pad = (text[text.size() - 1] == '=') + (text[text.size() - 2] == '=');
    bytes.assign(reinterpret_cast<char *>(out.data()), static_cast<size_t>(n) - pad);
    return true;
}

std::string HmacSha1(const std::string &key, const std::string &data)
{
    // The unique_ptr deleters free the MAC and its context on every return path.
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    if (!mac) return std::string();
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(mac.get()), EVP_MAC_CTX_free);
    if (!ctx) return std::string();
    char digestName[] = "SHA1";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t outLength = 0;
    // An empty key still needs a valid pointer.
    const unsigned char *keyBytes = reinterpret_cast<const unsigned char *>(key.empty() ? "" : key.data());
    if (EVP_MAC_init(ctx.get(), keyBytes, key.size(), params) != 1 ||
        EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char *>(data.data()), data.size()) != 1 ||
        EVP_MAC_final(ctx.get(), out, &outLength, sizeof(out)) != 1) {
        // Failure gives an empty string, which a successful HMAC-SHA1 never is.
        return std::string();
    }
    return std::string(reinterpret_cast<char *>(out), outLength);
}

std::string Md5(const std::string &data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int outLength = 0;
    // An empty string signals failure, since an MD5 digest is never empty.
    if (EVP_Digest(data.data(), data.size(), out, &outLength, EVP_md5(), nullptr) != 1) return std::string();
    return std::string(reinterpret_cast<char *>(out), outLength);
}

}  // namespace YssEmulator
