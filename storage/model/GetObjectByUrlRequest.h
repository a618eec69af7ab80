#pragma once

#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/ServiceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads an object through a presigned URL, sent to it unchanged and unsigned.
class GetObjectByUrlRequest : public ServiceRequest
{
public:
    explicit GetObjectByUrlRequest(const std::string& url);
    GetObjectByUrlRequest(const std::string& url, const ObjectMeta& meta);
    ~GetObjectByUrlRequest() override;

    HeaderMap CollectHeaders() const override;
    // Empty: the URL carries the query.
    ParameterMap CollectParameters() const override;
    std::shared_ptr<std::iostream> BodyStream() const override;

private:
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud
