#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/HeaderMap.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/ParameterMap.h"
#include "storage/model/ProgressHook.h"
#include "storage/model/RequestFlag.h"

namespace QuendalCloud {
namespace YSS {

// Root of every request: what the client reads to turn any request into an HTTP exchange.
class ServiceRequest
{
public:
    virtual ~ServiceRequest();

    virtual HeaderMap CollectHeaders() const = 0;
    virtual ParameterMap CollectParameters() const = 0;
    // Null when the request has no body.
    virtual std::shared_ptr<std::iostream> BodyStream() const = 0;

    int Flags() const { return mFlags; }
    void SetFlags(int flags) { mFlags = flags; }

    std::string Path() const { return mPath; }
    void SetPath(const std::string& path) { mPath = path; }

    const StreamCreator& ResponseStreamCreator() const { return mResponseStreamCreator; }
    void SetResponseStreamCreator(const StreamCreator& creator) { mResponseStreamCreator = creator; }

    const YSS::ProgressHook& ProgressHook() const { return mProgressHook; }
    void SetTransferProgress(const YSS::ProgressHook& hook) { mProgressHook = hook; }

protected:
    ServiceRequest();

private:
    int mFlags;
    std::string mPath;
    StreamCreator mResponseStreamCreator;
    YSS::ProgressHook mProgressHook;
};

} // namespace YSS
} // namespace QuendalCloud
