#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/ObjectMeta.h"
#include "storage/model/ServiceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Writes an object through a presigned URL from the caller's stream (shared,
// never copied), sent to the URL unchanged and unsigned.
class PutObjectByUrlRequest : public ServiceRequest
{
public:
    PutObjectByUrlRequest(const std::string& url, const std::shared_ptr<std::iostream>& content);
    PutObjectByUrlRequest(const std::string& url, const std::shared_ptr<std::iostream>& content,
                          const ObjectMeta& meta);
    ~PutObjectByUrlRequest() override;

    HeaderMap CollectHeaders() const override;
    ParameterMap CollectParameters() const override;
    std::shared_ptr<std::iostream> BodyStream() const override;

    // The stream checks only (101016, 101018, 101017): nothing else of the
    // request is the client's to judge, but a body that cannot be read is.
    int ValidateBody() const;

private:
    std::shared_ptr<std::iostream> mContent;
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud
