#pragma once

#include <string>

#include "storage/model/ServiceRequest.h"

namespace QuendalCloud {
namespace YSS {

// A request on a bucket and key. Family classes usually override Validate and the
// three Extra/Compose slots so that the collecting slots keep their behaviour.
// Every slot builds its output afresh and leaves the request unchanged.
class YssRequest : public ServiceRequest
{
public:
    YssRequest();
    YssRequest(const std::string& bucket, const std::string& key);
    ~YssRequest() override;

    const std::string& Bucket() const { return mBucket; }
    const std::string& Key() const { return mKey; }

    // ExtraHeaders plus "Content-Type: application/xml" when it has no Content-Type.
    HeaderMap CollectHeaders() const override;
    ParameterMap CollectParameters() const override;
    // A stream over ComposeBody, or null when that is empty.
    std::shared_ptr<std::iostream> BodyStream() const override;
    // 0, or a model error code.
    virtual int Validate() const;
    virtual std::string ComposeBody() const;
    virtual HeaderMap ExtraHeaders() const;
    virtual ParameterMap ExtraParameters() const;

protected:
    void SetBucket(const std::string& bucket) { mBucket = bucket; }
    void SetKey(const std::string& key) { mKey = key; }

private:
    std::string mBucket;
    std::string mKey;
};

} // namespace YSS
} // namespace QuendalCloud
