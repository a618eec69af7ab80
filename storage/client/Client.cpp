/*
 * Sends requests that a subclass composes and turns each HTTP exchange into a ClientOutcome.
 * SendWithRetry calls SendOnce, which checks the shared HTTP client's enabled flag, has the
 * subclass build the request and maps a missing or non-2xx response to a RequestError. Between
 * failed attempts the retry loop corrects the request-date offset from a clock-skew error and asks
 * the configured retry strategy whether to retry and how long to wait. The offset is atomic so
 * that const sends on several threads can update it.
 */
#include "storage/client/Client.h"

#include <ctime>
#include <string>

#include "storage/client/ErrorDocument.h"
#include "storage/foundation/CurlHttpClient.h"
#include "storage/foundation/RetryStrategy.h"
#include "storage/foundation/TimeFormat.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// 200000 plus CURLE_ABORTED_BY_CALLBACK: the transport's answer when requests
// were disabled while the transfer ran.
constexpr int kTransferAbortedStatus = 200042;
constexpr char kSkewedCode[] = "RequestTimeTooSkewed";

// The refusal returned while requests are disabled; its status is 0 because no exchange took
// place.
ClientOutcome DisabledOutcome()
{
    return ClientOutcome(RequestError(0, "ClientError:100002", "Disable all requests by upper."));
}

// An HTTP client given in the options is used as is, so its disabled flag is shared with everyone
// else holding it; otherwise each Client builds its own curl client from the options.
std::shared_ptr<HttpClient> HttpClientFor(const ClientOptions& configuration)
{
    if (configuration.httpClient) {
        return configuration.httpClient;
    }
    return std::make_shared<CurlHttpClient>(configuration);
}

} // namespace

Client::Client(const std::string& serviceName, const ClientOptions& configuration)
    : mServiceName(serviceName), mConfiguration(configuration), mHttpClient(HttpClientFor(configuration))
{
}

Client::~Client() = default;

void Client::DisableRequest()
{
    mHttpClient->disable();
}

void Client::EnableRequest()
{
    mHttpClient->enable();
}

bool Client::IsRequestEnabled() const
{
    return mHttpClient->isEnable();
}

ClientOutcome Client::SendOnce(const std::string& endpoint, const ServiceRequest& request,
                               HttpMethod method) const
{
    // Checked before composing, so a disabled client neither builds nor sends a request.
    if (!mHttpClient->isEnable()) {
        return DisabledOutcome();
    }
    std::shared_ptr<HttpRequest> httpRequest = ComposeHttpRequest(endpoint, request, method);
    std::shared_ptr<HttpResponse> response = mHttpClient->makeRequest(httpRequest);
    if (!HasResponseError(response)) {
        return ClientOutcome(response);
    }
    // A transfer that disabling cut short is a refused request, not a
    // transport failure: callers that pause must not see it as an error.
    if (response && response->statusCode() == kTransferAbortedStatus && !mHttpClient->isEnable()) {
        return DisabledOutcome();
    }
    return ClientOutcome(BuildResponseError(response));
}

ClientOutcome Client::SendWithRetry(const std::string& endpoint, const ServiceRequest& request,
                                    HttpMethod method) const
{
    ClientOutcome outcome = SendOnce(endpoint, request, method);
    // retries is the number of retries already made: the first failure is judged with 0, the
    // failure after the first retry with 1, and so on; a success ends the loop at once.
    for (int retries = 0; !outcome.isSuccess(); ++retries) {
        // Disabling during an attempt or a wait stops the loop and returns the last outcome, which
        // may be the disabled refusal.
        if (!mHttpClient->isEnable()) {
            break;
        }
        // Corrected whether or not a retry follows, so the next request is dated right.
        CorrectClockSkew(outcome.error());
        // A null strategy means a failure is returned without any retry.
        const std::shared_ptr<RetryStrategy> strategy = mConfiguration.retryStrategy;
        if (!strategy || !strategy->isRetryable(outcome.error(), retries)) {
            break;
        }
        // The wait runs through the HTTP client so that DisableRequest can cut it short; the next
        // SendOnce then returns the refusal.
        mHttpClient->waitForRetry(strategy->retryDelayMs(outcome.error(), retries));
        outcome = SendOnce(endpoint, request, method);
    }
    return outcome;
}

void Client::CorrectClockSkew(const RequestError& error) const
{
    if (!mConfiguration.enableDateSkewAdjustment || error.status() != 403 ||
        error.message().find(kSkewedCode) == std::string::npos) {
        return;
    }
    // For example, a server clock 300 seconds ahead of the local clock stores an offset of 300; a
    // parse result of -1 keeps the old offset.
    const std::int64_t serverTime = ParseIso8601Time(ParseServerTime(error.message()));
    if (serverTime != -1) {
        mRequestDateOffset.store(serverTime - static_cast<std::int64_t>(std::time(nullptr)));
    }
}

bool Client::HasResponseError(const std::shared_ptr<HttpResponse>& response) const
{
    // Integer division groups statuses by hundreds: 204 / 100 is 2 and passes, while 302 / 100 is
    // 3 and fails.
    return !response || response->statusCode() / 100 != 2;
}

RequestError Client::BuildResponseError(const std::shared_ptr<HttpResponse>& response) const
{
    if (!response) {
        return RequestError(0, "NullptrError", "HttpResponse is nullptr, should not be here.");
    }
    const int status = response->statusCode();
    RequestError error;
    // For these statuses the body becomes the message, so the clock-skew check and callers can
    // read the error document in it.
    if (IsServerErrorStatus(status)) {
        error.setCode("ServerError:" + std::to_string(status));
        error.setMessage(ReadWholeStream(response->body()));
        // An empty status text is replaced; for example, status 503 gives "HTTP status 503".
        error.setStatusLine(response->statusMsg().empty() ? "HTTP status " + std::to_string(status)
                                                           : response->statusMsg());
    } else {
        // Every other status, such as the transport's 200042, which gives ClientError:200042,
        // carries only the status text as its message.
        error.setCode("ClientError:" + std::to_string(status));
        error.setMessage(response->statusMsg());
    }
    error.setStatus(status);
    error.setHeaders(response->headers());
    return error;
}

std::string Client::ParseServerTime(const std::string& message)
{
    return ParseErrorDocument(message).serverTime;
}

} // namespace YSS
} // namespace QuendalCloud
