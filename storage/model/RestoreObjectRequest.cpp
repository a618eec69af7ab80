/*
 * Builds the request that restores one object. The constructor starts at one day and the standard
 * tier. SetTier records that a tier was chosen. ComposeBody and ExtraParameters give the client
 * the XML body and the "restore" query parameter.
 */
#include "storage/model/RestoreObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

RestoreObjectRequest::RestoreObjectRequest(const std::string& bucket, const std::string& key)
    : YssObjectRequest(bucket, key), mDays(1), mTier(RestoreTier::Standard), mTierSet(false)
{
}

RestoreObjectRequest::~RestoreObjectRequest() = default;

void RestoreObjectRequest::SetTier(RestoreTier tier)
{
    mTier = tier;
    // Only this flag decides whether ComposeBody writes a body, not the tier's value. Setting
    // Standard explicitly still produces a body with the days in it.
    mTierSet = true;
}

std::string RestoreObjectRequest::ComposeBody() const
{
    if (!mTierSet) {
        return std::string();
    }
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RestoreRequest>\n";
    body += "<Days>" + std::to_string(mDays) + "</Days>\n";
    body += std::string("<JobParameters><Tier>") + RestoreTierToString(mTier) + "</Tier></JobParameters>\n";
    body += "</RestoreRequest>\n";
    return body;
}

ParameterMap RestoreObjectRequest::ExtraParameters() const
{
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    // The parameter is sent with an empty value; only its presence marks the request as a restore.
    parameters["restore"] = "";
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
