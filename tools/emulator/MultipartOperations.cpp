/*
 * Serves the multipart upload requests against the object store: an upload is created with an id,
 * parts are received or copied into temporary sinks and committed under that id, listed in pages,
 * and finally joined into one object or aborted. Each request resolves its upload through
 * FindUpload, which also requires the upload to belong to the request's bucket and key. Completion
 * runs in three store steps: BeginCompletion reserves the upload, the listed parts are checked
 * against it, then FinishCompletion stores the object or CancelCompletion releases the
 * reservation. The joined object's size, CRC-64 and ETag are computed from the parts' recorded
 * metadata, in the order the client listed them.
 */
#include "tools/emulator/MultipartOperations.h"

#include <algorithm>
#include <vector>

#include "tools/emulator/BodySink.h"
#include "tools/emulator/Crc64Ecma.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/Md5Hasher.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

// Upper bound on the completion XML body that ReadPartList accepts (4 MiB); a larger list is
// answered EntityTooLarge.
constexpr uint64_t kMaxCompleteBody = 4 * 1024 * 1024;

// Raw bytes as upper-case hex, used for the multipart ETag; a 16-byte MD5 gives 32 characters.
std::string UpperHex(const std::string &bytes)
{
    return HexEncode(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), true);
}

// Value of one hex digit in either case; any other character counts as 0 rather than failing.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Each pair of hex digits becomes one byte, e.g. "0aFF" gives 0x0A and 0xFF; a trailing odd
// character is dropped.
std::string HexToBytes(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
    }
    return bytes;
}

// Parses "bytes=first-last" or "bytes=first-" against the source size.
bool ParseCopyRange(const std::string &header, uint64_t size, uint64_t &offset, uint64_t &length)
{
    if (!StartsWith(header, "bytes=")) return false;
    std::string bounds = header.substr(6);
    size_t dash = bounds.find('-');
    if (dash == std::string::npos) return false;
    uint64_t first = 0, last = 0;
    if (!ParseUint64(bounds.substr(0, dash), first)) return false;
    std::string lastText = bounds.substr(dash + 1);
    // Open-ended form runs to the end of the source: with size 100, "bytes=40-" gives offset 40
    // and length 60. "bytes=0-" on an empty source is accepted with length 0, while any other
    // start at or past the end is refused.
    if (lastText.empty()) {
        if (first >= size && !(first == 0 && size == 0)) return false;
        offset = first;
        length = size - first;
        return true;
    }
    // Closed form must lie inside the source: with size 100, "bytes=10-19" gives offset 10 and
    // length 10, while a last of 100 or a last below the first is refused.
    if (!ParseUint64(lastText, last) || last < first || last >= size) return false;
    offset = first;
    length = last - first + 1;
    return true;
}

// Keys in XML answers are URL-encoded only when the request asked for encoding-type url.
std::string EncodedKey(const std::string &key, bool urlEncoding) { return urlEncoding ? UrlEncode(key) : key; }

// Reads, checks and parses the part list of a completion; answers and returns false when it is not usable.
bool ReadPartList(IncomingRequest &request, Reply &reply, const std::string &contentMd5,
                  std::vector<CompletePart> &listed)
{
    std::string body;
    if (!ReadSmallBody(request, reply, kMaxCompleteBody, "EntityTooLarge", "The completion list is too large.",
                       body)) {
        return false;
    }
    // The Content-MD5 found by CheckUploadHeaders is compared with the MD5 of the body as read,
    // before the XML is parsed.
    if (!CheckDigest(request, contentMd5, Md5(body), reply)) return false;
    // An empty part list is answered exactly like XML that does not parse.
    if (ParseCompleteBody(body, listed) != CompleteBodyStatus::Ok || listed.empty()) {
        Fail(reply, request, 400, "MalformedXML",
             "The XML you provided was not well-formed or did not validate against our published schema.");
        return false;
    }
    // Part numbers must strictly increase, so duplicates fail too: 1, 3, 3 is refused naming part
    // 3. This also guarantees the list is sorted for the checks that follow.
    for (size_t i = 1; i < listed.size(); ++i) {
        if (listed[i].partNumber <= listed[i - 1].partNumber) {
            Fail(reply, request, 400, "InvalidPartOrder",
                 "The list of parts was not in ascending order. The parts list must be specified in order by "
                 "part number.",
                 {{"PartNumber", std::to_string(listed[i].partNumber)}});
            return false;
        }
    }
    return true;
}

// Parts are in ascending number.
const StoredPart *FindPart(const StoredUpload &upload, int partNumber)
{
    // Binary search, valid only because upload.parts is in ascending part number; null when that
    // number was never uploaded.
    auto it = std::lower_bound(upload.parts.begin(), upload.parts.end(), partNumber,
                               [](const StoredPart &part, int number) { return part.partNumber < number; });
    return it != upload.parts.end() && it->partNumber == partNumber ? &*it : nullptr;
}

// Every listed part exists with that ETag, and all but the last are big enough.
bool CheckListedParts(const IncomingRequest &request, Reply &reply, const StoredUpload &upload,
                      const std::vector<CompletePart> &listed)
{
    for (size_t i = 0; i < listed.size(); ++i) {
        const StoredPart *part = FindPart(upload, listed[i].partNumber);
        // The listed ETag is compared with its surrounding quotes removed, so a quoted ETag
        // matches the stored unquoted one.
        if (!part || TrimQuotes(listed[i].etag) != part->etag) {
            Fail(reply, request, 400, "InvalidPart",
                 "One or more of the specified parts could not be found. The part may not have been uploaded, or "
                 "the specified entity tag may not match the part's entity tag.",
                 {{"PartNumber", std::to_string(listed[i].partNumber)}, {"ETag", listed[i].etag}});
            return false;
        }
        // Only the final listed part may be below kMinPartSize: a single small part completes, but
        // a small part followed by any other fails with EntityTooSmall naming it.
        if (i + 1 < listed.size() && part->size < kMinPartSize) {
            Fail(reply, request, 400, "EntityTooSmall",
                 "Your proposed upload is smaller than the minimum allowed object size.",
                 {{"PartNumber", std::to_string(listed[i].partNumber)},
                  {"MinSizeAllowed", std::to_string(kMinPartSize)},
                  {"ProposedSize", std::to_string(part->size)}});
            return false;
        }
    }
    return true;
}

// The object the listed parts make, from their sizes and digests alone: the ETag
// is the digest of the parts' digests and their count.
StoredObject JoinParts(const StoredUpload &upload, const std::vector<CompletePart> &listed,
                       std::vector<StoredPart> &parts)
{
    StoredObject object;
    Md5Hasher etagHasher;
    parts.clear();
    for (const CompletePart &entry : listed) {
        // Dereferenced directly: CheckListedParts must already have confirmed that every listed
        // number exists.
        const StoredPart &part = *FindPart(upload, entry.partNumber);
        // The CRC-64 of the concatenation is built by combining the running value with each part's
        // CRC and length, in list order.
        object.crc64 = Crc64EcmaCombine(object.crc64, part.crc64, part.size);
        object.size += part.size;
        // Each part's stored hex MD5 is turned back into raw bytes before being fed to the ETag
        // hasher.
        std::string md5 = HexToBytes(part.md5Hex);
        etagHasher.Update(md5.data(), md5.size());
        parts.push_back(part);
    }
    // Two parts give the upper-hex MD5 of their 32 concatenated raw digest bytes followed by "-2".
    object.etag = UpperHex(etagHasher.Finish()) + "-" + std::to_string(listed.size());
    return object;
}

void AnswerCompletion(const IncomingRequest &request, Reply &reply, const StoredObject &object, bool urlEncoding)
{
    XmlText xml("CompleteMultipartUploadResult");
    if (urlEncoding) xml.Element("EncodingType", "url");
    // Location always URL-encodes the key, whatever the encoding type, while the Key element
    // follows the request's choice.
    xml.Element("Location", "http://" + request.Header("Host") + "/" + object.bucket + "/" + UrlEncode(object.key));
    xml.Element("Bucket", object.bucket).Element("Key", EncodedKey(object.key, urlEncoding));
    xml.Element("ETag", Quoted(object.etag));
    reply.SetTextBody(xml.Finish(), "application/xml");
    reply.SetHeader("ETag", Quoted(object.etag));
    // The CRC-64 header is written as a decimal number.
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(object.crc64));
}

// A whole-number query parameter; answers 400 when it is present but not a number.
bool NumberParam(const IncomingRequest &request, Reply &reply, const std::string &name, uint64_t &value)
{
    // An absent parameter succeeds and leaves value at the caller's default; a present one must
    // parse as an unsigned number.
    if (!request.HasParam(name) || ParseUint64(request.Param(name), value)) return true;
    Fail(reply, request, 400, "InvalidArgument", "Argument " + name + " is not valid.",
         {{"ArgumentName", name}, {"ArgumentValue", request.Param(name)}});
    return false;
}

}  // namespace

MultipartOperations::MultipartOperations(ObjectStore &store, const ServerClock &clock,
                                         const std::atomic<uint32_t> &listPartsPageSize)
    : mStore(store), mClock(clock), mListPartsPageSize(listPartsPageSize)
{
}

bool MultipartOperations::FindUpload(IncomingRequest &request, Reply &reply, StoredUpload &upload, bool withParts)
{
    const std::string uploadId = request.Param("uploadId");
    StoreStatus status = withParts ? mStore.FindUpload(uploadId, upload) : mStore.FindUploadHead(uploadId, upload);
    // An upload id found under another bucket or key is answered as if it did not exist.
    if (status == StoreStatus::Ok && (upload.bucket != request.bucket || upload.key != request.key)) {
        status = StoreStatus::NoSuchUpload;
    }
    // A missing upload is reported as NoSuchBucket when the bucket itself is gone, so the bucket
    // error takes priority.
    if (status == StoreStatus::NoSuchUpload && !mStore.FindBucket(request.bucket)) status = StoreStatus::NoSuchBucket;
    // FailOnStore returns true when it has written an error, so this is true only for a found,
    // matching upload.
    return !FailOnStore(reply, request, status);
}

bool MultipartOperations::CheckPartNumber(IncomingRequest &request, Reply &reply)
{
    uint64_t number = 0;
    // Accepted range is 1 to kMaxPartNumber; a missing or non-numeric value fails the parse and
    // gets the same InvalidArgument answer.
    if (ParseUint64(request.Param("partNumber"), number) && number >= 1 && number <= kMaxPartNumber) return true;
    Fail(reply, request, 400, "InvalidArgument", "Part number must be an integer between 1 and 10000, inclusive.",
         {{"ArgumentName", "partNumber"}, {"ArgumentValue", request.Param("partNumber")}});
    return false;
}

void MultipartOperations::Initiate(IncomingRequest &request, Reply &reply)
{
    bool urlEncoding = false;
    if (!CheckEncodingType(request, reply, urlEncoding) || !CheckObjectAcl(request, reply)) return;
    StoredUpload upload;
    upload.bucket = request.bucket;
    upload.key = request.key;
    upload.initiated = mClock.Now();
    upload.headers = ObjectHeadersFrom(request);
    // CreateUpload assigns the upload id that the answer below reports.
    if (FailOnStore(reply, request, mStore.CreateUpload(upload))) return;
    XmlText xml("InitiateMultipartUploadResult");
    if (urlEncoding) xml.Element("EncodingType", "url");
    xml.Element("Bucket", upload.bucket).Element("Key", EncodedKey(upload.key, urlEncoding));
    xml.Element("UploadId", upload.uploadId);
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void MultipartOperations::UploadPart(IncomingRequest &request, Reply &reply)
{
    StoredUpload upload;
    std::string contentMd5;
    // A bad part number is reported before the upload lookup, and both before any header check or
    // body read.
    if (!CheckPartNumber(request, reply) || !FindUpload(request, reply, upload) ||
        !CheckUploadHeaders(request, reply, contentMd5)) {
        return;
    }
    BodySink sink(mStore.TempPath());
    // The body is streamed to a temporary file; its MD5 is compared with Content-MD5 only after
    // all of it arrived.
    if (!ReceiveBody(request, sink, reply) || !CheckDigest(request, contentMd5, sink.Md5(), reply)) return;
    StoredPart part = sink.ToPart(request.partNumber, mClock.Now());
    // CommitPart takes the temporary file by path; the sink is released only once the commit
    // succeeded, so on any earlier return it still holds the file.
    if (FailOnStore(reply, request, mStore.CommitPart(upload.uploadId, part, sink.Path()))) return;
    sink.Release();
    reply.SetHeader("ETag", Quoted(part.etag));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(part.crc64));
    // Echoes the MD5 of the received bytes in base64.
    reply.SetHeader("Content-MD5", Base64Encode(sink.Md5()));
}

void MultipartOperations::UploadPartCopy(IncomingRequest &request, Reply &reply)
{
    StoredUpload upload;
    std::string sourceBucket, sourceKey;
    if (!CheckPartNumber(request, reply) || !FindUpload(request, reply, upload) ||
        !ParseCopySource(request, reply, sourceBucket, sourceKey)) {
        return;
    }
    StoredObject source;
    std::shared_ptr<SharedFile> file;
    if (!OpenCopySource(mStore, request, reply, sourceBucket, sourceKey, source, file)) return;
    uint64_t offset = 0;
    // Without a range header the whole source object becomes the part.
    uint64_t length = source.size;
    if (request.HasHeader("x-yss-copy-source-range") &&
        !ParseCopyRange(request.Header("x-yss-copy-source-range"), source.size, offset, length)) {
        Fail(reply, request, 400, "InvalidArgument", "The specified copy source range is not valid.",
             {{"ArgumentName", "x-yss-copy-source-range"},
              {"ArgumentValue", request.Header("x-yss-copy-source-range")}});
        return;
    }
    // The size limit applies to the copied length, so a ranged copy from a large source can pass.
    if (length > kMaxObjectSize) {
        Fail(reply, request, 400, "EntityTooLarge", "Your proposed upload exceeds the maximum allowed size.");
        return;
    }
    BodySink sink(mStore.TempPath());
    // Requests flagged corruptUpload alter one byte of the copy; the offset is clamped to the last
    // copied byte, or 0 for an empty copy.
    if (request.corruptUpload) sink.CorruptByteAt(std::min(request.corruptOffset, length ? length - 1 : 0));
    if (!CopyRange(*file, offset, length, sink)) {
        // A failed read or write while copying is answered as a store I/O error.
        FailOnStore(reply, request, StoreStatus::IoError);
        return;
    }
    StoredPart part = sink.ToPart(request.partNumber, mClock.Now());
    if (FailOnStore(reply, request, mStore.CommitPart(upload.uploadId, part, sink.Path()))) return;
    sink.Release();
    XmlText xml("CopyPartResult");
    xml.Element("LastModified", FormatIso8601(part.lastModified)).Element("ETag", Quoted(part.etag));
    reply.SetTextBody(xml.Finish(), "application/xml");
    reply.SetHeader("ETag", Quoted(part.etag));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(part.crc64));
}

void MultipartOperations::ListParts(IncomingRequest &request, Reply &reply)
{
    StoredUpload upload;
    bool urlEncoding = false;
    if (!FindUpload(request, reply, upload, true) || !CheckEncodingType(request, reply, urlEncoding)) return;
    uint64_t maxParts = 1000;
    uint64_t marker = 0;
    if (!NumberParam(request, reply, "max-parts", maxParts) ||
        !NumberParam(request, reply, "part-number-marker", marker)) {
        return;
    }
    // A max-parts above 1000 is cut to 1000 and reported that way in MaxParts.
    maxParts = std::min<uint64_t>(maxParts, 1000);
    // The page is also bounded by the configured page size, read atomically per request and raised
    // to at least 1: max-parts 1000 with page size 2 answers two parts marked truncated. max-parts
    // 0 lists none and is truncated whenever a part follows the marker.
    uint64_t page = std::min<uint64_t>(maxParts, std::max<uint32_t>(1, mListPartsPageSize.load()));

    XmlText xml("ListPartsResult");
    if (urlEncoding) xml.Element("EncodingType", "url");
    xml.Element("Bucket", upload.bucket).Element("Key", EncodedKey(upload.key, urlEncoding));
    xml.Element("UploadId", upload.uploadId).Element("PartNumberMarker", marker);
    std::vector<const StoredPart *> listed;
    bool truncated = false;
    for (const StoredPart &part : upload.parts) {
        // Parts at or below the marker belong to earlier pages; the walk relies on upload.parts
        // being in ascending order.
        if (static_cast<uint64_t>(part.partNumber) <= marker) continue;
        if (listed.size() >= page) {
            truncated = true;
            break;
        }
        listed.push_back(&part);
    }
    // NextPartNumberMarker is the last part listed, or the incoming marker when the page is empty.
    uint64_t next = listed.empty() ? marker : static_cast<uint64_t>(listed.back()->partNumber);
    // A positive endlessListingStep makes every page claim truncation and advance the marker by
    // that step, whatever parts exist: marker 5 with step 3 answers next 8.
    if (request.endlessListingStep > 0) {
        truncated = true;
        next = marker + request.endlessListingStep;
    }
    xml.Element("NextPartNumberMarker", next).Element("MaxParts", maxParts);
    xml.Element("IsTruncated", truncated ? "true" : "false");
    for (const StoredPart *part : listed) {
        xml.Open("Part")
            .Element("PartNumber", static_cast<uint64_t>(part->partNumber))
            .Element("LastModified", FormatIso8601(part->lastModified))
            .Element("ETag", Quoted(part->etag))
            .Element("HashCrc64ecma", part->crc64)
            .Element("Size", part->size)
            .Close("Part");
    }
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void MultipartOperations::Complete(IncomingRequest &request, Reply &reply)
{
    StoredUpload upload;
    bool urlEncoding = false;
    std::string contentMd5;
    std::vector<CompletePart> listed;
    // Upload, encoding type, ACL header, upload headers and the part list are all checked before
    // anything is reserved, so a failure here leaves the store untouched.
    if (!FindUpload(request, reply, upload) || !CheckEncodingType(request, reply, urlEncoding) ||
        !CheckObjectAcl(request, reply) || !CheckUploadHeaders(request, reply, contentMd5) ||
        !ReadPartList(request, reply, contentMd5, listed)) {
        return;
    }
    // Reserved from here on, so that a concurrent completion or abort cannot interleave.
    if (FailOnStore(reply, request, mStore.BeginCompletion(upload.uploadId, upload))) return;
    // FindUpload above fetched no parts, so the parts searched here are those in upload as
    // BeginCompletion left it.
    if (!CheckListedParts(request, reply, upload, listed)) {
        // A bad list releases the reservation, leaving the upload open for another completion or
        // an abort.
        mStore.CancelCompletion(upload.uploadId);
        return;
    }
    std::vector<StoredPart> parts;
    StoredObject object = JoinParts(upload, listed, parts);
    object.bucket = upload.bucket;
    object.key = upload.key;
    object.lastModified = mClock.Now();
    object.objectType = "Multipart";
    // Headers come from Initiate; an ACL header on the completion request replaces the stored one.
    object.headers = upload.headers;
    if (request.HasHeader("x-yss-object-acl")) {
        SetField(object.headers, "x-yss-object-acl", request.Header("x-yss-object-acl"));
    }
    // If storing fails, the reply carries the store error and no completion result is written.
    if (FailOnStore(reply, request, mStore.FinishCompletion(upload.uploadId, object, parts))) return;
    AnswerCompletion(request, reply, object, urlEncoding);
}

void MultipartOperations::Abort(IncomingRequest &request, Reply &reply)
{
    StoredUpload upload;
    if (!FindUpload(request, reply, upload)) return;
    if (FailOnStore(reply, request, mStore.AbortUpload(upload.uploadId))) return;
    // Abort answers 204 with no body once the store removed the upload.
    reply.status = 204;
}

}  // namespace YssEmulator
