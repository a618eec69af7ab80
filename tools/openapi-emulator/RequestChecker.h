#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/emulator/ServerClock.h"
#include "tools/openapi-emulator/ApiCall.h"
#include "tools/openapi-emulator/OpenApiTypes.h"

namespace VodOpenApiEmulator {

// The checks every request passes before its action runs, in this order: the
// region, no parameter given twice, the common parameters present with their fixed
// values, the time stamp within 15 minutes of the clock, a known AccessKeyId, the
// signature, and a nonce not seen before.
class RequestChecker {
public:
    static constexpr int64_t kMaxSkewSeconds = 15 * 60;

    explicit RequestChecker(int64_t clockOffsetSeconds);

    void AddAccount(const Account &account);
    std::optional<Account> FindAccount(const std::string &accessKeyId) const;
    std::vector<Account> Accounts() const;
    void SetClockOffset(int64_t seconds) { mClock.SetOffset(seconds); }
    int64_t Now() const { return mClock.Now(); }

    // The error answer of the first failed check; on success fills call.accessKeyId.
    std::optional<ApiAnswer> Check(ApiCall &call);

    // "2016-02-23T12:46:24Z" exactly; false for anything else.
    static bool ParseTimestamp(const std::string &text, int64_t &seconds);
    static std::string FormatTimestamp(int64_t seconds);

private:
    static std::optional<ApiAnswer> CheckParameters(const ApiCall &call);
    std::optional<ApiAnswer> CheckTimestamp(const ApiCall &call) const;
    std::optional<ApiAnswer> CheckSignature(const ApiCall &call, const Account &account) const;

    mutable std::mutex mMutex;
    std::map<std::string, Account> mAccounts;
    std::set<std::string> mNonces;
    YssEmulator::ServerClock mClock;
};

}  // namespace VodOpenApiEmulator
