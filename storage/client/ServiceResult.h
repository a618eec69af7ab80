#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

// What a successful exchange leaves behind, before an operation builds its
// typed result from it. The body stream is shared, never copied.
class ServiceResult
{
public:
    ServiceResult() = default;

    const std::string& RequestId() const { return mRequestId; }
    const std::shared_ptr<std::iostream>& Payload() const { return mPayload; }
    const HeaderMap& HeaderCollection() const { return mHeaders; }
    int ResponseCode() const { return mResponseCode; }

    void SetRequestId(const std::string& requestId) { mRequestId = requestId; }
    void SetPayload(const std::shared_ptr<std::iostream>& payload) { mPayload = payload; }
    void SetHeaderCollection(const HeaderMap& headers) { mHeaders = headers; }
    void SetResponseCode(int code) { mResponseCode = code; }

private:
    std::string mRequestId;
    std::shared_ptr<std::iostream> mPayload;
    HeaderMap mHeaders;
    int mResponseCode = 0;
};

} // namespace YSS
} // namespace QuendalCloud
