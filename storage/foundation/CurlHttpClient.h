#pragma once

#include <cstddef>
#include <cstdint>
#include <ios>
#include <memory>
#include <string>

#include "storage/foundation/ClientOptions.h"
#include "storage/foundation/HttpClient.h"
#include "storage/foundation/HttpTypes.h"

namespace QuendalCloud {
namespace YSS {

class CurlHandlePool;
struct CurlCallbacks;
class TransferRateLimiter;

// curl_global_init(CURL_GLOBAL_ALL); the SDK start-up calls it once.
void CurlGlobalInit();

// Performs each exchange on the calling thread with a fresh easy handle in a
// slot borrowed from a pool of at most maxConnections slots; a slot keeps its
// connection alive from one exchange to the next.
class CurlHttpClient : public HttpClient
{
public:
    explicit CurlHttpClient(const ClientOptions& options);
    // Waits for running exchanges to give their handles back.
    ~CurlHttpClient() override;

    std::shared_ptr<HttpResponse> makeRequest(const std::shared_ptr<HttpRequest>& request) override;

    // Handles the pool has created so far.
    std::size_t createdHandles() const;

private:
    struct TransferContext;

    // Performs one exchange with a pooled handle; returns the libcurl result.
    int exchange(HttpRequest& request, HttpResponse& response, std::streamoff bodyStart, long& responseCode);
    void setupHandle(TransferContext& context, void* headerList, char* errorBuffer) const;
    // The libcurl result with the answer limits applied: a document answer past
    // its deadline times out, one past its size cap is a write error.
    int ApplyAnswerLimits(const TransferContext& context, int result, char* errorBuffer) const;

    std::unique_ptr<CurlHandlePool> mPool;
    std::string mUserAgent;
    HttpScheme mProxyScheme;
    std::string mProxyHost;
    int mProxyPort;
    std::string mProxyUserName;
    std::string mProxyPassword;
    bool mVerifySSL;
    std::string mCaPath;
    std::string mCaFile;
    std::string mNetworkInterface;
    std::shared_ptr<TransferRateLimiter> mSendRateLimiter;
    std::shared_ptr<TransferRateLimiter> mRecvRateLimiter;
    int mDocumentDeadlineMs;
    std::int64_t mMaxDocumentBytes;

    friend struct CurlCallbacks;
};

} // namespace YSS
} // namespace QuendalCloud
