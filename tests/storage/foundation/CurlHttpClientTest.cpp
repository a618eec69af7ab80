#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "storage/foundation/ClientOptions.h"
#include "storage/foundation/Crc64.h"
#include "storage/foundation/CurlHttpClient.h"
#include "storage/foundation/HttpRequest.h"
#include "storage/foundation/HttpResponse.h"
#include "storage/foundation/SdkLog.h"
#include "storage/foundation/TransferRateLimiter.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/Gate.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LoopbackSocket.h"

using namespace QuendalCloud::YSS;
using KuvTest::CannedHttpServer;
using KuvTest::Gate;
using KuvTest::LocalHttpServer;

namespace {

constexpr auto kPatience = std::chrono::seconds(10);
constexpr std::size_t kDownloadSize = 1 << 20;

std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    return text;
}

std::uint64_t Crc(const std::string& data)
{
    return ComputeCrc64(0, data.data(), data.size());
}

std::string StartOfMessage(CURLcode code)
{
    return std::string(curl_easy_strerror(code)) + ".";
}

// Records every progress call of one exchange.
struct ProgressLog
{
    std::size_t steps = 0;
    std::size_t bytes = 0;
    std::int64_t lastTransferred = 0;
    std::int64_t lastTotal = 0;

    ProgressFunction handler()
    {
        return [this](std::size_t step, std::int64_t transferred, std::int64_t total, void* user) {
            EXPECT_EQ(user, this);
            ++steps;
            bytes += step;
            lastTransferred = transferred;
            lastTotal = total;
        };
    }
};

class CountingRateLimiter : public TransferRateLimiter
{
public:
    explicit CountingRateLimiter(int rate) : mRate(rate) {}
    void setRate(int rate) override { mRate = rate; }
    int rate() const override
    {
        ++mCalls;
        return mRate;
    }
    int calls() const { return mCalls; }

private:
    std::atomic<int> mRate;
    mutable std::atomic<int> mCalls{0};
};

class CurlHttpClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CurlGlobalInit(); }

    void SetUp() override
    {
        mDownload = Pattern(kDownloadSize);
        auto& server = mServer.server();
        server.Get("/echo-headers", [this](const httplib::Request& request, httplib::Response& response) {
            ++mHits;
            std::string lines;
            for (const auto& header : request.headers) {
                lines += header.first + ": " + header.second + "\n";
            }
            response.set_header("X-Reply", "ok");
            response.set_content(lines, "text/plain");
        });
        const auto upload = [this](const httplib::Request& request, httplib::Response& response) {
            ++mHits;
            response.set_header("X-Received-Length", std::to_string(request.body.size()));
            response.set_header("X-Received-Crc", std::to_string(Crc(request.body)));
            response.set_header("X-Received-Method", request.method);
            response.set_header("X-Received-Chunked", request.has_header("Transfer-Encoding") ? "yes" : "no");
            response.set_header("X-Received-Content-Type", request.get_header_value("Content-Type"));
            std::lock_guard<std::mutex> lock(mMutex);
            mReceivedBody = request.body;
        };
        server.Put("/upload", upload);
        server.Post("/upload", upload);
        // An upload answered with a document of a quarter MiB.
        server.Put("/answered-upload", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(256 * 1024, 'x'), "application/xml");
        });
        server.Put("/slow-upload", [this](const httplib::Request&, httplib::Response& response,
                                          const httplib::ContentReader& reader) {
            // Reads slowly so that the client's send buffer fills and it stays busy.
            reader([this](const char*, std::size_t) { return !mGate.waitFor(std::chrono::milliseconds(2)); });
            response.status = 200;
        });
        server.Get("/download", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(mDownload, "application/octet-stream");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
        server.Get("/peer", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::to_string(request.remote_port), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("<Error><Code>NoSuchKey</Code></Error>", "application/xml");
        });
        server.Delete("/object", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mMutex);
            mDeleteMethod = request.method;
            response.status = 204;
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            mGate.waitFor(kPatience);
            response.set_content("late", "text/plain");
        });
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                    const std::string piece(1024, 'x');
                    if (mGate.waitFor(std::chrono::milliseconds(5)) || !sink.write(piece.data(), piece.size())) {
                        return false;
                    }
                    return true;
                });
        });
        server.Get("/together", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mMutex);
            ++mArrived;
            mArrival.notify_all();
            mArrival.wait_for(lock, kPatience, [this] { return mArrived >= mExpected; });
            response.set_content("together", "text/plain");
        });
        mServer.start();
    }

    void TearDown() override
    {
        mGate.open();
        mServer.stop();
        SetSdkLogCallback(nullptr);
        SetSdkLogLevel(0);
    }

    std::shared_ptr<HttpRequest> Request(HttpMethod method, const std::string& url) const
    {
        auto request = std::make_shared<HttpRequest>(method);
        request->setUrl(Url(url));
        request->setResponseStreamCreator([] { return std::make_shared<std::stringstream>(); });
        return request;
    }

    std::shared_ptr<HttpRequest> Request(HttpMethod method, const char* path) const
    {
        return Request(method, mServer.url(path));
    }

    static std::string Body(const HttpResponse& response)
    {
        std::ostringstream text;
        text << response.body()->rdbuf();
        return text.str();
    }

    LocalHttpServer mServer;
    Gate mGate;
    std::string mDownload;
    std::atomic<int> mHits{0};
    std::mutex mMutex;
    std::condition_variable mArrival;
    int mArrived = 0;
    int mExpected = 0;
    std::string mReceivedBody;
    std::string mDeleteMethod;
};

TEST_F(CurlHttpClientTest, SendsHeadersWithValuesAndReadsResponseHeaders)
{
    ClientOptions options;
    CurlHttpClient client(options);
    auto request = Request(HttpMethod::Get, "/echo-headers");
    request->setHeader("X-Plain", "1");
    request->setHeader("X-Empty", "");
    request->setHeader("x-lower", "v w");

    const auto response = client.makeRequest(request);
    ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
    EXPECT_EQ(response->statusMsg(), "");
    EXPECT_EQ(response->request(), request);
    EXPECT_EQ(response->header("x-reply"), "ok");
    EXPECT_EQ(response->header("Content-Type"), "text/plain");

    const std::string sent = Body(*response);
    EXPECT_NE(sent.find("X-Plain: 1\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("x-lower: v w\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("User-Agent: " + options.userAgent + "\n"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("X-Empty"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Expect"), std::string::npos) << sent;
}

TEST_F(CurlHttpClientTest, ParsesEveryFormOfHeaderLine)
{
    CannedHttpServer canned("HTTP/1.1 200 Fine: really\r\n"
                            "X-Tight:value\r\n"
                            "X-Spaced:   padded  \r\n"
                            "X-Tab:\ttabbed\r\n"
                            "X-Empty:\r\n"
                            "X-Blank: \r\n"
                            "X-Colon: a:b\r\n"
                            "X-Lf: bare\n"
                            "Content-Length: 2\r\n"
                            "\r\n"
                            "ok");
    CurlHttpClient client{ClientOptions()};
    const auto response = client.makeRequest(Request(HttpMethod::Get, canned.url("/h")));
    ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"X-Tight", "value"}, {"X-Spaced", "padded"}, {"X-Tab", "tabbed"}, {"X-Empty", ""},
        {"X-Blank", ""},      {"X-Colon", "a:b"},     {"X-Lf", "bare"},    {"Content-Length", "2"},
    };
    for (const auto& header : expected) {
        EXPECT_TRUE(response->hasHeader(header.first)) << header.first;
        EXPECT_EQ(response->header(header.first), header.second) << header.first;
    }
    EXPECT_FALSE(response->hasHeader("HTTP/1.1 200 Fine"));
    EXPECT_EQ(Body(*response), "ok");
}

struct UploadCase
{
    HttpMethod method;
    std::size_t size;
    std::size_t start;
};

TEST_F(CurlHttpClientTest, UploadsBodyWithProgressAndCrc)
{
    const std::vector<UploadCase> cases = {
        {HttpMethod::Put, 300000, 0},
        {HttpMethod::Put, 70000, 7},
        {HttpMethod::Post, 5000, 0},
        {HttpMethod::Put, 0, 0},
    };
    CurlHttpClient client{ClientOptions()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string data = Pattern(c.size);
        const std::string sent = data.substr(c.start);
        auto body = std::make_shared<std::stringstream>(data);
        body->seekg(static_cast<std::streamoff>(c.start));
        auto request = Request(c.method, "/upload");
        request->setBody(body);
        request->setHeader("Content-Length", std::to_string(sent.size()));
        request->setCheckCrc64(true);
        ProgressLog progress;
        request->setTransferProgress(progress.handler(), &progress);

        const auto response = client.makeRequest(request);
        ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
        EXPECT_EQ(response->header("X-Received-Method"), HttpMethodToString(c.method));
        // A declared length goes out as the only framing, never with chunking.
        EXPECT_EQ(response->header("X-Received-Chunked"), "no");
        EXPECT_EQ(response->header("X-Received-Length"), std::to_string(sent.size()));
        EXPECT_EQ(response->header("X-Received-Crc"), std::to_string(Crc(sent)));
        EXPECT_EQ(request->crc64Result(), Crc(sent));
        EXPECT_EQ(request->transferredBytes(), static_cast<std::int64_t>(sent.size()));
        EXPECT_EQ(progress.bytes, sent.size());
        EXPECT_EQ(body->tellg(), static_cast<std::streamoff>(c.start));
    }
}

TEST_F(CurlHttpClientTest, UploadProgressCountsOnlyTheSentBodyAgainstItsLength)
{
    CurlHttpClient client{ClientOptions()};
    const std::string data = Pattern(300 * 1024);
    auto request = Request(HttpMethod::Put, "/answered-upload");
    request->setBody(std::make_shared<std::stringstream>(data));
    request->setHeader("Content-Length", std::to_string(data.size()));
    ProgressLog progress;
    request->setTransferProgress(progress.handler(), &progress);

    const auto response = client.makeRequest(request);
    ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
    EXPECT_EQ(Body(*response).size(), 256u * 1024);
    const auto sent = static_cast<std::int64_t>(data.size());
    EXPECT_EQ(progress.bytes, data.size());
    EXPECT_EQ(progress.lastTransferred, sent);
    EXPECT_EQ(progress.lastTotal, sent);
    EXPECT_EQ(request->transferredBytes(), sent);
}

TEST_F(CurlHttpClientTest, UploadReadsNoMoreThanTheDeclaredLength)
{
    CurlHttpClient client{ClientOptions()};
    auto request = Request(HttpMethod::Put, "/upload");
    request->setBody(std::make_shared<std::stringstream>("0123456789abcdefghij"));
    request->setHeader("Content-Length", "5");
    const auto response = client.makeRequest(request);
    ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
    std::lock_guard<std::mutex> lock(mMutex);
    EXPECT_EQ(mReceivedBody, "01234");
}

struct ShortBodyCase
{
    HttpMethod method;
    std::size_t declared;
    std::size_t available;
};

// A body that ends before its declared length (a file cut under an upload)
// would leave the server waiting for the rest until it gives up.
TEST_F(CurlHttpClientTest, BodyEndingBeforeItsDeclaredLengthEndsTheExchangeAtOnce)
{
    const std::vector<ShortBodyCase> cases = {
        {HttpMethod::Put, 10, 5},
        {HttpMethod::Put, 10, 0},
        {HttpMethod::Post, 300000, 200000},
    };
    CurlHttpClient client{ClientOptions()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        auto body = std::make_shared<std::stringstream>(Pattern(c.available));
        auto request = Request(c.method, "/upload");
        request->setBody(body);
        request->setHeader("Content-Length", std::to_string(c.declared));

        const auto response = client.makeRequest(request);
        EXPECT_EQ(response->statusCode(), 200000 + CURLE_READ_ERROR);
        EXPECT_EQ(response->statusMsg(), StartOfMessage(CURLE_READ_ERROR) + "Request body ended after " +
                                             std::to_string(c.available) + " of " + std::to_string(c.declared) +
                                             " bytes.");
        EXPECT_EQ(body->tellg(), std::streampos(0));
    }
    EXPECT_EQ(mHits, 0);
    EXPECT_EQ(client.makeRequest(Request(HttpMethod::Get, "/empty"))->statusCode(), 200);
}

TEST_F(CurlHttpClientTest, BodilessPutAndPostSendZeroLengthNotChunks)
{
    CurlHttpClient client{ClientOptions()};
    for (const auto method : {HttpMethod::Put, HttpMethod::Post}) {
        SCOPED_TRACE(HttpMethodToString(method));
        const auto response = client.makeRequest(Request(method, "/upload"));
        ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
        EXPECT_EQ(response->header("X-Received-Chunked"), "no");
        EXPECT_EQ(response->header("X-Received-Length"), "0");
    }
}

// The signature covers the Content-Type line, so the transport must not add
// one of its own (libcurl's form type for POST).
TEST_F(CurlHttpClientTest, ContentTypeGoesOutExactlyAsSigned)
{
    struct Case
    {
        HttpMethod method;
        const char* contentType;
        const char* received;
    };
    const std::vector<Case> cases = {
        {HttpMethod::Post, nullptr, ""},
        {HttpMethod::Post, "", ""},
        {HttpMethod::Post, "application/xml", "application/xml"},
        {HttpMethod::Put, nullptr, ""},
        {HttpMethod::Put, "video/mp4", "video/mp4"},
    };
    CurlHttpClient client{ClientOptions()};
    for (const auto& c : cases) {
        SCOPED_TRACE(HttpMethodToString(c.method) + " " + (c.contentType ? c.contentType : "(none)"));
        auto request = Request(c.method, "/upload");
        request->setBody(std::make_shared<std::stringstream>("<x/>"));
        request->setHeader("Content-Length", "4");
        if (c.contentType != nullptr) {
            request->setHeader("Content-Type", c.contentType);
        }
        const auto response = client.makeRequest(request);
        ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
        EXPECT_EQ(response->header("X-Received-Content-Type"), c.received);
        EXPECT_EQ(response->header("X-Received-Length"), "4");
    }
}

TEST_F(CurlHttpClientTest, DownloadsIntoCreatedStreamWithProgressAndCrc)
{
    CurlHttpClient client{ClientOptions()};
    auto request = Request(HttpMethod::Get, "/download");
    request->setHeader("Content-Length", "0");
    request->setCheckCrc64(true);
    auto target = std::make_shared<std::stringstream>();
    int created = 0;
    request->setResponseStreamCreator([&] {
        ++created;
        return target;
    });
    ProgressLog progress;
    request->setTransferProgress(progress.handler(), &progress);

    const auto response = client.makeRequest(request);
    ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(response->body(), target);
    EXPECT_TRUE(target->str() == mDownload);
    EXPECT_EQ(request->crc64Result(), Crc(mDownload));
    EXPECT_EQ(request->transferredBytes(), static_cast<std::int64_t>(kDownloadSize));
    EXPECT_EQ(progress.bytes, kDownloadSize);
    EXPECT_GT(progress.steps, 1u);
    EXPECT_EQ(progress.lastTransferred, static_cast<std::int64_t>(kDownloadSize));
    EXPECT_EQ(progress.lastTotal, static_cast<std::int64_t>(kDownloadSize));
}

TEST_F(CurlHttpClientTest, ResponsesWithoutSuccessBodyNeverReachTheCreator)
{
    struct Case
    {
        HttpMethod method;
        const char* path;
        int status;
        const char* body;
    };
    const std::vector<Case> cases = {
        {HttpMethod::Get, "/missing", 404, "<Error><Code>NoSuchKey</Code></Error>"},
        {HttpMethod::Get, "/empty", 200, ""},
        {HttpMethod::Head, "/download", 200, ""},
        {HttpMethod::Delete, "/object", 204, ""},
    };
    CurlHttpClient client{ClientOptions()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = Request(c.method, c.path);
        int created = 0;
        request->setResponseStreamCreator([&created] {
            ++created;
            return std::make_shared<std::stringstream>();
        });
        const auto response = client.makeRequest(request);
        EXPECT_EQ(response->statusCode(), c.status) << response->statusMsg();
        EXPECT_EQ(created, 0);
        ASSERT_NE(response->body(), nullptr);
        EXPECT_EQ(Body(*response), c.body);
    }
    std::lock_guard<std::mutex> lock(mMutex);
    EXPECT_EQ(mDeleteMethod, "DELETE");
}

// Takes every byte but cannot flush them, like a file on a full disk.
class UnflushableBuffer : public std::stringbuf
{
protected:
    int sync() override { return -1; }
};

struct UnflushableStream : std::iostream
{
    UnflushableStream() : std::iostream(nullptr) { rdbuf(&buffer); }
    UnflushableBuffer buffer;
};

TEST_F(CurlHttpClientTest, UnusableResponseStreamEndsWithWriteError)
{
    struct Case
    {
        const char* name;
        StreamCreator creator;
        const char* suffix;
    };
    const char* const nullSuffix = ". Caused by content is null.";
    const std::vector<Case> cases = {
        {"null stream", [] { return std::shared_ptr<std::iostream>(); }, nullSuffix},
        {"empty creator", StreamCreator(), nullSuffix},
        {"throwing creator", []() -> std::shared_ptr<std::iostream> { throw std::runtime_error("no"); },
         nullSuffix},
        {"failed stream",
         [] {
             auto stream = std::make_shared<std::stringstream>();
             stream->setstate(std::ios::failbit);
             return stream;
         },
         ". Caused by content is in fail state(Logical error on i/o operation)."},
        {"stream that cannot flush", [] { return std::make_shared<UnflushableStream>(); },
         ". Caused by content is in bad state(Read/writing error on i/o operation)."},
    };
    CurlHttpClient client{ClientOptions()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Request(HttpMethod::Get, "/download");
        request->setResponseStreamCreator(c.creator);
        const auto response = client.makeRequest(request);
        EXPECT_EQ(response->statusCode(), 200023);
        EXPECT_EQ(response->statusMsg(), curl_easy_strerror(CURLE_WRITE_ERROR) + std::string(c.suffix));
        EXPECT_NE(response->body(), nullptr);
    }
}

TEST_F(CurlHttpClientTest, StalledTransferTimesOutEvenWithShortTimeout)
{
    ClientOptions options;
    options.requestTimeoutMs = 500;  // still at least one second of stall detection
    CurlHttpClient client(options);
    const auto response = client.makeRequest(Request(HttpMethod::Get, "/stall"));
    EXPECT_EQ(response->statusCode(), 200028);
    EXPECT_EQ(response->statusMsg().rfind(StartOfMessage(CURLE_OPERATION_TIMEDOUT), 0), 0u)
        << response->statusMsg();
}

TEST_F(CurlHttpClientTest, DroppedConnectionRewindsTheResponseStream)
{
    CannedHttpServer canned("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    CurlHttpClient client{ClientOptions()};
    auto request = Request(HttpMethod::Get, canned.url("/object"));
    auto target = std::make_shared<std::stringstream>();
    *target << "prefix";
    request->setResponseStreamCreator([target] { return target; });

    const auto response = client.makeRequest(request);
    EXPECT_EQ(response->statusCode(), 200000 + CURLE_PARTIAL_FILE);
    EXPECT_EQ(response->statusMsg().rfind(StartOfMessage(CURLE_PARTIAL_FILE), 0), 0u)
        << response->statusMsg();
    EXPECT_EQ(response->body(), target);
    EXPECT_EQ(target->tellp(), std::streampos(6));
    EXPECT_TRUE(target->good());
}

TEST_F(CurlHttpClientTest, ConsecutiveExchangesKeepTheirConnection)
{
    CurlHttpClient client{ClientOptions()};
    std::vector<std::string> peers;
    for (int i = 0; i < 3; ++i) {
        const auto response = client.makeRequest(Request(HttpMethod::Get, "/peer"));
        ASSERT_EQ(response->statusCode(), 200) << response->statusMsg();
        peers.push_back(Body(*response));
    }
    EXPECT_EQ(peers[1], peers[0]);
    EXPECT_EQ(peers[2], peers[0]);
}

TEST_F(CurlHttpClientTest, FoldedFirstHeaderAfterAnExchangeFailsCleanly)
{
    // A header line that begins with a blank continues the line before it; as the
    // first header there is none, and the exchange before must not lend one.
    const std::string plain = "HTTP/1.1 200 OK\r\nX-First: one\r\nContent-Length: 2\r\n\r\nok";
    const std::string folded = "HTTP/1.1 200 OK\r\n X-Folded: two\r\nContent-Length: 2\r\n\r\nok";
    CannedHttpServer canned({plain, folded, folded, plain});
    ClientOptions options;
    options.maxConnections = 1;
    CurlHttpClient client(options);

    const auto first = client.makeRequest(Request(HttpMethod::Get, canned.url("/a")));
    EXPECT_EQ(first->statusCode(), 200) << first->statusMsg();
    EXPECT_EQ(first->header("X-First"), "one");
    for (int i = 0; i < 2; ++i) {
        const auto broken = client.makeRequest(Request(HttpMethod::Get, canned.url("/b")));
        // Which transport error libcurl names differs between its versions.
        EXPECT_GT(broken->statusCode(), 200000) << broken->statusMsg();
        EXPECT_FALSE(broken->hasHeader("X-First"));
    }
    const auto last = client.makeRequest(Request(HttpMethod::Get, canned.url("/c")));
    EXPECT_EQ(last->statusCode(), 200) << last->statusMsg();
    EXPECT_EQ(Body(*last), "ok");
}

TEST_F(CurlHttpClientTest, RefusedConnectionFailsAndClientStaysUsable)
{
    CurlHttpClient client{ClientOptions()};
    const std::string refused = KuvTest::LoopbackUrl(KuvTest::UnusedLocalPort(), "/x");
    const auto failed = client.makeRequest(Request(HttpMethod::Get, refused));
    EXPECT_EQ(failed->statusCode(), 200000 + CURLE_COULDNT_CONNECT);
    EXPECT_EQ(failed->statusMsg().rfind(StartOfMessage(CURLE_COULDNT_CONNECT), 0), 0u);
    ASSERT_NE(failed->body(), nullptr);

    const auto next = client.makeRequest(Request(HttpMethod::Get, "/empty"));
    EXPECT_EQ(next->statusCode(), 200) << next->statusMsg();
    EXPECT_EQ(client.createdHandles(), 2u);
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsEverReachLibcurl)
{
    // A file URL must neither read a local file nor write one.
    char folder[] = "/tmp/curl-scheme-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string secret = std::string(folder) + "/secret";
    std::ofstream(secret) << "local bytes";
    const std::string written = std::string(folder) + "/written";

    CurlHttpClient client{ClientOptions()};
    const auto read = client.makeRequest(Request(HttpMethod::Get, "file://localhost" + secret));
    EXPECT_EQ(read->statusCode(), 200000 + CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_EQ(Body(*read), "");

    auto put = Request(HttpMethod::Put, "file://127.0.0.1" + written);
    put->setBody(std::make_shared<std::stringstream>("object bytes"));
    EXPECT_EQ(client.makeRequest(put)->statusCode(), 200000 + CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_FALSE(std::ifstream(written).good());

    std::remove(secret.c_str());
    rmdir(folder);
}

TEST_F(CurlHttpClientTest, HeaderWithLineBreakIsNeverSent)
{
    CurlHttpClient client{ClientOptions()};
    for (const std::string& value : {std::string("a\r\nX-Evil: b"), std::string("a\nb"), std::string("a\0b", 3)}) {
        auto request = Request(HttpMethod::Get, "/echo-headers");
        request->setHeader("X-Meta", value);
        const auto response = client.makeRequest(request);
        EXPECT_EQ(response->statusCode(), 200000 + CURLE_BAD_FUNCTION_ARGUMENT);
        EXPECT_NE(response->statusMsg().find("X-Meta"), std::string::npos);
    }
    EXPECT_EQ(mHits, 0);
}

TEST_F(CurlHttpClientTest, PoolGrowsUnderConcurrentRequests)
{
    CurlHttpClient client{ClientOptions()};
    EXPECT_EQ(client.createdHandles(), 0u);
    EXPECT_EQ(client.makeRequest(Request(HttpMethod::Get, "/empty"))->statusCode(), 200);
    EXPECT_EQ(client.createdHandles(), 2u);

    const int together = 3;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mExpected = together;
    }
    std::vector<std::future<int>> results;
    for (int i = 0; i < together; ++i) {
        results.push_back(std::async(std::launch::async, [&] {
            return client.makeRequest(Request(HttpMethod::Get, "/together"))->statusCode();
        }));
    }
    for (auto& result : results) {
        EXPECT_EQ(result.get(), 200);
    }
    // Three at once need a third handle: 2 grow to 6 (and perhaps on to 16).
    EXPECT_GE(client.createdHandles(), 6u);
    EXPECT_LE(client.createdHandles(), 16u);
}

TEST_F(CurlHttpClientTest, NoHandleFailsTheExchangeInsteadOfWaiting)
{
    ClientOptions options;
    options.maxConnections = 0;
    CurlHttpClient client(options);
    const auto response = client.makeRequest(Request(HttpMethod::Get, "/echo-headers"));
    EXPECT_EQ(response->statusCode(), 200000 + CURLE_FAILED_INIT);
    EXPECT_EQ(response->statusMsg().rfind(StartOfMessage(CURLE_FAILED_INIT), 0), 0u);
    EXPECT_NE(response->body(), nullptr);
    EXPECT_EQ(mHits, 0);
}

TEST_F(CurlHttpClientTest, SingleHandleIsSharedByConcurrentRequests)
{
    ClientOptions options;
    options.maxConnections = 1;
    CurlHttpClient client(options);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 4; ++i) {
        results.push_back(std::async(std::launch::async, [&] {
            return client.makeRequest(Request(HttpMethod::Get, "/download"))->statusCode();
        }));
    }
    for (auto& result : results) {
        EXPECT_EQ(result.get(), 200);
    }
    EXPECT_EQ(client.createdHandles(), 1u);
}

TEST_F(CurlHttpClientTest, DisableAbortsRunningDownloadAndEnableRestores)
{
    CurlHttpClient client{ClientOptions()};
    auto request = Request(HttpMethod::Get, "/trickle");
    std::promise<void> started;
    std::once_flag once;
    request->setTransferProgress(
        [&](std::size_t, std::int64_t, std::int64_t, void*) { std::call_once(once, [&] { started.set_value(); }); },
        nullptr);
    auto result = std::async(std::launch::async, [&] { return client.makeRequest(request); });
    ASSERT_EQ(started.get_future().wait_for(kPatience), std::future_status::ready);
    client.disable();
    EXPECT_FALSE(client.isEnable());
    ASSERT_EQ(result.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(result.get()->statusCode(), 200000 + CURLE_ABORTED_BY_CALLBACK);

    client.enable();
    EXPECT_TRUE(client.isEnable());
    EXPECT_EQ(client.makeRequest(Request(HttpMethod::Get, "/empty"))->statusCode(), 200);
}

TEST_F(CurlHttpClientTest, DisableAbortsRunningUploadAndRewindsItsBody)
{
    CurlHttpClient client{ClientOptions()};
    const std::string data = Pattern(16 << 20);
    auto body = std::make_shared<std::stringstream>(data);
    body->seekg(3);
    auto request = Request(HttpMethod::Put, "/slow-upload");
    request->setBody(body);
    request->setHeader("Content-Length", std::to_string(data.size() - 3));
    std::promise<void> started;
    std::once_flag once;
    request->setTransferProgress(
        [&](std::size_t, std::int64_t, std::int64_t, void*) { std::call_once(once, [&] { started.set_value(); }); },
        nullptr);
    auto result = std::async(std::launch::async, [&] { return client.makeRequest(request); });
    ASSERT_EQ(started.get_future().wait_for(kPatience), std::future_status::ready);
    client.disable();
    ASSERT_EQ(result.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(result.get()->statusCode(), 200000 + CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(body->tellg(), std::streampos(3));
    EXPECT_TRUE(body->good());
}

TEST_F(CurlHttpClientTest, WaitForRetryReturnsOnDisable)
{
    CurlHttpClient client{ClientOptions()};
    client.waitForRetry(0);
    client.waitForRetry(-5);
    client.waitForRetry(20);

    auto waiting = std::async(std::launch::async, [&] { client.waitForRetry(60000); });
    // Give the waiter a chance to block before it is woken.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client.disable();
    EXPECT_EQ(waiting.wait_for(kPatience), std::future_status::ready);

    auto disabled = std::async(std::launch::async, [&] { client.waitForRetry(60000); });
    EXPECT_EQ(disabled.wait_for(kPatience), std::future_status::ready);
}

TEST_F(CurlHttpClientTest, RateLimitersAreConsulted)
{
    ClientOptions options;
    auto send = std::make_shared<CountingRateLimiter>(0);
    auto receive = std::make_shared<CountingRateLimiter>(1 << 20);
    options.sendRateLimiter = send;
    options.recvRateLimiter = receive;
    CurlHttpClient client(options);
    auto request = Request(HttpMethod::Get, "/download");
    const auto response = client.makeRequest(request);
    EXPECT_EQ(response->statusCode(), 200);
    EXPECT_EQ(Body(*response).size(), kDownloadSize);
    EXPECT_GT(send->calls(), 0);
    EXPECT_GT(receive->calls(), 0);
}

std::mutex gLogMutex;
std::vector<std::pair<int, std::string>> gLogLines;

void CollectLine(SdkLogLevel level, const std::string& line)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLogLines.emplace_back(level, line);
}

bool Logged(int level, const std::string& text)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    for (const auto& line : gLogLines) {
        if (line.first == level && line.second.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(CurlHttpClientTest, VerboseLinesFollowTheLogLevel)
{
    CurlHttpClient client{ClientOptions()};
    SetSdkLogCallback(&CollectLine);
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        {
            std::lock_guard<std::mutex> lock(gLogMutex);
            gLogLines.clear();
        }
        SetSdkLogLevel(level);
        EXPECT_EQ(client.makeRequest(Request(HttpMethod::Get, "/empty"))->statusCode(), 200);
        EXPECT_TRUE(Logged(4, "[CurlHttpClient]"));
        EXPECT_TRUE(Logged(4, ")=> Info: "));
        EXPECT_EQ(Logged(5, ")=> Recv header: "), level >= 5);
        EXPECT_EQ(Logged(5, ")=> Send header: "), level >= 5);
        EXPECT_EQ(Logged(5, ") enter makeRequest"), level >= 5);
        EXPECT_EQ(Logged(5, ") leave makeRequest, CURLcode:0, ResponseCode:200"), level >= 5);
    }
}

TEST_F(CurlHttpClientTest, SendHeaderLinesNeverShowCredentials)
{
    CurlHttpClient client{ClientOptions()};
    SetSdkLogCallback(&CollectLine);
    {
        std::lock_guard<std::mutex> lock(gLogMutex);
        gLogLines.clear();
    }
    SetSdkLogLevel(5);
    // A signed URL's query carries credentials too.
    auto request = Request(HttpMethod::Get,
                           mServer.url("/empty") + "?Expires=9&Signature=query-signature&security-token=query-token");
    request->setHeader("Authorization", "YSS key-id:signature-value");
    request->setHeader("x-yss-security-token", "token-value");
    request->setHeader("x-yss-meta-kept", "visible-value");
    EXPECT_EQ(client.makeRequest(request)->statusCode(), 200);
    EXPECT_TRUE(Logged(5, "Authorization: <redacted>"));
    EXPECT_TRUE(Logged(5, "x-yss-security-token: <redacted>"));
    EXPECT_TRUE(Logged(5, "x-yss-meta-kept: visible-value"));
    EXPECT_FALSE(Logged(5, "signature-value"));
    EXPECT_FALSE(Logged(5, "token-value"));
    EXPECT_TRUE(Logged(5, "?Expires=9&Signature=<redacted>&security-token=<redacted> HTTP/1.1"));
    EXPECT_FALSE(Logged(5, "query-signature"));
    EXPECT_FALSE(Logged(5, "query-token"));
}

} // namespace
