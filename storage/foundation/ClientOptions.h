#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/foundation/HttpTypes.h"

namespace QuendalCloud {
namespace YSS {

class Executor;
class HttpClient;
class RetryStrategy;
class TransferRateLimiter;

// The settings a storage client and its transport are built from; copied by
// value, the shared members are shared between the copies.
struct ClientOptions
{
    ClientOptions();

    std::string userAgent;
    int scheme;
    int maxConnections;
    int requestTimeoutMs;
    int connectTimeoutMs;
    std::shared_ptr<RetryStrategy> retryStrategy;
    HttpScheme proxyScheme;
    std::string proxyHost;
    int proxyPort;
    std::string proxyUserName;
    std::string proxyPassword;
    bool verifySSL;
    std::string caPath;
    std::string caFile;
    bool isCname;
    bool enableCrc64;
    bool enableDateSkewAdjustment;
    std::shared_ptr<TransferRateLimiter> sendRateLimiter;
    std::shared_ptr<TransferRateLimiter> recvRateLimiter;
    std::string networkInterface;
    // An exchange moving fewer bytes a second than this for requestTimeoutMs
    // is given up: a trickle is no answer.
    int lowSpeedLimitBytes;
    // The longest wait for an answer that is only a document (anything but an
    // object's body), from the end of the request body to the answer's end;
    // 0: no limit.
    int documentDeadlineMs;
    // The most bytes of a document answer (a result or an error) read.
    std::int64_t maxDocumentBytes;
    // Null: the storage client creates a ThreadExecutor.
    std::shared_ptr<Executor> executor;
    // Null: the storage client creates a CurlHttpClient from these options.
    std::shared_ptr<HttpClient> httpClient;
};

} // namespace YSS
} // namespace QuendalCloud
