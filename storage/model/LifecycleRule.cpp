/*
 * Holds the LifecycleRule checks that are too long to sit in the header. The "Has" checks report
 * which actions a rule carries. Equality compares every field of the rule, using helpers that
 * compare by value.
 */
#include "storage/model/LifecycleRule.h"

#include <algorithm>

namespace QuendalCloud {
namespace YSS {

namespace {

// Two expiries match only if both the day count and the date text match, so a days-only expiry
// never equals a date-only one.
bool SameExpiry(const LifecycleExpiry& a, const LifecycleExpiry& b)
{
    return a.Days() == b.Days() && a.CreatedBeforeDate() == b.CreatedBeforeDate();
}

// The four-iterator std::equal also compares lengths. Order matters, so lists with the same
// transitions in a different order differ.
bool SameTransitions(const LifecycleTransitionList& a, const LifecycleTransitionList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LifecycleTransition& x, const LifecycleTransition& y) {
                          return SameExpiry(x.Expiry(), y.Expiry()) && x.StorageClass() == y.StorageClass();
                      });
}

// Tags are compared pairwise in order, like transitions. A reordered tag set counts as a different
// rule.
bool SameTags(const TagSet& a, const TagSet& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Tag& x, const Tag& y) { return x.Key() == y.Key() && x.Value() == y.Value(); });
}

} // namespace

// True for a day count, a date, or the delete-marker flag, even when the expiry itself is empty.
bool LifecycleRule::HasExpiry() const
{
    return mExpiration.Days() != 0 || !mExpiration.CreatedBeforeDate().empty() || mExpiredObjectDeleteMarker;
}

// Has no delete-marker flag, unlike HasExpiry. Only the day count or the date count here.
bool LifecycleRule::HasAbortUpload() const
{
    return mAbortMultipartUpload.Days() != 0 || !mAbortMultipartUpload.CreatedBeforeDate().empty();
}

// Compares every field, including the noncurrent ones. Changing any list or expiry makes two rules
// unequal.
bool LifecycleRule::operator==(const LifecycleRule& other) const
{
    return mId == other.mId && mPrefix == other.mPrefix && mStatus == other.mStatus &&
           SameExpiry(mExpiration, other.mExpiration) &&
           SameExpiry(mAbortMultipartUpload, other.mAbortMultipartUpload) &&
           SameTransitions(mTransitions, other.mTransitions) && SameTags(mTags, other.mTags) &&
           mExpiredObjectDeleteMarker == other.mExpiredObjectDeleteMarker &&
           SameExpiry(mNoncurrentVersionExpiration, other.mNoncurrentVersionExpiration) &&
           SameTransitions(mNoncurrentTransitions, other.mNoncurrentTransitions);
}

} // namespace YSS
} // namespace QuendalCloud
