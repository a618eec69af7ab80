#pragma once

#include <string>

#include "storage/foundation/Signer.h"

namespace QuendalCloud {
namespace YSS {

// Base64 of HMAC-SHA1; holds no state, so one instance serves every thread.
class HmacSha1Signer : public Signer
{
public:
    HmacSha1Signer();

    // An empty text, or a digest that cannot be computed, gives an empty string.
    std::string generate(const std::string& text, const std::string& secret) const override;
};

} // namespace YSS
} // namespace QuendalCloud
