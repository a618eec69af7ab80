/*
 * Answers two bucket listing requests with XML. Object versions reuse ObjectPage for parameters,
 * paging and entries, reporting every object as its sole "null" version marked latest. Multipart
 * uploads are read from the store, sorted by key then upload id, paged with BuildPage under their
 * own marker rule, and written with their common prefixes. Both return early, adding nothing more,
 * when reading the request's parameters fails.
 */
#include "tools/emulator/BucketListings.h"

#include <algorithm>
#include <vector>

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ListingPage.h"
#include "tools/emulator/ObjectPage.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"

namespace YssEmulator {

namespace {

constexpr char kNullVersion[] = "null";

}  // namespace

BucketListings::BucketListings(ObjectStore &store) : mStore(store) {}

void BucketListings::ListObjectVersions(IncomingRequest &request, Reply &reply)
{
    ObjectPage listing;
    if (!listing.Read(mStore, request, reply, "key-marker")) return;
    // With one version per key, a version-id marker only matters on the marker's own key, which it ends.
    const PageParams &params = listing.params;
    const Page<StoredObject> &page = listing.page;
    const auto &encode = listing.encode;
    XmlText xml("ListVersionsResult");
    xml.Element("Name", request.bucket).Element("Prefix", encode(params.prefix));
    xml.Element("KeyMarker", encode(params.keyMarker)).Element("VersionIdMarker", request.Param("version-id-marker"));
    xml.Element("MaxKeys", params.maxKeys).Element("Delimiter", encode(params.delimiter));
    if (listing.urlEncoding) xml.Element("EncodingType", "url");
    xml.Element("IsTruncated", page.truncated ? "true" : "false");
    if (page.truncated) {
        xml.Element("NextKeyMarker", encode(page.NextKeyMarker(KeyOfObject)));
        // "null" when the page ended on an object, empty when it ended on a common prefix.
        xml.Element("NextVersionIdMarker", page.lastEntry ? kNullVersion : "");
    }
    listing.AddEntries(xml, "Version", [](XmlText &entry) {
        entry.Element("VersionId", kNullVersion).Element("IsLatest", "true");
    });
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void BucketListings::ListMultipartUploads(IncomingRequest &request, Reply &reply)
{
    PageParams params;
    bool urlEncoding = false;
    // max-uploads is read into params.maxKeys, which MaxUploads then echoes.
    if (!ReadPageParams(request, reply, "key-marker", "max-uploads", params, urlEncoding)) return;
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    std::vector<StoredUpload> uploads = mStore.ListUploads(request.bucket);
    // Key then upload id gives a fixed order that the upload-id marker can resume from.
    std::sort(uploads.begin(), uploads.end(), [](const StoredUpload &a, const StoredUpload &b) {
        return a.key != b.key ? a.key < b.key : a.uploadId < b.uploadId;
    });
    // Without an upload-id marker the marker's key is done; with one, its later uploads follow.
    const std::string uploadIdMarker = request.Param("upload-id-marker");
    const bool hasKeyMarker = request.HasParam("key-marker");
    const Page<StoredUpload> page = BuildPage<StoredUpload>(
        uploads, params, [](const StoredUpload &upload) -> const std::string & { return upload.key; },
        [&](const StoredUpload &upload) {
            // With no key-marker every upload qualifies; with key-marker "b" and upload-id-marker
            // "u2", uploads of "b" with ids after "u2" and every key after "b" are kept, while an
            // empty upload-id-marker skips all of "b".
            if (!hasKeyMarker || upload.key > params.keyMarker) return true;
            return upload.key == params.keyMarker && !uploadIdMarker.empty() && upload.uploadId > uploadIdMarker;
        });

    const auto encode = ListingEncoder(urlEncoding);
    XmlText xml("ListMultipartUploadsResult");
    xml.Element("Bucket", request.bucket).Element("KeyMarker", encode(params.keyMarker));
    xml.Element("UploadIdMarker", uploadIdMarker);
    if (page.truncated) {
        // A page ending on a common prefix gives that prefix as NextKeyMarker and an empty
        // NextUploadIdMarker.
        xml.Element("NextKeyMarker", encode(page.lastEntry ? page.lastEntry->key : page.lastPrefix));
        xml.Element("NextUploadIdMarker", page.lastEntry ? page.lastEntry->uploadId : std::string());
    }
    xml.Element("Prefix", encode(params.prefix)).Element("Delimiter", encode(params.delimiter));
    xml.Element("MaxUploads", params.maxKeys);
    if (urlEncoding) xml.Element("EncodingType", "url");
    xml.Element("IsTruncated", page.truncated ? "true" : "false");
    // Every upload is reported as Standard storage, with Initiated in ISO 8601.
    for (const StoredUpload *upload : page.entries) {
        xml.Open("Upload")
            .Element("Key", encode(upload->key))
            .Element("UploadId", upload->uploadId)
            .Element("StorageClass", "Standard")
            .Element("Initiated", FormatIso8601(upload->initiated))
            .Close("Upload");
    }
    AddCommonPrefixes(xml, page.prefixes, encode);
    reply.SetTextBody(xml.Finish(), "application/xml");
}

}  // namespace YssEmulator
