#include "storage/foundation/SimpleCredentialsProvider.h"

namespace QuendalCloud {
namespace YSS {

SimpleCredentialsProvider::SimpleCredentialsProvider(const std::string& accessKeyId,
                                                     const std::string& accessKeySecret,
                                                     const std::string& securityToken)
    : mCredentials(accessKeyId, accessKeySecret, securityToken)
{
}

SimpleCredentialsProvider::SimpleCredentialsProvider(const Credentials& credentials)
    : mCredentials(credentials)
{
}

Credentials SimpleCredentialsProvider::getCredentials()
{
    return mCredentials;
}

} // namespace YSS
} // namespace QuendalCloud
