#pragma once

#include <string>

// Digest and encoding helpers over OpenSSL's EVP interfaces.
namespace YssEmulator {

std::string Base64Encode(const std::string &bytes);
// Strict standard Base64 with padding; false for anything else.
bool Base64Decode(const std::string &text, std::string &bytes);
// Raw 20-byte HMAC-SHA1 of data under key.
std::string HmacSha1(const std::string &key, const std::string &data);
// Raw 16-byte MD5.
std::string Md5(const std::string &data);

}  // namespace YssEmulator
