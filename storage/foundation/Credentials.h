#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// An access-key pair; a non-empty security token marks a temporary credential
// whose token has to travel with every request.
class Credentials
{
public:
    Credentials(const std::string& accessKeyId, const std::string& accessKeySecret,
                const std::string& securityToken = std::string());

    const std::string& accessKeyId() const { return mAccessKeyId; }
    const std::string& accessKeySecret() const { return mAccessKeySecret; }
    const std::string& securityToken() const { return mSecurityToken; }

    void setAccessKeyId(const std::string& accessKeyId) { mAccessKeyId = accessKeyId; }
    void setAccessKeySecret(const std::string& accessKeySecret) { mAccessKeySecret = accessKeySecret; }
    void setSecurityToken(const std::string& securityToken) { mSecurityToken = securityToken; }

private:
    std::string mAccessKeyId;
    std::string mAccessKeySecret;
    std::string mSecurityToken;
};

} // namespace YSS
} // namespace QuendalCloud
