#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/model/ResponseHeaderOverride.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads an object, whole or a byte range, under conditions, with processing and
// with overrides of the response headers. Sent with GET.
class GetObjectRequest : public YssObjectRequest
{
public:
    // Both raise CheckCrc64.
    GetObjectRequest(const std::string& bucket, const std::string& key);
    GetObjectRequest(const std::string& bucket, const std::string& key, const std::string& process);
    // Leaves the flags as the base sets them.
    GetObjectRequest(const std::string& bucket, const std::string& key, const std::string& modifiedSince,
                     const std::string& unmodifiedSince, const std::vector<std::string>& matchingETags,
                     const std::vector<std::string>& nonmatchingETags, const ParameterMap& responseHeaderParameters);
    ~GetObjectRequest() override;

    // End -1 reads to the end. The two-argument form switches the standard range behaviour off.
    void SetRange(std::int64_t start, std::int64_t end);
    void SetRange(std::int64_t start, std::int64_t end, bool standard);
    // (start, end) when a range is set, else (-1, -1).
    std::pair<std::int64_t, std::int64_t> Range() const;
    bool RangeIsSet() const { return mRangeIsSet; }
    bool StandardRangeBehavior() const { return mStandardRange; }

    void SetModifiedSinceConstraint(const std::string& date) { mModifiedSince = date; }
    const std::string& ModifiedSinceConstraint() const { return mModifiedSince; }
    void SetUnmodifiedSinceConstraint(const std::string& date) { mUnmodifiedSince = date; }
    const std::string& UnmodifiedSinceConstraint() const { return mUnmodifiedSince; }
    void SetMatchingETagConstraints(const std::vector<std::string>& eTags) { mMatchingETags = eTags; }
    void AddMatchingETagConstraint(const std::string& eTag) { mMatchingETags.push_back(eTag); }
    const std::vector<std::string>& MatchingETagConstraints() const { return mMatchingETags; }
    void SetNonmatchingETagConstraints(const std::vector<std::string>& eTags) { mNonmatchingETags = eTags; }
    void AddNonmatchingETagConstraint(const std::string& eTag) { mNonmatchingETags.push_back(eTag); }
    const std::vector<std::string>& NonmatchingETagConstraints() const { return mNonmatchingETags; }

    void SetProcess(const std::string& process) { mProcess = process; }
    const std::string& Process() const { return mProcess; }

    void AddResponseHeaders(ResponseHeaderOverride header, const std::string& value);
    const ParameterMap& ResponseHeaderParameters() const { return mResponseHeaderParameters; }

    void SetTrafficLimit(std::uint64_t limit) { mTrafficLimit = limit; }
    std::uint64_t TrafficLimit() const { return mTrafficLimit; }
    void SetUserAgent(const std::string& userAgent) { mUserAgent = userAgent; }
    const std::string& UserAgent() const { return mUserAgent; }

    // The object checks, then 101045 for an invalid range.
    int Validate() const override;
    HeaderMap ExtraHeaders() const override;
    ParameterMap ExtraParameters() const override;

private:
    std::int64_t mRangeStart;
    std::int64_t mRangeEnd;
    bool mRangeIsSet;
    std::string mModifiedSince;
    std::string mUnmodifiedSince;
    std::vector<std::string> mMatchingETags;
    std::vector<std::string> mNonmatchingETags;
    std::string mProcess;
    ParameterMap mResponseHeaderParameters;
    std::uint64_t mTrafficLimit;
    bool mStandardRange;
    std::string mUserAgent;
};

} // namespace YSS
} // namespace QuendalCloud
