/*
 * Builds a GET of an object that can limit the bytes read and add conditional, traffic-limit and
 * user-agent headers. It can also add processing and response-header override query parameters.
 * The constructors set the flags and the setters fill the fields. Validate, ExtraHeaders and
 * ExtraParameters then read those fields, each starting from the object base's result. A range
 * exists only after SetRange, which stores start, end and the standard flag together.
 */
#include "storage/model/GetObjectRequest.h"

#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/ByteRange.h"
#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

GetObjectRequest::GetObjectRequest(const std::string& bucket, const std::string& key)
    : GetObjectRequest(bucket, key, std::string())
{
}

GetObjectRequest::GetObjectRequest(const std::string& bucket, const std::string& key, const std::string& process)
    : YssObjectRequest(bucket, key),
      mRangeStart(-1),
      mRangeEnd(-1),
      mRangeIsSet(false),
      mProcess(process),
      mTrafficLimit(0),
      mStandardRange(false)
{
    // Both shorter constructors end up here, so both raise CheckCrc64 and StreamedAnswer.
    SetFlags(Flags() | RequestFlag::CheckCrc64 | RequestFlag::StreamedAnswer);
}

GetObjectRequest::GetObjectRequest(const std::string& bucket, const std::string& key,
                                   const std::string& modifiedSince, const std::string& unmodifiedSince,
                                   const std::vector<std::string>& matchingETags,
                                   const std::vector<std::string>& nonmatchingETags,
                                   const ParameterMap& responseHeaderParameters)
    : YssObjectRequest(bucket, key),
      mRangeStart(-1),
      mRangeEnd(-1),
      mRangeIsSet(false),
      mModifiedSince(modifiedSince),
      mUnmodifiedSince(unmodifiedSince),
      mMatchingETags(matchingETags),
      mNonmatchingETags(nonmatchingETags),
      mResponseHeaderParameters(responseHeaderParameters),
      mTrafficLimit(0),
      mStandardRange(false)
{
    // Only StreamedAnswer is added here. This constructor does not raise CheckCrc64 and leaves the
    // process empty.
    SetFlags(Flags() | RequestFlag::StreamedAnswer);
}

GetObjectRequest::~GetObjectRequest() = default;

void GetObjectRequest::SetRange(std::int64_t start, std::int64_t end)
{
    SetRange(start, end, false);
}

void GetObjectRequest::SetRange(std::int64_t start, std::int64_t end, bool standard)
{
    mRangeStart = start;
    mRangeEnd = end;
    // Each call replaces the previous range and standard flag.
    mRangeIsSet = true;
    mStandardRange = standard;
}

std::pair<std::int64_t, std::int64_t> GetObjectRequest::Range() const
{
    if (!mRangeIsSet) {
        return {-1, -1};
    }
    return {mRangeStart, mRangeEnd};
}

void GetObjectRequest::AddResponseHeaders(ResponseHeaderOverride header, const std::string& value)
{
    // Stores the override in the map that ExtraParameters later copies into the query.
    SetResponseHeaderOverride(mResponseHeaderParameters, header, value);
}

int GetObjectRequest::Validate() const
{
    const int code = YssObjectRequest::Validate();
    if (code != 0) {
        return code;
    }
    // The range check runs only after the base checks pass, and only when a range was set.
    if (mRangeIsSet && !IsValidByteRange(mRangeStart, mRangeEnd)) {
        return ModelErrorInvalidRange;
    }
    return 0;
}

HeaderMap GetObjectRequest::ExtraHeaders() const
{
    HeaderMap headers = YssObjectRequest::ExtraHeaders();
    if (mRangeIsSet) {
        // SetRange(100, 199) gives "bytes=100-199". With end -1 it gives "bytes=100-", which reads
        // to the end.
        std::string range = "bytes=" + std::to_string(mRangeStart) + "-";
        if (mRangeEnd != -1) {
            range += std::to_string(mRangeEnd);
        }
        headers[Http::RANGE] = range;
        // The behaviour header is sent only together with a range.
        if (mStandardRange) {
            headers["x-yss-range-behavior"] = "standard";
        }
    }
    if (!mModifiedSince.empty()) {
        headers["If-Modified-Since"] = mModifiedSince;
    }
    if (!mUnmodifiedSince.empty()) {
        headers["If-Unmodified-Since"] = mUnmodifiedSince;
    }
    if (!mMatchingETags.empty()) {
        headers["If-Match"] = JoinWithCommas(mMatchingETags);
    }
    if (!mNonmatchingETags.empty()) {
        headers["If-None-Match"] = JoinWithCommas(mNonmatchingETags);
    }
    // A limit of zero sends no limit header.
    if (mTrafficLimit != 0) {
        headers["x-yss-traffic-limit"] = std::to_string(mTrafficLimit);
    }
    if (!mUserAgent.empty()) {
        headers[Http::USER_AGENT] = mUserAgent;
    }
    return headers;
}

ParameterMap GetObjectRequest::ExtraParameters() const
{
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    // Override entries are written after the base parameters, so they replace any base entry with
    // the same key.
    for (const auto& entry : mResponseHeaderParameters) {
        parameters[entry.first] = entry.second;
    }
    // An empty process sends no processing parameter.
    if (!mProcess.empty()) {
        parameters["x-yss-process"] = mProcess;
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
