/*
 * Validates each incoming signed call before any action runs. Check applies the tests in a fixed
 * order: a known region, each parameter sent once, the common ones present with fixed values
 * matching, a lower-case UUID nonce, a timestamp within the skew window of the offset clock, a
 * known access key, a matching signature and finally an unused nonce. The first failure is
 * answered as an error. Accounts and used nonces are shared state guarded by one mutex.
 */
#include "tools/openapi-emulator/RequestChecker.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "tools/openapi-emulator/ApiSignature.h"

namespace VodOpenApiEmulator {

namespace {

// A common parameter that must be present and, when value is set, equal to it exactly.
struct FixedParameter {
    const char *name;
    const char *value;  // nullptr: any non-empty value
};

// Sent with every request; "Action" and "Signature" are checked with them.
const FixedParameter kCommonParameters[] = {
    {"Format", "JSON"},
    {"Version", "2017-03-21"},
    {"AccessKeyId", nullptr},
    {"SignatureMethod", "HMAC-SHA1"},
    {"SignatureVersion", "1.0"},
    {"SignatureNonce", nullptr},
    {"Timestamp", nullptr},
    {"Action", nullptr},
    {"Signature", nullptr},
};

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// 36 characters: lower-case hexadecimal digits in groups of 8-4-4-4-12.
bool IsUuidText(const std::string &text)
{
    // Upper-case digits and braces fail too, so a braced or upper-case UUID is refused.
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsLowerHex(text[i])) return false;
    }
    return true;
}

}  // namespace

RequestChecker::RequestChecker(int64_t clockOffsetSeconds) : mClock(clockOffsetSeconds) {}

void RequestChecker::AddAccount(const Account &account)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Adding an existing key id replaces that account.
    mAccounts[account.accessKeyId] = account;
}

std::optional<Account> RequestChecker::FindAccount(const std::string &accessKeyId) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mAccounts.find(accessKeyId);
    if (it == mAccounts.end()) return std::nullopt;
    return it->second;
}

std::vector<Account> RequestChecker::Accounts() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<Account> accounts;
    for (const auto &entry : mAccounts) accounts.push_back(entry.second);
    return accounts;
}

bool RequestChecker::ParseTimestamp(const std::string &text, int64_t &seconds)
{
    // Each 'd' must be a digit and every other character must match literally, so only
    // yyyy-MM-ddTHH:mm:ssZ passes, with no fraction and no zone offset.
    static const char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != sizeof(kShape) - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    std::tm tm{};
    tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(text.substr(8, 2));
    tm.tm_hour = std::stoi(text.substr(11, 2));
    tm.tm_min = std::stoi(text.substr(14, 2));
    tm.tm_sec = std::stoi(text.substr(17, 2));
    // Month 00 passes this test as tm_mon -1, and day 31 passes for any month. Both are caught
    // below, where timegm normalizes them into a different date and the round-trip comparison
    // fails.
    if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59) {
        return false;
    }
    seconds = static_cast<int64_t>(timegm(&tm));
    // timegm moves 31 February on; such a text is no date.
    return FormatTimestamp(seconds) == text;
}

std::string RequestChecker::FormatTimestamp(int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&time, &tm);
    char text[32];
    // The output has exactly the shape ParseTimestamp accepts, which makes its round-trip
    // comparison exact for valid dates.
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::optional<ApiAnswer> RequestChecker::CheckParameters(const ApiCall &call)
{
    // Any name seen twice is refused before the common checks, so a repeated Signature fails as
    // InvalidParameter rather than as a mismatch.
    for (const auto &param : call.params) {
        if (call.Count(param.first) > 1) {
            return ApiAnswer::Error(400, "InvalidParameter",
                                    "The parameter \"" + param.first + "\" is given more than once.");
        }
    }
    // Checked in table order, and the first problem wins: a missing Format reports
    // MissingParameter, and Format=XML reports InvalidParameter.Format. An empty value counts as
    // missing.
    for (const FixedParameter &fixed : kCommonParameters) {
        std::string value = call.Param(fixed.name);
        if (value.empty()) {
            return ApiAnswer::Error(400, "MissingParameter",
                                    std::string("The input parameter \"") + fixed.name +
                                        "\" that is mandatory for processing this request is not supplied.");
        }
        if (fixed.value && value != fixed.value) {
            return ApiAnswer::Error(400, std::string("InvalidParameter.") + fixed.name,
                                    std::string("The parameter \"") + fixed.name + "\" must be \"" + fixed.value +
                                        "\", not \"" + value + "\".");
        }
    }
    // Reached only after the nonce was found non-empty above.
    if (!IsUuidText(call.Param("SignatureNonce"))) {
        return ApiAnswer::Error(400, "InvalidParameter.SignatureNonce",
                                "The parameter \"SignatureNonce\" must be a lower-case UUID text without braces.");
    }
    return std::nullopt;
}

std::optional<ApiAnswer> RequestChecker::CheckTimestamp(const ApiCall &call) const
{
    const std::string text = call.Param("Timestamp");
    int64_t time = 0;
    if (!ParseTimestamp(text, time)) {
        return ApiAnswer::Error(400, "InvalidTimeStamp.Format",
                                "Specified time stamp \"" + text + "\" does not match the format yyyy-MM-ddTHH:mm:ssZ.");
    }
    int64_t now = mClock.Now();
    // The window is symmetric and inclusive: a timestamp exactly kMaxSkewSeconds ahead of or
    // behind the clock still passes.
    if (time > now + kMaxSkewSeconds || time < now - kMaxSkewSeconds) {
        return ApiAnswer::Error(400, "InvalidTimeStamp.Expired",
                                "Specified time stamp " + text + " is more than 15 minutes from the server time " +
                                    FormatTimestamp(now) + ".");
    }
    return std::nullopt;
}

std::optional<ApiAnswer> RequestChecker::CheckSignature(const ApiCall &call, const Account &account) const
{
    // Built from the decoded parameters as received; the error answer echoes it so a client can
    // compare it with its own.
    std::string stringToSign = StringToSign("GET", CanonicalQuery(call.params));
    if (ComputeSignature(account.accessKeySecret, stringToSign) == call.Param("Signature")) return std::nullopt;
    return ApiAnswer::Error(400, "SignatureDoesNotMatch",
                            "Specified signature is not matched with our calculation. server string to sign is:" +
                                stringToSign);
}

std::optional<ApiAnswer> RequestChecker::Check(ApiCall &call)
{
    const auto &regions = RegionIds();
    // The region comes from the request path and must be one of RegionIds.
    if (std::find(regions.begin(), regions.end(), call.region) == regions.end()) {
        return ApiAnswer::Error(400, "InvalidRegionId",
                                "The region \"" + call.region + "\" in the request path does not exist.");
    }
    if (auto error = CheckParameters(call)) return error;
    if (auto error = CheckTimestamp(call)) return error;
    // The key is looked up only after format and time pass, so an unknown key with a bad timestamp
    // reports the timestamp.
    auto account = FindAccount(call.Param("AccessKeyId"));
    if (!account) return ApiAnswer::Error(404, "InvalidAccessKeyId.NotFound", "Specified access key is not found.");
    if (auto error = CheckSignature(call, *account)) return error;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The nonce is recorded only after everything else passed, so a rejected request leaves
        // its nonce free for a retry, while a second accepted use is refused.
        if (!mNonces.insert(call.Param("SignatureNonce")).second) {
            return ApiAnswer::Error(400, "SignatureNonceUsed", "Specified signature nonce was used already.");
        }
    }
    // Set only on success, for later steps to read.
    call.accessKeyId = account->accessKeyId;
    return std::nullopt;
}

}  // namespace VodOpenApiEmulator
