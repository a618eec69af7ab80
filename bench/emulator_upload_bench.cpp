// Upload throughput of the emulator itself: 256 MiB in 1 MiB signed part uploads
// over one kept-alive libcurl connection, so later client benchmarks on the same
// work can tell the emulator's share apart.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "tools/emulator/Emulator.h"

namespace {

constexpr size_t kPartSize = 1 << 20;
constexpr int kParts = 256;
const char kKeyId[] = "bench-id";
const char kSecret[] = "bench-secret";
const char kBucket[] = "bench";

std::string HttpDate()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    static const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string Authorization(const std::string &stringToSign)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), kSecret, static_cast<int>(std::strlen(kSecret)),
         reinterpret_cast<const unsigned char *>(stringToSign.data()), stringToSign.size(), digest, &length);
    unsigned char text[64];
    int n = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return std::string("Authorization: YSS ") + kKeyId + ":" + std::string(reinterpret_cast<char *>(text), n);
}

struct Body {
    const std::string *data;
    size_t offset;
};

size_t ReadBody(char *buffer, size_t size, size_t count, void *user)
{
    auto *body = static_cast<Body *>(user);
    size_t n = std::min(size * count, body->data->size() - body->offset);
    std::memcpy(buffer, body->data->data() + body->offset, n);
    body->offset += n;
    return n;
}

size_t KeepBody(char *data, size_t size, size_t count, void *user)
{
    static_cast<std::string *>(user)->append(data, size * count);
    return size * count;
}

// One signed exchange on the shared handle; the response body, or "" on failure.
std::string Exchange(CURL *curl, const std::string &method, const std::string &endpoint, const std::string &path,
                     const std::string &resource, const std::string *upload)
{
    std::string date = HttpDate();
    curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, ("Date: " + date).c_str());
    headers = curl_slist_append(headers, Authorization(method + "\n\n\n" + date + "\n" + resource).c_str());
    headers = curl_slist_append(headers, "Expect:");
    headers = curl_slist_append(headers, "Content-Type:");
    std::string url = "http://" + endpoint + path;
    std::string response;
    Body body{upload, 0};
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    if (method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadBody);
        curl_easy_setopt(curl, CURLOPT_READDATA, &body);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload->size()));
    } else if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    return rc == CURLE_OK && status / 100 == 2 ? (response.empty() ? " " : response) : std::string();
}

std::string UploadIdOf(const std::string &xml)
{
    size_t begin = xml.find("<UploadId>");
    size_t end = xml.find("</UploadId>");
    return begin == std::string::npos || end == std::string::npos ? std::string() : xml.substr(begin + 10, end - begin - 10);
}

void BM_EmulatorUpload256MiB(benchmark::State &state)
{
    YssEmulator::EmulatorOptions options;
    options.credentials.push_back(YssEmulator::Credential{kKeyId, kSecret, ""});
    options.buckets.push_back(kBucket);
    YssEmulator::Emulator emulator(options);
    if (!emulator.Start()) {
        state.SkipWithError(emulator.LastError().c_str());
        return;
    }
    std::string part(kPartSize, '\0');
    for (size_t i = 0; i < part.size(); ++i) part[i] = static_cast<char>(i * 131 + 7);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::string endpoint = emulator.Endpoint();
    const std::string object = std::string("/") + kBucket + "/big";

    for (auto _ : state) {
        std::string uploadId = UploadIdOf(Exchange(curl.get(), "POST", endpoint, object + "?uploads", object + "?uploads", nullptr));
        if (uploadId.empty()) {
            state.SkipWithError("initiate failed");
            break;
        }
        for (int n = 1; n <= kParts; ++n) {
            std::string query = "?partNumber=" + std::to_string(n) + "&uploadId=" + uploadId;
            if (Exchange(curl.get(), "PUT", endpoint, object + query, object + query, &part).empty()) {
                state.SkipWithError("part upload failed");
                return;
            }
        }
        state.PauseTiming();
        std::string abort = "?uploadId=" + uploadId;
        Exchange(curl.get(), "DELETE", endpoint, object + abort, object + abort, nullptr);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kParts * static_cast<int64_t>(kPartSize));
}

BENCHMARK(BM_EmulatorUpload256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
