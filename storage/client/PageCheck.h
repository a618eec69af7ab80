#pragma once

#include <optional>

#include "storage/client/ParseFailure.h"
#include "storage/client/YssError.h"
#include "storage/model/ListBucketInventoryConfigurationsRequest.h"
#include "storage/model/ListBucketInventoryConfigurationsResult.h"
#include "storage/model/ListBucketsRequest.h"
#include "storage/model/ListBucketsResult.h"
#include "storage/model/ListLiveChannelRequest.h"
#include "storage/model/ListLiveChannelResult.h"
#include "storage/model/ListMultipartUploadsRequest.h"
#include "storage/model/ListMultipartUploadsResult.h"
#include "storage/model/ListObjectVersionsRequest.h"
#include "storage/model/ListObjectVersionsResult.h"
#include "storage/model/ListObjectsRequest.h"
#include "storage/model/ListObjectsResult.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/ListPartsResult.h"

namespace QuendalCloud {
namespace YSS {

// Whether a page names where the next one starts, past where it was asked from.
// Pages come in the service's byte order, so a next key or name that is empty or not
// after the one sent would ask for the same pages again, for ever.
bool HasUsableNextMarker(const ListObjectsRequest& request, const ListObjectsResult& page);
bool HasUsableNextMarker(const ListObjectVersionsRequest& request, const ListObjectVersionsResult& page);
bool HasUsableNextMarker(const ListMultipartUploadsRequest& request, const ListMultipartUploadsResult& page);
bool HasUsableNextMarker(const ListBucketsRequest& request, const ListBucketsResult& page);
bool HasUsableNextMarker(const ListLiveChannelRequest& request, const ListLiveChannelResult& page);
bool HasUsableNextMarker(const ListPartsRequest& request, const ListPartsResult& page);
// Continuation tokens are opaque: only an empty or a repeated one is unusable.
bool HasUsableNextMarker(const ListBucketInventoryConfigurationsRequest& request,
                         const ListBucketInventoryConfigurationsResult& page);

// The check of a paged listing: its parse failure stands also for a page that says it
// is truncated but gives no usable next marker.
struct PageCheck
{
    ParseFailure failure;
};

template <typename Request, typename R>
std::optional<YssError> ParseFailureOf(const PageCheck& check, const Request& request, const R& page)
{
    if (!page.ParseDone() || (page.IsTruncated() && !HasUsableNextMarker(request, page))) {
        return YssError(check.failure.code, check.failure.message);
    }
    return std::nullopt;
}

} // namespace YSS
} // namespace QuendalCloud
