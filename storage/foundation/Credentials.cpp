/*
 * Constructs a `Credentials` by copying the key id, secret and optional security token into its
 * fields.
 */
#include "storage/foundation/Credentials.h"

namespace QuendalCloud {
namespace YSS {

Credentials::Credentials(const std::string& accessKeyId, const std::string& accessKeySecret,
                         const std::string& securityToken)
    : mAccessKeyId(accessKeyId), mAccessKeySecret(accessKeySecret), mSecurityToken(securityToken)
{
}

} // namespace YSS
} // namespace QuendalCloud
