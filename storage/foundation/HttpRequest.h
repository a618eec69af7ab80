#pragma once

#include <cstdint>

#include "storage/foundation/HttpMessage.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/Url.h"

namespace QuendalCloud {
namespace YSS {

class HttpRequest : public HttpMessage
{
public:
    explicit HttpRequest(HttpMethod method = HttpMethod::Get);
    ~HttpRequest() override = default;

    HttpMethod method() const { return mMethod; }
    void setMethod(HttpMethod method) { mMethod = method; }

    Url url() const { return mUrl; }
    void setUrl(const Url& url) { mUrl = url; }

    const StreamCreator& responseStreamCreator() const { return mResponseStreamCreator; }
    void setResponseStreamCreator(const StreamCreator& creator) { mResponseStreamCreator = creator; }

    void setTransferProgress(const ProgressFunction& handler, void* userData);
    const ProgressFunction& transferProgress() const { return mProgressHandler; }
    void* transferProgressUserData() const { return mProgressUserData; }

    bool checkCrc64() const { return mCheckCrc64; }
    void setCheckCrc64(bool check) { mCheckCrc64 = check; }

    // CRC-64 of the body sent (POST, PUT) or received (other methods).
    std::uint64_t crc64Result() const { return mCrc64Result; }
    void setCrc64Result(std::uint64_t crc) { mCrc64Result = crc; }

    // True when the answer is a document the client reads (a result or an
    // error), not an object's body for the caller's stream: its wait is
    // bounded and its size capped.
    bool answerIsDocument() const { return mAnswerIsDocument; }
    void setAnswerIsDocument(bool document) { mAnswerIsDocument = document; }

    // Body bytes moved: those sent for a request with a body, else those received.
    std::int64_t transferredBytes() const { return mTransferredBytes; }
    void setTransferredBytes(std::int64_t bytes) { mTransferredBytes = bytes; }

private:
    HttpMethod mMethod;
    Url mUrl;
    StreamCreator mResponseStreamCreator;
    ProgressFunction mProgressHandler;
    void* mProgressUserData = nullptr;
    bool mCheckCrc64 = false;
    bool mAnswerIsDocument = false;
    std::uint64_t mCrc64Result = 0;
    std::int64_t mTransferredBytes = 0;
};

} // namespace YSS
} // namespace QuendalCloud
