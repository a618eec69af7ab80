#pragma once

#include <cstdint>
#include <string>

#include "storage/model/OptionalValue.h"
#include "storage/model/Tag.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// Lists the caller's buckets, one page at a time. Sent with GET; no bucket, no key.
class ListBucketsRequest : public YssRequest
{
public:
    ListBucketsRequest();
    ListBucketsRequest(const std::string& prefix, const std::string& marker, std::int32_t maxKeys);
    ~ListBucketsRequest() override;

    void SetPrefix(const std::string& prefix) { mPrefix.Set(prefix); }
    void SetMarker(const std::string& marker) { mMarker.Set(marker); }
    void SetMaxKeys(std::int32_t maxKeys) { mMaxKeys.Set(maxKeys); }
    // Only buckets carrying this tag; a tag without a key filters nothing.
    void SetTag(const YSS::Tag& tag) { mTag.Set(tag); }

    const OptionalValue<std::string>& Prefix() const { return mPrefix; }
    const OptionalValue<std::string>& Marker() const { return mMarker; }
    const OptionalValue<std::int32_t>& MaxKeys() const { return mMaxKeys; }
    const OptionalValue<YSS::Tag>& Tag() const { return mTag; }

    // A listing has no bucket to check.
    int Validate() const override;
    ParameterMap ExtraParameters() const override;

private:
    OptionalValue<std::string> mPrefix;
    OptionalValue<std::string> mMarker;
    OptionalValue<std::int32_t> mMaxKeys;
    OptionalValue<YSS::Tag> mTag;
};

} // namespace YSS
} // namespace QuendalCloud
