// Shared by the upload benchmarks: where their data lives, and plain signed
// libcurl exchanges with the emulator (the baseline the client is measured against).
#pragma once

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace BenchSupport {

// $TMPDIR, else /tmp: for data too large to hold in memory.
inline std::string DiskDirectory()
{
    // An empty TMPDIR counts as unset, so a blank variable still gives /tmp.
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// $KUV_BENCH_DIR, else memory (/dev/shm), else the temporary folder: every
// upload benchmark keeps its files and the emulator's data there, so that their
// figures compare.
inline std::string FastDirectory()
{
    // Any set value wins, even an empty one, and it is not tested for write access.
    if (const char* dir = std::getenv("KUV_BENCH_DIR")) {
        return dir;
    }
    // access checks that /dev/shm exists and is writable; if either fails the disk folder is used.
    return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : DiskDirectory();
}

// The current UTC time in the HTTP date form; the same string must go both into the Date header
// and into the string to sign. gmtime_r keeps threads that sign at once from sharing one result
// buffer.
inline std::string HttpDate()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

// What a request sends: bytes in memory, or a range of an open file.
struct BodySource {
    // When data is set the bytes come from memory and fd and offset are ignored; otherwise they
    // are read from fd starting at offset.
    const char* data = nullptr;
    int fd = -1;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    // Bytes already handed to libcurl; it must start at zero, so a BodySource serves one exchange
    // only.
    std::uint64_t sent = 0;
};

// libcurl's read callback: hands over at most size*count bytes of what remains. For a 100-byte
// body and a 64-byte buffer it returns 64, then 36, then 0, which ends the upload. pread leaves
// the descriptor's file position alone; a short read aborts the transfer.
inline std::size_t ReadBody(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto* body = static_cast<BodySource*>(user);
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size * count, body->size - body->sent));
    if (body->data != nullptr) {
        std::memcpy(buffer, body->data + body->sent, n);
    } else if (::pread(body->fd, buffer, n, static_cast<off_t>(body->offset + body->sent)) != static_cast<ssize_t>(n)) {
        return CURL_READFUNC_ABORT;
    }
    body->sent += n;
    return n;
}

inline std::size_t KeepText(char* data, std::size_t size, std::size_t count, void* user)
{
    // Returning the full count tells libcurl every byte was taken; any smaller number would make
    // the transfer fail.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One exchange on a kept-alive handle, signed with the emulator's scheme.
class SignedCurl {
public:
    // One easy handle per object, reused for every exchange so the connection stays open; it is
    // freed in the destructor, hence copying is deleted.
    SignedCurl(std::string endpoint, std::string keyId, std::string secret)
        : mCurl(curl_easy_init()), mEndpoint(std::move(endpoint)), mKeyId(std::move(keyId)), mSecret(std::move(secret))
    {
    }
    ~SignedCurl() { curl_easy_cleanup(mCurl); }
    SignedCurl(const SignedCurl&) = delete;
    SignedCurl& operator=(const SignedCurl&) = delete;

    // The response body (" " when empty), or "" on failure; the response's ETag in etag.
    // A range ("first-last") asks for those bytes only.
    std::string Exchange(const std::string& method, const std::string& pathAndQuery, BodySource* body,
                         std::string* etag = nullptr, const char* range = nullptr)
    {
        const std::string date = HttpDate();
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, ("Date: " + date).c_str());
        // The string to sign is the method, two empty lines, the date, and the path with its
        // query.
        headers = curl_slist_append(headers, Authorization(method + "\n\n\n" + date + "\n" + pathAndQuery).c_str());
        // An empty value makes libcurl drop that header instead of sending its own, so uploads do
        // not wait for a 100 reply and no content type is sent.
        headers = curl_slist_append(headers, "Expect:");
        headers = curl_slist_append(headers, "Content-Type:");
        const std::string url = "http://" + mEndpoint + pathAndQuery;
        std::string response;
        std::string head;
        // Clears the previous exchange's options (range, upload, custom method) while keeping the
        // open connection.
        curl_easy_reset(mCurl);
        curl_easy_setopt(mCurl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(mCurl, CURLOPT_HTTPHEADER, headers);
        // Keeps libcurl from using signals, needed when several threads each run their own handle.
        curl_easy_setopt(mCurl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(mCurl, CURLOPT_WRITEFUNCTION, KeepText);
        curl_easy_setopt(mCurl, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(mCurl, CURLOPT_HEADERFUNCTION, KeepText);
        curl_easy_setopt(mCurl, CURLOPT_HEADERDATA, &head);
        if (range != nullptr) {
            curl_easy_setopt(mCurl, CURLOPT_RANGE, range);
        }
        // CURLOPT_UPLOAD makes libcurl send PUT; for POST the custom method below renames the
        // verb. A null body sends a zero length.
        if (method == "PUT" || method == "POST") {
            curl_easy_setopt(mCurl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(mCurl, CURLOPT_READFUNCTION, ReadBody);
            curl_easy_setopt(mCurl, CURLOPT_READDATA, body);
            curl_easy_setopt(mCurl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body ? body->size : 0));
        }
        if (method != "PUT") {
            curl_easy_setopt(mCurl, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        const CURLcode rc = curl_easy_perform(mCurl);
        long status = 0;
        curl_easy_getinfo(mCurl, CURLINFO_RESPONSE_CODE, &status);
        // The header list must outlive curl_easy_perform, so it is freed only after it.
        curl_slist_free_all(headers);
        if (etag != nullptr) {
            *etag = HeaderValue(head, "ETag");
        }
        // Any 2xx status counts, including 206 for a range. An empty body becomes " " so callers
        // can test empty() alone for failure.
        return rc == CURLE_OK && status / 100 == 2 ? (response.empty() ? " " : response) : std::string();
    }

    // Text between the first opening and the first closing tag of name. For
    // "<UploadId>abc</UploadId>": begin 0, start 0+8+2 = 10, length 13-0-8-2 = 3, giving "abc".
    // Tags with attributes are not found.
    static std::string XmlElement(const std::string& xml, const std::string& name)
    {
        const std::size_t begin = xml.find("<" + name + ">");
        const std::size_t end = xml.find("</" + name + ">");
        return begin == std::string::npos || end == std::string::npos
                   ? std::string()
                   : xml.substr(begin + name.size() + 2, end - begin - name.size() - 2);
    }

private:
    // HMAC-SHA1 of the string to sign with the secret, then base64: 20 digest bytes become 28
    // characters, well inside the 64-byte buffer.
    std::string Authorization(const std::string& stringToSign) const
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha1(), mSecret.data(), static_cast<int>(mSecret.size()),
             reinterpret_cast<const unsigned char*>(stringToSign.data()), stringToSign.size(), digest, &length);
        unsigned char text[64];
        const int n = EVP_EncodeBlock(text, digest, static_cast<int>(length));
        return "Authorization: YSS " + mKeyId + ":" + std::string(reinterpret_cast<char*>(text), n);
    }

    static std::string HeaderValue(const std::string& head, const std::string& name)
    {
        // Case-sensitive search for the first "Name: " in the raw header text; the value runs to
        // the next CRLF, quotes included.
        const std::size_t at = head.find(name + ": ");
        if (at == std::string::npos) {
            return std::string();
        }
        const std::size_t begin = at + name.size() + 2;
        return head.substr(begin, head.find("\r\n", begin) - begin);
    }

    CURL* mCurl;
    std::string mEndpoint;
    std::string mKeyId;
    std::string mSecret;
};

} // namespace BenchSupport
