#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace YssEmulatorTest {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Params = std::map<std::string, std::string>;

struct RawResponse {
    CURLcode curlCode = CURLE_OK;
    long status = 0;
    Fields headers;
    std::string body;

    std::string Header(const std::string &name) const;
    bool HasHeader(const std::string &name) const;
    // Text of the first element of that name in the body, or "".
    std::string XmlElement(const std::string &name) const;
};

struct RawRequest {
    std::string method = "GET";
    std::string bucket;
    std::string key;
    Params params;
    Fields headers;
    std::string body;
    bool sign = true;
    bool addDate = true;
    int64_t dateOffsetSeconds = 0;
    // Canonical string to sign instead of the one built from the request.
    std::string stringToSignOverride;
    long timeoutSeconds = 30;
};

// A deliberately plain HTTP client for the emulator's own tests: libcurl for the
// exchange, its own canonical string and OpenSSL HMAC-SHA1 for the signature.
class RawClient {
public:
    RawClient(std::string endpoint, std::string accessKeyId, std::string accessKeySecret,
              std::string securityToken = std::string());

    RawResponse Send(RawRequest request) const;
    RawResponse Get(const std::string &bucket, const std::string &key, const Fields &headers = Fields()) const;
    RawResponse Put(const std::string &bucket, const std::string &key, const std::string &body,
                    const Fields &headers = Fields()) const;
    RawResponse Fetch(const std::string &url, const std::string &method = "GET") const;

    // "http://host/bucket/key?..." signed in the query.
    std::string PresignedUrl(const std::string &method, const std::string &bucket, const std::string &key,
                             int64_t expires, const Params &params = Params()) const;

    static std::string CanonicalString(const std::string &method, const Fields &headers, const std::string &date,
                                       const std::string &resource, const Params &params);
    static std::string Signature(const std::string &secret, const std::string &text);
    static std::string UrlEncode(const std::string &text);
    static std::string HttpDate(int64_t seconds);
    static std::string Base64Md5(const std::string &data);
    static std::string HexMd5Upper(const std::string &data);

    const std::string &Endpoint() const { return mEndpoint; }
    void SetCredentials(std::string accessKeyId, std::string accessKeySecret, std::string securityToken);

private:
    std::string BuildUrl(const std::string &bucket, const std::string &key, const Params &params) const;

    std::string mEndpoint;
    std::string mAccessKeyId;
    std::string mAccessKeySecret;
    std::string mSecurityToken;
};

// Sends bytes on a fresh connection and returns all that comes back until the server closes it;
// with endAfterSending the client then shuts its sending side, so a promised body is cut short.
std::string RawExchange(int port, const std::string &bytes, bool endAfterSending = false);

// Reference CRC-64/XZ, bit by bit.
uint64_t ReferenceCrc64(const std::string &data);

}  // namespace YssEmulatorTest
