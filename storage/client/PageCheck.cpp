/*
 * Decides for each listing type whether a truncated page's next marker moves past the request's
 * marker, so PageCheck can stop a listing that would loop. Keys and names compare as std::string
 * bytes. Paired markers also advance on a different id within the same key. Part numbers compare
 * as numbers, and tokens only need to differ.
 */
#include "storage/client/PageCheck.h"

namespace QuendalCloud {
namespace YSS {

namespace {

bool After(const std::string& sent, const std::string& next)
{
    // For example, with "b" sent, a next marker of "c" is usable, while "b", "a" or an empty one
    // is not.
    return !next.empty() && next > sent;
}

// A key marker with a second marker (version or upload id) within the same key.
bool PairAfter(const std::string& sentKey, const std::string& sentId, const std::string& nextKey,
               const std::string& nextId)
{
    // For example, with key "k" and id "1" sent, a next pair of "k" and "2" is usable but "k" and
    // "1" is not; any later key is usable whatever its id.
    return After(sentKey, nextKey) || (!nextKey.empty() && nextKey == sentKey && nextId != sentId);
}

} // namespace

bool HasUsableNextMarker(const ListObjectsRequest& request, const ListObjectsResult& page)
{
    return After(request.Marker().Value(), page.NextMarker());
}

bool HasUsableNextMarker(const ListObjectVersionsRequest& request, const ListObjectVersionsResult& page)
{
    return PairAfter(request.KeyMarker().Value(), request.VersionIdMarker().Value(), page.NextKeyMarker(),
                     page.NextVersionIdMarker());
}

bool HasUsableNextMarker(const ListMultipartUploadsRequest& request, const ListMultipartUploadsResult& page)
{
    return PairAfter(request.KeyMarker().Value(), request.UploadIdMarker().Value(), page.NextKeyMarker(),
                     page.NextUploadIdMarker());
}

bool HasUsableNextMarker(const ListBucketsRequest& request, const ListBucketsResult& page)
{
    return After(request.Marker().Value(), page.NextMarker());
}

bool HasUsableNextMarker(const ListLiveChannelRequest& request, const ListLiveChannelResult& page)
{
    return After(request.Marker(), page.NextMarker());
}

bool HasUsableNextMarker(const ListPartsRequest& request, const ListPartsResult& page)
{
    // Part numbers must strictly grow: with 5 sent, a next marker of 5 is refused and 6 is
    // accepted.
    return page.NextPartNumberMarker() > request.PartNumberMarker().Value();
}

bool HasUsableNextMarker(const ListBucketInventoryConfigurationsRequest& request,
                         const ListBucketInventoryConfigurationsResult& page)
{
    return !page.NextContinuationToken().empty() &&
           page.NextContinuationToken() != request.ContinuationToken().Value();
}

} // namespace YSS
} // namespace QuendalCloud
