/*
 * Models one bucket lifecycle rule. It holds an ID, a prefix, a status and a tag filter, plus
 * several possible actions: an expiry, storage-class transitions, aborting multipart uploads, and
 * noncurrent-version expiry and transitions. Each expiry is a LifecycleExpiry and each transition
 * list is a vector of LifecycleTransition. Mutable accessor overloads let callers edit these in
 * place. The Has* checks tell which actions are present, and equality lives in the .cpp.
 */
#pragma once

#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/model/LifecycleExpiry.h"
#include "storage/model/LifecycleTransition.h"
#include "storage/model/TagSet.h"

namespace QuendalCloud {
namespace YSS {

using LifecycleTransitionList = std::vector<LifecycleTransition>;

// One rule of a bucket's lifecycle: which objects (prefix and tags) and what
// happens to them.
class LifecycleRule
{
public:
    // Starts Enabled with empty strings, zeroed expiries, no transitions, no tags and the
    // delete-marker flag off, so every Has* check returns false.
    LifecycleRule() = default;

    const std::string& ID() const { return mId; }
    void SetID(const std::string& id) { mId = id; }
    const std::string& Prefix() const { return mPrefix; }
    void SetPrefix(const std::string& prefix) { mPrefix = prefix; }
    RuleStatus Status() const { return mStatus; }
    void SetStatus(RuleStatus status) { mStatus = status; }

    const LifecycleExpiry& Expiration() const { return mExpiration; }
    // The non-const overload returns a reference, so a caller can call SetDays or
    // SetCreatedBeforeDate on the rule's own expiry.
    LifecycleExpiry& Expiration() { return mExpiration; }
    const LifecycleTransitionList& TransitionList() const { return mTransitions; }
    LifecycleTransitionList& TransitionList() { return mTransitions; }
    const LifecycleExpiry& AbortMultipartUpload() const { return mAbortMultipartUpload; }
    LifecycleExpiry& AbortMultipartUpload() { return mAbortMultipartUpload; }
    const TagSet& Tags() const { return mTags; }
    TagSet& Tags() { return mTags; }
    bool ExpiredObjectDeleteMarker() const { return mExpiredObjectDeleteMarker; }
    void SetExpiredObjectDeleteMarker(bool on) { mExpiredObjectDeleteMarker = on; }
    const LifecycleExpiry& NoncurrentVersionExpiration() const { return mNoncurrentVersionExpiration; }
    LifecycleExpiry& NoncurrentVersionExpiration() { return mNoncurrentVersionExpiration; }
    const LifecycleTransitionList& NoncurrentVersionTransitionList() const { return mNoncurrentTransitions; }
    LifecycleTransitionList& NoncurrentVersionTransitionList() { return mNoncurrentTransitions; }

    // Counts the delete-marker flag as an expiry, so setting only the flag makes this true.
    bool HasExpiry() const;
    bool HasTransitions() const { return !mTransitions.empty(); }
    // Checks the abort expiry's day count or date.
    bool HasAbortUpload() const;
    // Only the day count counts: a noncurrent expiry has no date.
    bool HasNoncurrentExpiry() const { return mNoncurrentVersionExpiration.Days() != 0; }
    bool HasNoncurrentTransitions() const { return !mNoncurrentTransitions.empty(); }

    // Order-sensitive for transitions and tags. See the helpers in the .cpp.
    bool operator==(const LifecycleRule& other) const;
    bool operator!=(const LifecycleRule& other) const { return !(*this == other); }

private:
    std::string mId;
    std::string mPrefix;
    // New rules are active unless SetStatus says otherwise.
    RuleStatus mStatus = RuleStatus::Enabled;
    LifecycleExpiry mExpiration;
    LifecycleTransitionList mTransitions;
    LifecycleExpiry mAbortMultipartUpload;
    TagSet mTags;
    // Part of HasExpiry and of equality.
    bool mExpiredObjectDeleteMarker = false;
    LifecycleExpiry mNoncurrentVersionExpiration;
    LifecycleTransitionList mNoncurrentTransitions;
};

using LifecycleRuleList = std::vector<LifecycleRule>;

} // namespace YSS
} // namespace QuendalCloud
