#include "storage/foundation/HmacSha1Signer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "storage/foundation/Encoding.h"

namespace QuendalCloud {
namespace YSS {

HmacSha1Signer::HmacSha1Signer() : Signer(0, "HMAC-SHA1", "1.0") {}

std::string HmacSha1Signer::generate(const std::string& text, const std::string& secret) const
{
    if (text.empty()) {
        return std::string();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // std::string::data() is never null, so an empty secret is a valid empty key.
    if (HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest,
             &digestLength) == nullptr) {
        return std::string();
    }
    return Base64Encode(reinterpret_cast<const char*>(digest), digestLength);
}

} // namespace YSS
} // namespace QuendalCloud
