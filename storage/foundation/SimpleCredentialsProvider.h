#pragma once

#include <string>

#include "storage/foundation/CredentialsProvider.h"

namespace QuendalCloud {
namespace YSS {

// Holds one fixed set of credentials; safe to share between threads.
class SimpleCredentialsProvider : public CredentialsProvider
{
public:
    SimpleCredentialsProvider(const std::string& accessKeyId, const std::string& accessKeySecret,
                              const std::string& securityToken = std::string());
    explicit SimpleCredentialsProvider(const Credentials& credentials);

    Credentials getCredentials() override;

private:
    const Credentials mCredentials;
};

} // namespace YSS
} // namespace QuendalCloud
