/*
 * Serves whole-object puts, gets, metadata reads, deletes and copies from the object store. Writes
 * stream the body into a temporary sink that yields size, MD5 and CRC-64, build a StoredObject
 * from it and commit the sink's file, releasing the sink only after the commit succeeds. Reads
 * open the stored file and answer it through the reply after conditional headers, response header
 * overrides and an optional single byte range have been applied. Request fields such as
 * rangeFault, rangeShift and corruptUpload alter ranged answers and copied bytes.
 */
#include "tools/emulator/ObjectOperations.h"

#include <algorithm>

#include "tools/emulator/BodySink.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

// Inclusive byte positions, so first 0 and last 9 cover ten bytes.
struct ByteRange {
    uint64_t first = 0;
    uint64_t last = 0;
};

// None means the header is ignored and the whole object answered; Unsatisfiable means the range
// lies outside the object.
enum class RangeKind { None, Valid, Unsatisfiable };

// One "bytes=first-last", "bytes=first-" or "bytes=-suffix"; anything else is ignored.
RangeKind ParseRange(const std::string &header, uint64_t size, ByteRange &range)
{
    if (!StartsWith(header, "bytes=")) return RangeKind::None;
    std::string bounds = TrimSpaces(header.substr(6));
    size_t dash = bounds.find('-');
    if (dash == std::string::npos || bounds.find(',') != std::string::npos) return RangeKind::None;
    std::string first = bounds.substr(0, dash);
    std::string last = bounds.substr(dash + 1);
    uint64_t a = 0, b = 0;
    // Suffix form: with size 100, "bytes=-30" gives 70-99 and "bytes=-200" gives 0-99; a suffix of
    // 0 or an empty object is unsatisfiable.
    if (first.empty()) {
        if (!ParseUint64(last, b)) return RangeKind::None;
        if (b == 0 || size == 0) return RangeKind::Unsatisfiable;
        range.first = b >= size ? 0 : size - b;
        range.last = size - 1;
        return RangeKind::Valid;
    }
    // Unparsable numbers, and below a last smaller than the first, make the whole header ignored
    // rather than refused.
    if (!ParseUint64(first, a) || (!last.empty() && !ParseUint64(last, b))) return RangeKind::None;
    if (!last.empty() && b < a) return RangeKind::None;
    // With size 100, "bytes=100-" is unsatisfiable, while "bytes=50-" and "bytes=50-500" both
    // become 50-99.
    if (a >= size) return RangeKind::Unsatisfiable;
    range.first = a;
    range.last = last.empty() || b >= size ? size - 1 : b;
    return RangeKind::Valid;
}

void ApplyResponseOverrides(const IncomingRequest &request, Reply &reply)
{
    // Each response-* query parameter present overrides the matching answer header; it runs after
    // the stored headers were set so it wins.
    static const std::pair<const char *, const char *> kOverrides[] = {
        {"response-content-type", "Content-Type"},
        {"response-content-language", "Content-Language"},
        {"response-expires", "Expires"},
        {"response-cache-control", "Cache-Control"},
        {"response-content-disposition", "Content-Disposition"},
        {"response-content-encoding", "Content-Encoding"}};
    for (const auto &item : kOverrides) {
        if (request.HasParam(item.first)) reply.SetHeader(item.second, request.Param(item.first));
    }
}

// A ranged answer that is not what was asked: fewer bytes under the asked
// Content-Range, or as many bytes from further on under their own.
void ApplyRangeFault(const IncomingRequest &request, uint64_t size, Reply &reply, uint64_t &offset, uint64_t &length)
{
    if (request.rangeFault == RangeFault::Short) {
        // Short halves the body length but leaves the asked Content-Range in place: asked 10-19,
        // five of the ten bytes are sent.
        length /= 2;
    } else if (request.rangeFault == RangeFault::Shift && size > length) {
        // Shift moves the start forward but never past size minus length: size 100, range 10-19
        // and shift 5 give 15-24, shift 200 gives 90-99. A range covering the whole object is
        // never shifted.
        offset = std::min(offset + request.rangeShift, size - length);
        reply.SetHeader("Content-Range", "bytes " + std::to_string(offset) + "-" +
                                             std::to_string(offset + length - 1) + "/" + std::to_string(size));
    }
}

}  // namespace

ObjectOperations::ObjectOperations(ObjectStore &store, const ServerClock &clock) : mStore(store), mClock(clock) {}

bool ObjectOperations::RefuseVersion(IncomingRequest &request, Reply &reply)
{
    // Any versionId parameter, whatever its value, ends the request with 404; returns true when it
    // did.
    if (!request.HasParam("versionId")) return false;
    Fail(reply, request, 404, "NoSuchVersion", "The specified version does not exist.",
         {{"VersionId", request.Param("versionId")}});
    return true;
}

void ObjectOperations::PutObject(IncomingRequest &request, Reply &reply)
{
    std::string contentMd5;
    // The bucket is checked before any body is read.
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    if (!CheckObjectAcl(request, reply) || !CheckUploadHeaders(request, reply, contentMd5)) return;
    BodySink sink(mStore.TempPath());
    if (!ReceiveBody(request, sink, reply) || !CheckDigest(request, contentMd5, sink.Md5(), reply)) return;

    StoredObject object;
    object.bucket = request.bucket;
    object.key = request.key;
    object.size = sink.Size();
    // The ETag is the upper-case hex of the body's MD5.
    object.etag = HexEncode(reinterpret_cast<const unsigned char *>(sink.Md5().data()), sink.Md5().size(), true);
    object.crc64 = sink.Crc64();
    object.lastModified = mClock.Now();
    object.objectType = "Normal";
    object.headers = ObjectHeadersFrom(request);
    if (FailOnStore(reply, request, mStore.CommitObject(object, sink.Path()))) return;
    sink.Release();
    reply.SetHeader("ETag", Quoted(object.etag));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(object.crc64));
    // Echoes the MD5 of the received bytes in base64.
    reply.SetHeader("Content-MD5", Base64Encode(sink.Md5()));
}

void ObjectOperations::GetObject(IncomingRequest &request, Reply &reply)
{
    if (RefuseVersion(request, reply)) return;
    StoredObject object;
    std::shared_ptr<SharedFile> file;
    if (FailOnStore(reply, request, mStore.OpenObject(request.bucket, request.key, object, file))) return;
    // 412 and 304 end the request here; any other result goes on to answer the object.
    int condition = EvaluateConditions(request, object);
    if (condition == 412) {
        Fail(reply, request, 412, "PreconditionFailed",
             "At least one of the pre-conditions you specified did not hold.");
        return;
    }
    if (condition == 304) {
        reply.status = 304;
        reply.SetHeader("ETag", Quoted(object.etag));
        reply.SetHeader("Last-Modified", FormatHttpDate(object.lastModified));
        return;
    }
    AddObjectHeaders(reply, object);
    ApplyResponseOverrides(request, reply);
    // The default range covers the whole object; for an empty object it reads 0-0 but is used only
    // when a range was valid.
    ByteRange range{0, object.size == 0 ? 0 : object.size - 1};
    // The Range header is ignored entirely when the request's range fault is Ignore.
    RangeKind kind = request.HasHeader("Range") && request.rangeFault != RangeFault::Ignore
                         ? ParseRange(request.Header("Range"), object.size, range)
                         : RangeKind::None;
    // An unsatisfiable range is answered 416 only with x-yss-range-behavior standard; otherwise it
    // falls through and the whole object is sent with the status unchanged.
    if (kind == RangeKind::Unsatisfiable && request.Header("x-yss-range-behavior") == "standard") {
        Fail(reply, request, 416, "InvalidRange", "The requested range is not satisfiable",
             {{"RangeRequested", request.Header("Range")}, {"ActualObjectSize", std::to_string(object.size)}});
        reply.SetHeader("Content-Range", "bytes */" + std::to_string(object.size));
        return;
    }
    uint64_t offset = 0;
    uint64_t length = object.size;
    if (kind == RangeKind::Valid) {
        reply.status = 206;
        offset = range.first;
        length = range.last - range.first + 1;
        reply.SetHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                                             "/" + std::to_string(object.size));
        // Fault adjustments run after Content-Range was set, so Short keeps the asked range in the
        // header.
        ApplyRangeFault(request, object.size, reply, offset, length);
    }
    // The content type is read back from the reply so that response-content-type replaces the
    // stored one.
    std::string contentType = reply.Header("Content-Type");
    // HEAD announces the length without attaching the file.
    if (request.IsHead()) {
        reply.SetBodyLength(length);
    } else {
        reply.SetFileBody(file, offset, length, contentType);
    }
}

void ObjectOperations::GetObjectMeta(IncomingRequest &request, Reply &reply)
{
    if (RefuseVersion(request, reply)) return;
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    reply.SetHeader("ETag", Quoted(object.etag));
    reply.SetHeader("Last-Modified", FormatHttpDate(object.lastModified));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(object.crc64));
    // Only the length is announced; no body is attached.
    reply.SetBodyLength(object.size);
}

void ObjectOperations::DeleteObject(IncomingRequest &request, Reply &reply)
{
    if (RefuseVersion(request, reply)) return;
    StoreStatus status = mStore.DeleteObject(request.bucket, request.key);
    if (status == StoreStatus::NoSuchKey) status = StoreStatus::Ok;  // deleting nothing succeeds
    if (FailOnStore(reply, request, status)) return;
    reply.status = 204;
}

void ObjectOperations::CopyObject(IncomingRequest &request, Reply &reply)
{
    std::string sourceBucket, sourceKey;
    if (!ParseCopySource(request, reply, sourceBucket, sourceKey) || !CheckObjectAcl(request, reply)) return;
    std::string directive = request.HasHeader("x-yss-metadata-directive") ? request.Header("x-yss-metadata-directive")
                                                                            : "COPY";
    if (directive != "COPY" && directive != "REPLACE") {
        Fail(reply, request, 400, "InvalidArgument", "Unknown metadata directive.",
             {{"ArgumentName", "x-yss-metadata-directive"}, {"ArgumentValue", directive}});
        return;
    }
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    StoredObject source;
    std::shared_ptr<SharedFile> file;
    if (!OpenCopySource(mStore, request, reply, sourceBucket, sourceKey, source, file)) return;

    BodySink sink(mStore.TempPath());
    // Requests flagged corruptUpload alter one byte of the copy; the offset is clamped to the last
    // byte, or 0 for an empty source.
    if (request.corruptUpload) sink.CorruptByteAt(std::min(request.corruptOffset, source.size ? source.size - 1 : 0));
    if (!CopyRange(*file, 0, source.size, sink)) {
        FailOnStore(reply, request, StoreStatus::IoError);
        return;
    }
    // The copy inherits the source's size, ETag, type and headers; only the CRC is recomputed from
    // the copied bytes.
    StoredObject object = source;
    object.bucket = request.bucket;
    object.key = request.key;
    object.crc64 = sink.Crc64();
    object.lastModified = mClock.Now();
    // REPLACE takes headers from the request; COPY keeps the source's.
    if (directive == "REPLACE") object.headers = ObjectHeadersFrom(request);
    // The source's ACL never carries over: the copy gets the request's ACL header, or none.
    RemoveField(object.headers, "x-yss-object-acl");
    if (request.HasHeader("x-yss-object-acl")) object.headers.emplace_back("x-yss-object-acl",
                                                                           request.Header("x-yss-object-acl"));
    if (FailOnStore(reply, request, mStore.CommitObject(object, sink.Path()))) return;
    sink.Release();
    XmlText xml("CopyObjectResult");
    xml.Element("LastModified", FormatIso8601(object.lastModified)).Element("ETag", Quoted(object.etag));
    reply.SetTextBody(xml.Finish(), "application/xml");
    reply.SetHeader("ETag", Quoted(object.etag));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(object.crc64));
}

}  // namespace YssEmulator
