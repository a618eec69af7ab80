#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "storage/client/Outcome.h"
#include "storage/foundation/ClientOptions.h"
#include "storage/foundation/HttpClient.h"
#include "storage/foundation/HttpRequest.h"
#include "storage/foundation/HttpResponse.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/RequestError.h"

namespace QuendalCloud {
namespace YSS {

class ServiceRequest;

// The outcome of one attempt (or of the last attempt of a retry loop).
using ClientOutcome = Outcome<RequestError, std::shared_ptr<HttpResponse>>;

// Base of the storage client: the configuration copy, the shared HTTP client
// (which also holds the disabled flag), the clock-skew offset and the retry
// loop. What a request looks like on the wire is the subclass's business.
class Client
{
public:
    Client(const std::string& serviceName, const ClientOptions& configuration);
    virtual ~Client();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const ClientOptions& Configuration() const { return mConfiguration; }

    // Refuses new attempts, ends retry waits and aborts running transfers.
    void DisableRequest();
    void EnableRequest();
    bool IsRequestEnabled() const;

    // Seconds added to the local clock when a request is dated.
    std::int64_t RequestDateOffset() const { return mRequestDateOffset.load(); }
    void SetRequestDateOffset(std::int64_t offset) { mRequestDateOffset.store(offset); }

    // The "ServerTime" text of an XML error document, or "".
    static std::string ParseServerTime(const std::string& message);

protected:
    ClientOutcome SendOnce(const std::string& endpoint, const ServiceRequest& request,
                           HttpMethod method) const;
    ClientOutcome SendWithRetry(const std::string& endpoint, const ServiceRequest& request,
                                HttpMethod method) const;

    virtual std::shared_ptr<HttpRequest> ComposeHttpRequest(const std::string& endpoint,
                                                            const ServiceRequest& request,
                                                            HttpMethod method) const = 0;
    // True when there is no response or its status is not 2xx.
    virtual bool HasResponseError(const std::shared_ptr<HttpResponse>& response) const;

    RequestError BuildResponseError(const std::shared_ptr<HttpResponse>& response) const;

private:
    void CorrectClockSkew(const RequestError& error) const;

    mutable std::atomic<std::int64_t> mRequestDateOffset{0};
    const std::string mServiceName;
    const ClientOptions mConfiguration;
    const std::shared_ptr<HttpClient> mHttpClient;
};

} // namespace YSS
} // namespace QuendalCloud
