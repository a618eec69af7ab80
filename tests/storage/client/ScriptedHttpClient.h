#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "storage/foundation/HttpClient.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// An HTTP client that answers from a script instead of the network and keeps
// every request it was given.
class ScriptedHttpClient : public HttpClient
{
public:
    using Step = std::function<std::shared_ptr<HttpResponse>(const std::shared_ptr<HttpRequest>&)>;

    // A response with the status, headers and body; the body of a 2xx goes
    // through the request's stream creator, as the transport does it.
    static Step Respond(int status, HeaderMap headers = HeaderMap(), std::string body = std::string())
    {
        return [status, headers, body](const std::shared_ptr<HttpRequest>& request) {
            auto response = std::make_shared<HttpResponse>(request);
            response->setStatusCode(status);
            response->headers() = headers;
            std::shared_ptr<std::iostream> stream;
            if (!body.empty() && status / 100 == 2 && request->responseStreamCreator()) {
                stream = request->responseStreamCreator()();
            }
            if (!stream) {
                stream = std::make_shared<std::stringstream>();
            }
            *stream << body;
            response->setBody(stream);
            return response;
        };
    }

    // Queued steps run once each, in order; afterwards every request gets 200.
    void Then(Step step)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSteps.push_back(std::move(step));
    }

    std::shared_ptr<HttpResponse> makeRequest(const std::shared_ptr<HttpRequest>& request) override
    {
        Step step = Respond(200);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mRequests.push_back(request);
            if (!mSteps.empty()) {
                step = std::move(mSteps.front());
                mSteps.pop_front();
            }
        }
        return step(request);
    }

    std::vector<std::shared_ptr<HttpRequest>> Requests() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }

    std::shared_ptr<HttpRequest> LastRequest() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests.empty() ? nullptr : mRequests.back();
    }

private:
    mutable std::mutex mMutex;
    std::deque<Step> mSteps;
    std::vector<std::shared_ptr<HttpRequest>> mRequests;
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
