/*
 * Signs and sends HTTP requests to the emulator through libcurl and collects the status, headers
 * and body of each reply. Send first adds a Date header if one is wanted, then the security token,
 * then signs. The signature is an HMAC-SHA1 over a canonical string made of the method,
 * Content-MD5, Content-Type, the date, the sorted x-yss- headers, and the resource with its
 * subresource parameters. PresignedUrl signs the same kind of string but puts the result in the
 * query instead. RawExchange writes raw bytes to a socket for requests curl would not send, and
 * ReferenceCrc64 computes a bitwise CRC that tests compare with the server's checksum header.
 */
#include "tests/tools/emulator/RawClient.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

namespace YssEmulatorTest {

namespace {

// Plain ASCII folding, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string text)
{
    for (char &c : text) c = Lower(c);
    return text;
}

bool SameName(const std::string &a, const std::string &b) { return LowerText(a) == LowerText(b); }

// Returns an empty string when the text is blank or all whitespace.
std::string Trim(const std::string &text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The first field that matches by case-insensitive name wins. The pointer refers into fields and
// stays valid only while that container is left unchanged.
const char *FindValue(const Fields &fields, const std::string &name)
{
    for (const auto &field : fields) {
        if (SameName(field.first, name)) return field.second.c_str();
    }
    return nullptr;
}

std::string Base64(const unsigned char *data, size_t length)
{
    // EVP_EncodeBlock writes 4 characters for each 3 bytes or part of them, plus a NUL, and
    // returns the length without that NUL. For a 16-byte MD5 that means 4 * 6 + 1 = 25 bytes
    // reserved, cut to 24.
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(&out[0]), data, static_cast<int>(length));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Gives the raw digest bytes, not hex; the callers below encode them as Base64 or as hex.
std::string Md5Raw(const std::string &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
    return std::string(reinterpret_cast<char *>(digest), length);
}

// Shared by the three curl callbacks: upload and uploaded form the read cursor over the request
// body, and response collects the reply. Fetch never uploads, so it leaves upload null.
struct Transfer {
    const std::string *upload = nullptr;
    size_t uploaded = 0;
    RawResponse *response = nullptr;
};

size_t OnWrite(char *data, size_t size, size_t count, void *user)
{
    // Returning the full size tells curl that all of it was taken; returning less would make curl
    // abort the transfer.
    static_cast<Transfer *>(user)->response->body.append(data, size * count);
    return size * count;
}

size_t OnRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    // Hands curl at most what is left, and 0 once everything is sent, which ends the upload. For a
    // 10-byte body and a 16-byte buffer, the first call gives 10 and the next gives 0.
    size_t n = std::min(size * count, transfer->upload->size() - transfer->uploaded);
    std::memcpy(buffer, transfer->upload->data() + transfer->uploaded, n);
    transfer->uploaded += n;
    return n;
}

size_t OnHeader(char *data, size_t size, size_t count, void *user)
{
    std::string line(data, size * count);
    auto *response = static_cast<Transfer *>(user)->response;
    // Each status line starts a new set of headers, so only the headers of the last response in
    // the transfer are kept. Lines with no colon, such as the blank line that ends the headers,
    // are skipped.
    if (line.compare(0, 5, "HTTP/") == 0) {
        response->headers.clear();
    } else {
        size_t colon = line.find(':');
        if (colon != std::string::npos) response->headers.emplace_back(Trim(line.substr(0, colon)),
                                                                       Trim(line.substr(colon + 1)));
    }
    return size * count;
}

std::string ResourceOf(const std::string &bucket, const std::string &key)
{
    // With no bucket the resource is "/". The key goes in unencoded here, while BuildUrl encodes
    // it for the URL.
    return bucket.empty() ? "/" : "/" + bucket + "/" + key;
}

// Only query names in this list go into the string to sign; any other parameter is still sent but
// stays unsigned.
const char *const kSubresources[] = {
    "acl", "location", "bucketInfo", "stat", "referer", "cors", "website", "restore", "logging", "symlink", "qos",
    "uploadId", "uploads", "partNumber", "response-content-type", "response-content-language", "response-expires",
    "response-cache-control", "response-content-disposition", "response-content-encoding", "append", "position",
    "lifecycle", "delete", "live", "status", "comp", "vod", "startTime", "endTime", "x-yss-process",
    "security-token", "objectMeta", "callback", "callback-var", "tagging", "policy", "requestPayment",
    "x-yss-traffic-limit", "encryption", "qosInfo", "versioning", "versionId", "versions", "x-yss-request-payer",
    "sequential", "inventory", "inventoryId", "continuation-token"};

bool IsSubresource(const std::string &name)
{
    return std::find_if(std::begin(kSubresources), std::end(kSubresources),
                        [&](const char *s) { return name == s; }) != std::end(kSubresources);
}

}  // namespace

std::string RawResponse::Header(const std::string &name) const
{
    const char *value = FindValue(headers, name);
    // A missing header reads as empty; use HasHeader to tell a missing header from an empty one.
    return value ? value : "";
}

bool RawResponse::HasHeader(const std::string &name) const { return FindValue(headers, name) != nullptr; }

// Finds only the first element with that name and only a bare opening tag, so a tag with
// attributes is not matched. The text comes back without unescaping.
std::string RawResponse::XmlElement(const std::string &name) const
{
    std::string open = "<" + name + ">";
    size_t begin = body.find(open);
    if (begin == std::string::npos) return std::string();
    begin += open.size();
    size_t end = body.find("</" + name + ">", begin);
    return end == std::string::npos ? std::string() : body.substr(begin, end - begin);
}

RawClient::RawClient(std::string endpoint, std::string accessKeyId, std::string accessKeySecret,
                     std::string securityToken)
    : mEndpoint(std::move(endpoint)), mAccessKeyId(std::move(accessKeyId)),
      mAccessKeySecret(std::move(accessKeySecret)), mSecurityToken(std::move(securityToken))
{
}

void RawClient::SetCredentials(std::string accessKeyId, std::string accessKeySecret, std::string securityToken)
{
    mAccessKeyId = std::move(accessKeyId);
    mAccessKeySecret = std::move(accessKeySecret);
    mSecurityToken = std::move(securityToken);
}

std::string RawClient::UrlEncode(const std::string &text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Letters, digits and "-_.~" stay as they are, and every other byte becomes %XX in
        // uppercase, '/' included. For example, "id & 1" becomes "id%20%26%201".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string RawClient::HttpDate(int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    static const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // Built by hand with fixed English day and month names, so the locale cannot change the Date
    // header.
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string RawClient::Base64Md5(const std::string &data)
{
    std::string md5 = Md5Raw(data);
    return Base64(reinterpret_cast<const unsigned char *>(md5.data()), md5.size());
}

// Uppercase hex, which is the form the tests expect to see inside ETags.
std::string RawClient::HexMd5Upper(const std::string &data)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : Md5Raw(data)) {
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

std::string RawClient::CanonicalString(const std::string &method, const Fields &headers, const std::string &date,
                                       const std::string &resource, const Params &params)
{
    const char *md5 = FindValue(headers, "Content-MD5");
    const char *type = FindValue(headers, "Content-Type");
    std::string out = method + "\n" + (md5 ? md5 : "") + "\n" + (type ? type : "") + "\n" + date + "\n";
    std::map<std::string, std::string> yss;
    for (const auto &header : headers) {
        std::string name = LowerText(Trim(header.first));
        // x-yss- headers are lowercased and trimmed, and the std::map sorts them by name; when two
        // share a name, the later value replaces the earlier one.
        if (name.compare(0, 6, "x-yss-") == 0) yss[name] = Trim(header.second);
    }
    for (const auto &header : yss) out += header.first + ":" + header.second + "\n";
    out += resource;
    char separator = '?';
    // The first subresource kept gets '?' and the rest get '&'; a parameter with an empty value is
    // written as its bare name.
    for (const auto &param : params) {
        if (!IsSubresource(param.first)) continue;
        out += separator;
        separator = '&';
        out += param.first;
        if (!param.second.empty()) out += "=" + param.second;
    }
    return out;
}

std::string RawClient::Signature(const std::string &secret, const std::string &text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char *>(text.data()), text.size(), digest, &length);
    return Base64(digest, length);
}

// Unlike the string to sign, the URL carries every parameter. Without a bucket the key is ignored
// and the path is just "/".
std::string RawClient::BuildUrl(const std::string &bucket, const std::string &key, const Params &params) const
{
    std::string url = "http://" + mEndpoint + "/";
    if (!bucket.empty()) url += bucket + "/" + UrlEncode(key);
    char separator = '?';
    for (const auto &param : params) {
        url += separator;
        separator = '&';
        url += UrlEncode(param.first);
        if (!param.second.empty()) url += "=" + UrlEncode(param.second);
    }
    return url;
}

std::string RawClient::PresignedUrl(const std::string &method, const std::string &bucket, const std::string &key,
                                    int64_t expires, const Params &params) const
{
    Params query = params;
    // The token is put in before signing, and since security-token is a subresource it becomes
    // part of the signed string.
    if (!mSecurityToken.empty()) query["security-token"] = mSecurityToken;
    // For a presigned URL, the date slot of the string to sign holds the expiry in seconds.
    std::string text = CanonicalString(method, Fields(), std::to_string(expires), ResourceOf(bucket, key), query);
    // Expires, the key id and the signature are added only after signing, so none of them is part
    // of the signed string.
    query["Expires"] = std::to_string(expires);
    query["YSSAccessKeyId"] = mAccessKeyId;
    query["Signature"] = Signature(mAccessKeySecret, text);
    return BuildUrl(bucket, key, query);
}

// The request is taken by value, so the headers added here never reach the caller's copy.
RawResponse RawClient::Send(RawRequest request) const
{
    if (request.addDate && !FindValue(request.headers, "Date")) {
        request.headers.emplace_back("Date", HttpDate(static_cast<int64_t>(std::time(nullptr)) +
                                                      request.dateOffsetSeconds));
    }
    // Date and token headers go in before the string to sign is built, so both are covered by the
    // signature. A stringToSignOverride lets a test sign any text it likes.
    if (request.sign) {
        if (!mSecurityToken.empty()) request.headers.emplace_back("x-yss-security-token", mSecurityToken);
        const char *date = FindValue(request.headers, "Date");
        std::string text = request.stringToSignOverride.empty()
                               ? CanonicalString(request.method, request.headers, date ? date : "",
                                                 ResourceOf(request.bucket, request.key), request.params)
                               : request.stringToSignOverride;
        request.headers.emplace_back("Authorization", "YSS " + mAccessKeyId + ":" + Signature(mAccessKeySecret, text));
    }

    RawResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_slist *list = nullptr;
    for (const auto &header : request.headers) {
        // In curl's syntax, "Name;" sends a header with an empty value, while "Name:" would remove
        // that header.
        std::string line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
        list = curl_slist_append(list, line.c_str());
    }
    // Stops curl from adding an Expect: 100-continue header to uploads.
    list = curl_slist_append(list, "Expect:");
    // Removes the Content-Type curl would otherwise add on its own, such as its default for POST,
    // so what is sent matches the empty type that was signed.
    if (!FindValue(request.headers, "Content-Type")) list = curl_slist_append(list, "Content-Type:");
    Transfer transfer{&request.body, 0, &response};
    std::string url = BuildUrl(request.bucket, request.key, request.params);
    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    // Keeps curl from using signals for timeouts, which lets requests run on several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    if (request.method == "PUT") {
        // Uploading with a known size makes curl send a Content-Length equal to the body.
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, OnRead);
        curl_easy_setopt(h, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method == "POST") {
        // curl does not copy the POST data here, so the body has to live until curl_easy_perform
        // returns; request outlives the call, so it does.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
        // Methods such as DELETE go out under their own name through the custom request option.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    response.curlCode = curl_easy_perform(h);
    // The status stays 0 when no response arrived; curlCode then says why.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    curl_slist_free_all(list);
    return response;
}

RawResponse RawClient::Get(const std::string &bucket, const std::string &key, const Fields &headers) const
{
    RawRequest request;
    request.bucket = bucket;
    request.key = key;
    request.headers = headers;
    return Send(request);
}

RawResponse RawClient::Put(const std::string &bucket, const std::string &key, const std::string &body,
                           const Fields &headers) const
{
    RawRequest request;
    request.method = "PUT";
    request.bucket = bucket;
    request.key = key;
    request.headers = headers;
    request.body = body;
    return Send(request);
}

// Sends no signature, no extra headers and no body, with a fixed 30 s timeout, which suits
// presigned URLs. Any method other than HEAD goes out as GET.
RawResponse RawClient::Fetch(const std::string &url, const std::string &method) const
{
    RawResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    Transfer transfer{nullptr, 0, &response};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &transfer);
    if (method == "HEAD") curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    response.curlCode = curl_easy_perform(curl.get());
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

// Sends the bytes exactly as given over loopback and returns everything the server sends back. The
// loop ends when the server closes the connection or when nothing arrives for 10 s; if connect
// fails, the result is empty.
std::string RawExchange(int port, const std::string &bytes, bool endAfterSending)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    std::string received;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Half-closing the write side lets the server see end of input while the reply can still
        // be read.
        if (endAfterSending) ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0) received.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return received;
}

uint64_t ReferenceCrc64(const std::string &data)
{
    // Bitwise CRC-64, least significant bit first, starting from all ones and inverted at the end;
    // it does one byte at a time with no table.
    uint64_t crc = ~0ULL;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xC96C5795D7870F42ULL : crc >> 1;
    }
    return ~crc;
}

}  // namespace YssEmulatorTest
