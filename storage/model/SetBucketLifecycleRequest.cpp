/*
 * Checks and writes a bucket's lifecycle rules. Validate needs one to a thousand rules, each with
 * at least one target and without a timed expiry together with the delete-marker flag. It also
 * rejects a mix of rules with and without a prefix. ComposeBody turns each rule into a Rule
 * element through RuleLines, which uses ExpiryLines and TransitionLines for the timed parts, and
 * wraps them in a LifecycleConfiguration document sent with a Content-MD5.
 */
#include "storage/model/SetBucketLifecycleRequest.h"

#include <algorithm>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::size_t kMaxLifecycleRules = 1000;

int ValidateRule(const LifecycleRule& rule)
{
    if (!rule.HasExpiry() && !rule.HasTransitions() && !rule.HasAbortUpload() && !rule.HasNoncurrentExpiry() &&
        !rule.HasNoncurrentTransitions()) {
        return ModelErrorLifecycleNoTarget;
    }
    const LifecycleExpiry& expiration = rule.Expiration();
    // A rule is timed when it has a day count or a creation date. Either one alongside
    // ExpiredObjectDeleteMarker counts as two expirations.
    const bool timed = expiration.Days() != 0 || !expiration.CreatedBeforeDate().empty();
    return timed && rule.ExpiredObjectDeleteMarker() ? ModelErrorMultipleExpirations : 0;
}

// Days when there is a count, else the date when there is one.
std::string ExpiryLines(int indent, const LifecycleExpiry& expiry, const char* daysName)
{
    // Days win: with a count of 30 and a date both set, only the days element is written. With
    // neither set, nothing is written and the enclosing element stays empty.
    if (expiry.Days() != 0) {
        return XmlElementLine(indent, daysName, expiry.Days());
    }
    if (!expiry.CreatedBeforeDate().empty()) {
        return XmlElementLine(indent, "CreatedBeforeDate", expiry.CreatedBeforeDate());
    }
    return std::string();
}

std::string TransitionLines(const LifecycleTransitionList& transitions, const char* name, const char* daysName)
{
    std::string lines;
    for (const LifecycleTransition& transition : transitions) {
        lines += XmlOpenLine(4, name);
        // Each transition carries its days or its date, under the name daysName.
        lines += ExpiryLines(6, transition.Expiry(), daysName);
        lines += XmlElementLine(6, "StorageClass", StorageClassToString(transition.StorageClass()));
        lines += XmlCloseLine(4, name);
    }
    return lines;
}

std::string RuleLines(const LifecycleRule& rule)
{
    std::string lines = XmlOpenLine(2, "Rule");
    lines += XmlElementLine(4, "ID", rule.ID());
    lines += XmlElementLine(4, "Prefix", rule.Prefix());
    lines += XmlElementLine(4, "Status", StatusToString(rule.Status()));
    for (const Tag& tag : rule.Tags()) {
        lines += XmlOpenLine(4, "Tag") + XmlElementLine(6, "Key", tag.Key()) + XmlElementLine(6, "Value", tag.Value()) +
                 XmlCloseLine(4, "Tag");
    }
    if (rule.HasExpiry()) {
        // Days or date, then the delete-marker flag; Validate keeps both from appearing in one
        // rule.
        lines += XmlOpenLine(4, "Expiration") + ExpiryLines(6, rule.Expiration(), "Days");
        if (rule.ExpiredObjectDeleteMarker()) {
            lines += XmlElementLine(6, "ExpiredObjectDeleteMarker", "true");
        }
        lines += XmlCloseLine(4, "Expiration");
    }
    lines += TransitionLines(rule.TransitionList(), "Transition", "Days");
    if (rule.HasAbortUpload()) {
        lines += XmlOpenLine(4, "AbortMultipartUpload") + ExpiryLines(6, rule.AbortMultipartUpload(), "Days") +
                 XmlCloseLine(4, "AbortMultipartUpload");
    }
    if (rule.HasNoncurrentExpiry()) {
        // Only the day count is copied into a fresh LifecycleExpiry, so no date is ever written
        // here. A count of 0 leaves the element empty.
        lines += XmlOpenLine(4, "NoncurrentVersionExpiration") +
                 ExpiryLines(6, LifecycleExpiry(rule.NoncurrentVersionExpiration().Days()), "NoncurrentDays") +
                 XmlCloseLine(4, "NoncurrentVersionExpiration");
    }
    lines += TransitionLines(rule.NoncurrentVersionTransitionList(), "NoncurrentVersionTransition", "NoncurrentDays");
    lines += XmlCloseLine(2, "Rule");
    return lines;
}

} // namespace

SetBucketLifecycleRequest::SetBucketLifecycleRequest(const std::string& bucket)
    : BucketSubresourceRequest(bucket, "lifecycle")
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketLifecycleRequest::~SetBucketLifecycleRequest() = default;

int SetBucketLifecycleRequest::Validate() const
{
    if (const int code = BucketSubresourceRequest::Validate()) {
        return code;
    }
    // Unlike CORS, an empty rule list is rejected.
    if (mRules.empty()) {
        return ModelErrorEmptyLifecycleRule;
    }
    if (mRules.size() > kMaxLifecycleRules) {
        return ModelErrorTooManyLifecycleRules;
    }
    for (const LifecycleRule& rule : mRules) {
        if (const int code = ValidateRule(rule)) {
            return code;
        }
    }
    // Example: prefixes "" and "logs/" make anyWhole and anyPrefixed both true and fail. All-empty
    // or all-non-empty prefixes pass.
    const auto wholeBucket = [](const LifecycleRule& rule) { return rule.Prefix().empty(); };
    const bool anyWhole = std::any_of(mRules.begin(), mRules.end(), wholeBucket);
    const bool anyPrefixed = !std::all_of(mRules.begin(), mRules.end(), wholeBucket);
    return anyWhole && anyPrefixed ? ModelErrorLifecyclePrefixConflict : 0;
}

std::string SetBucketLifecycleRequest::ComposeBody() const
{
    std::string lines;
    for (const LifecycleRule& rule : mRules) {
        lines += RuleLines(rule);
    }
    return XmlDocument("LifecycleConfiguration", lines);
}

} // namespace YSS
} // namespace QuendalCloud
