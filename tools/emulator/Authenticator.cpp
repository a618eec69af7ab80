/*
 * Decides whether a request is anonymous, signed in its Authorization header, or presigned in its
 * query string. Both signed forms go through CheckKey, which looks up the access key and security
 * token under the mutex, and then CheckSignature, which rebuilds the canonical string and compares
 * its Base64 HMAC-SHA1 with the one supplied. Every failure becomes an AuthResult carrying an HTTP
 * status, an error code, a message and extra fields for the error document; success records the
 * key and token.
 */
#include "tools/emulator/Authenticator.h"

#include "tools/emulator/CanonicalString.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// ok stays false from AuthResult's default, so a refusal needs only status, code, message and
// extra fields.
AuthResult Refuse(int status, const std::string &code, const std::string &message, FieldList extra = FieldList())
{
    AuthResult result;
    result.status = status;
    result.code = code;
    result.message = message;
    result.extra = std::move(extra);
    return result;
}

// A request without a bucket signs "/"; otherwise it signs "/bucket/key", so a bucket request with
// an empty key signs "/bucket/".
std::string ResourceOf(const IncomingRequest &request)
{
    if (request.bucket.empty()) return "/";
    return "/" + request.bucket + "/" + request.key;
}

}  // namespace

void Authenticator::AddCredentials(const Credential &credential)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCredentials[credential.accessKeyId] = credential;
}

void Authenticator::RemoveCredentials(const std::string &accessKeyId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCredentials.erase(accessKeyId);
}

void Authenticator::ExpireToken(const std::string &securityToken)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Expiry is never undone: the token stays refused even if a credential carrying it is added
    // again.
    mExpiredTokens.insert(securityToken);
}

AuthResult Authenticator::Verify(const IncomingRequest &request, int64_t now) const
{
    // The header form wins when both are present; any one presign parameter sends the request to
    // VerifyPresigned, which then demands all three.
    if (request.HasHeader("Authorization")) return VerifyHeader(request, now);
    if (request.HasParam("Signature") || request.HasParam("YSSAccessKeyId") || request.HasParam("Expires")) {
        return VerifyPresigned(request, now);
    }
    AuthResult result;
    result.ok = true;
    result.anonymous = true;
    return result;
}

bool Authenticator::CheckKey(const std::string &accessKeyId, const std::string &token, Credential &credential,
                             AuthResult &result) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mCredentials.find(accessKeyId);
    if (it == mCredentials.end()) {
        result = Refuse(403, "InvalidAccessKeyId", "The YSS Access Key Id you provided does not exist in our records.",
                        {{"YSSAccessKeyId", accessKeyId}});
        return false;
    }
    credential = it->second;
    // A key without a token accepts only tokenless requests; a key with one requires that exact
    // token, and only a matching token is then looked up in the expired set.
    if (credential.securityToken.empty() && token.empty()) return true;
    if (token != credential.securityToken) {
        result = Refuse(403, "InvalidSecurityToken.MismatchWithAccessKey",
                        "The security token you provided does not match your access key.");
        return false;
    }
    if (mExpiredTokens.count(token) != 0) {
        result = Refuse(403, "SecurityTokenExpired", "The security token you provided has expired.");
        return false;
    }
    return true;
}

bool Authenticator::CheckSignature(const IncomingRequest &request, const Credential &credential,
                                   const std::string &date, const std::string &provided, AuthResult &result)
{
    // date is the Date header for header requests and the Expires value for presigned ones, so
    // both forms share one canonical layout.
    std::string stringToSign =
        BuildCanonicalString(request.method, request.headers, date, ResourceOf(request), request.url.params);
    std::string expected = Base64Encode(HmacSha1(credential.accessKeySecret, stringToSign));
    if (expected == provided) return true;
    result = Refuse(403, "SignatureDoesNotMatch",
                    "The request signature we calculated does not match the signature you provided. "
                    "Check your key and signing method.",
                    {{"YSSAccessKeyId", credential.accessKeyId},
                     {"SignatureProvided", provided},
                     {"StringToSign", stringToSign}});
    return false;
}

AuthResult Authenticator::VerifyHeader(const IncomingRequest &request, int64_t now) const
{
    std::string authorization = request.Header("Authorization");
    size_t colon = authorization.find(':');
    // Needs "YSS ", a non-empty id before the first colon and a non-empty signature after it: "YSS
    // ak:sig" gives id "ak" and signature "sig", while "YSS :sig" (colon at 4) and "YSS ak:" get
    // 400.
    if (!StartsWith(authorization, "YSS ") || colon == std::string::npos || colon <= 4 ||
        colon + 1 == authorization.size()) {
        return Refuse(400, "InvalidArgument", "Authorization header is invalid.",
                      {{"Authorization", authorization}});
    }
    std::string accessKeyId = authorization.substr(4, colon - 4);
    std::string signature = authorization.substr(colon + 1);
    std::string token = request.Header("x-yss-security-token");
    AuthResult result;
    Credential credential;
    if (!CheckKey(accessKeyId, token, credential, result)) return result;

    // x-yss-date, when present, overrides Date for the skew check only.
    std::string date = request.HasHeader("x-yss-date") ? request.Header("x-yss-date") : request.Header("Date");
    int64_t requestTime = 0;
    if (!ParseHttpDate(date, requestTime)) {
        return Refuse(403, "AccessDenied", "YSS authentication requires a valid Date.");
    }
    // Both bounds are inclusive: a request exactly 900 seconds either side of now passes.
    if (requestTime > now + kMaxSkewSeconds || requestTime < now - kMaxSkewSeconds) {
        return Refuse(403, "RequestTimeTooSkewed",
                      "The difference between the request time and the current time is too large.",
                      {{"RequestTime", date},
                       {"ServerTime", FormatIso8601(now)},
                       {"MaxAllowedSkewMilliseconds", std::to_string(kMaxSkewSeconds * 1000)}});
    }
    // The signature is always computed over the Date header, even when x-yss-date was used for the
    // skew check above.
    if (!CheckSignature(request, credential, request.Header("Date"), signature, result)) return result;
    result.ok = true;
    result.accessKeyId = accessKeyId;
    result.securityToken = token;
    return result;
}

AuthResult Authenticator::VerifyPresigned(const IncomingRequest &request, int64_t now) const
{
    if (!request.HasParam("Signature") || !request.HasParam("YSSAccessKeyId") || !request.HasParam("Expires")) {
        return Refuse(403, "AccessDenied",
                      "Query-string authentication requires the Signature, Expires and YSSAccessKeyId parameters.");
    }
    std::string expires = request.Param("Expires");
    uint64_t expiry = 0;
    if (!ParseUint64(expires, expiry)) {
        return Refuse(403, "AccessDenied", "Invalid argument: Expires.", {{"Expires", expires}});
    }
    // An expiry equal to now is still accepted; only a time strictly before now is refused.
    if (static_cast<int64_t>(expiry) < now) {
        return Refuse(403, "AccessDenied", "Request has expired.",
                      {{"Expires", FormatIso8601(static_cast<int64_t>(expiry))}, {"ServerTime", FormatIso8601(now)}});
    }
    std::string accessKeyId = request.Param("YSSAccessKeyId");
    // Presigned requests carry the token in the security-token parameter instead of a header.
    std::string token = request.Param("security-token");
    AuthResult result;
    Credential credential;
    if (!CheckKey(accessKeyId, token, credential, result)) return result;
    if (!CheckSignature(request, credential, expires, request.Param("Signature"), result)) return result;
    result.ok = true;
    result.accessKeyId = accessKeyId;
    result.securityToken = token;
    return result;
}

}  // namespace YssEmulator
