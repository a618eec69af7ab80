#pragma once

#include "storage/foundation/Credentials.h"

namespace QuendalCloud {
namespace YSS {

// The storage client asks its provider afresh for every request it signs, so
// an implementation may hand out changing credentials.
class CredentialsProvider
{
public:
    virtual ~CredentialsProvider() = default;
    virtual Credentials getCredentials() = 0;
};

} // namespace YSS
} // namespace QuendalCloud
