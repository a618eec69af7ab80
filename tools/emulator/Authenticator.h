#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "tools/emulator/AuthResult.h"
#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

class IncomingRequest;

// Checks "Authorization: YSS id:signature" and presigned URLs as a strict
// service would, with the emulator's own canonical string.
class Authenticator {
public:
    static constexpr int64_t kMaxSkewSeconds = 15 * 60;

    void AddCredentials(const Credential &credential);
    void RemoveCredentials(const std::string &accessKeyId);
    void ExpireToken(const std::string &securityToken);

    AuthResult Verify(const IncomingRequest &request, int64_t now) const;

private:
    AuthResult VerifyHeader(const IncomingRequest &request, int64_t now) const;
    AuthResult VerifyPresigned(const IncomingRequest &request, int64_t now) const;
    // Key and token checks shared by both forms; fills result.ok=false on failure.
    bool CheckKey(const std::string &accessKeyId, const std::string &token, Credential &credential,
                  AuthResult &result) const;
    static bool CheckSignature(const IncomingRequest &request, const Credential &credential, const std::string &date,
                               const std::string &provided, AuthResult &result);

    mutable std::mutex mMutex;
    std::map<std::string, Credential> mCredentials;
    std::set<std::string> mExpiredTokens;
};

}  // namespace YssEmulator
