#pragma once

#include <optional>

#include "storage/client/ServiceResult.h"
#include "storage/client/YssError.h"
#include "storage/model/CreateSelectObjectMetaResult.h"
#include "storage/model/GetObjectResult.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/VoidResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// How an operation builds its result from a successful exchange. Each source
// names its result type and is called with the request and the exchange.

// R(body), then the exchange's request id.
template <typename R>
struct FromBody
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        R result(exchange.Payload());
        result.SetRequestId(exchange.RequestId());
        return result;
    }
};

// R(headers): request id and version id come from the headers.
template <typename R>
struct FromHeaders
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return R(exchange.HeaderCollection());
    }
};

// R(headers, body).
template <typename R>
struct FromHeadersAndBody
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return R(exchange.HeaderCollection(), exchange.Payload());
    }
};

// R(body, headers).
template <typename R>
struct FromBodyAndHeaders
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return R(exchange.Payload(), exchange.HeaderCollection());
    }
};

// R(body, headers), then the exchange's request id.
template <typename R>
struct FromBodyAndHeadersWithRequestId
{
    using Result = R;
    R operator()(const YssRequest& request, const ServiceResult& exchange) const
    {
        R result = FromBodyAndHeaders<R>()(request, exchange);
        result.SetRequestId(exchange.RequestId());
        return result;
    }
};

// Nothing of the response but its request id.
struct AsVoid
{
    using Result = VoidResult;
    VoidResult operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        VoidResult result;
        result.SetRequestId(exchange.RequestId());
        return result;
    }
};

// The request's object: its bucket and key, the body stream and the headers.
struct AsObject
{
    using Result = GetObjectResult;
    GetObjectResult operator()(const YssRequest& request, const ServiceResult& exchange) const
    {
        return GetObjectResult(request.Bucket(), request.Key(), exchange.Payload(),
                               exchange.HeaderCollection());
    }
};

// The select metadata of the request's object, read from the meta frames.
struct AsSelectObjectMeta
{
    using Result = CreateSelectObjectMetaResult;
    CreateSelectObjectMetaResult operator()(const YssRequest& request, const ServiceResult& exchange) const
    {
        return CreateSelectObjectMetaResult(request.Bucket(), request.Key(), exchange.RequestId(),
                                            exchange.Payload());
    }
};

// The object's metadata from the response headers.
struct AsObjectMeta
{
    using Result = ObjectMeta;
    ObjectMeta operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return ObjectMeta(exchange.HeaderCollection());
    }
};

// An operation whose result is never checked.
struct NoParseCheck
{
};

// The code and message of an operation whose result reports that it did not
// understand the response.
struct ParseFailure
{
    const char* code;
    const char* message;
};

template <typename R>
std::optional<YssError> ParseFailureOf(const NoParseCheck&, const R&)
{
    return std::nullopt;
}

template <typename R>
std::optional<YssError> ParseFailureOf(const ParseFailure& failure, const R& result)
{
    if (result.ParseDone()) {
        return std::nullopt;
    }
    return YssError(failure.code, failure.message);
}

} // namespace YSS
} // namespace QuendalCloud
