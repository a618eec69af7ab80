/*
 * Holds a bucket's website documents as two strings, filled by the body constructors through the
 * private Parse. Both getters return references that stay valid only while this result lives.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's website documents: root "WebsiteConfiguration".
class GetBucketWebsiteResult : public YssResult
{
public:
    GetBucketWebsiteResult();
    explicit GetBucketWebsiteResult(const std::string& body);
    explicit GetBucketWebsiteResult(const std::shared_ptr<std::iostream>& body);

    const std::string& IndexDocument() const { return mIndexDocument; }
    const std::string& ErrorDocument() const { return mErrorDocument; }

private:
    void Parse(const std::string& body);

    std::string mIndexDocument;
    std::string mErrorDocument;
};

} // namespace YSS
} // namespace QuendalCloud
