/*
 * Computes MD5 through OpenSSL's EVP digest calls. mOk tracks failure, so once setup or an update
 * fails, later calls do nothing.
 */
#include "tools/emulator/Md5Hasher.h"

#include <openssl/evp.h>

namespace YssEmulator {

Md5Hasher::Md5Hasher() : mContext(EVP_MD_CTX_new()), mOk(false)
{
    mOk = mContext && EVP_DigestInit_ex(mContext, EVP_md5(), nullptr) == 1;
}

Md5Hasher::~Md5Hasher() { EVP_MD_CTX_free(mContext); }

void Md5Hasher::Update(const void *data, size_t length)
{
    // Empty updates are skipped.
    if (mOk && length > 0) mOk = EVP_DigestUpdate(mContext, data, length) == 1;
}

std::string Md5Hasher::Finish()
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!mOk || EVP_DigestFinal_ex(mContext, out, &length) != 1) return std::string();
    // Finishing ends the hasher, so a second Finish returns an empty string.
    mOk = false;
    return std::string(reinterpret_cast<char *>(out), length);
}

}  // namespace YssEmulator
