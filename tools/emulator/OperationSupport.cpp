/*
 * Shared steps that operation handlers build on. They turn store statuses and validation failures
 * into error replies and check upload headers, ACL values and encoding-type. They also receive
 * request bodies into a BodySink under the object size cap and check Content-MD5. Further helpers
 * copy byte ranges from a SharedFile, store small text bodies as objects, and evaluate conditional
 * and copy-source headers. Helpers that return false have already filled the reply with the error,
 * so a handler can simply stop when it sees false.
 */
#include "tools/emulator/OperationSupport.h"

#include <vector>

#include "tools/emulator/BodySink.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// Range copies move data through a buffer of 1 MiB.
constexpr size_t kCopyChunk = 1 << 20;

// The list is split on commas, and each item is trimmed of spaces and then of quotes. "*" matches
// any etag. For example, `"abc", "def"` with etag def matches on the second item.
bool EtagListMatches(const std::string &list, const std::string &etag)
{
    size_t pos = 0;
    // Using <= lets an empty item after a trailing comma still be looked at before the loop ends.
    while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        std::string item = TrimQuotes(TrimSpaces(list.substr(pos, comma == std::string::npos ? comma : comma - pos)));
        if (item == "*" || item == etag) return true;
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return false;
}

// A date condition that is present and parses.
bool DateCondition(const IncomingRequest &request, const std::string &name, int64_t &when)
{
    // A date that fails to parse counts as absent, so that condition is skipped instead of failing
    // the request.
    return request.HasHeader(name) && ParseHttpDate(request.Header(name), when);
}

// The name an object keeps a request header under, or "" when it keeps no such header.
std::string StoredHeaderName(const std::string &name)
{
    // Matching ignores case but returns the spelling listed here, so "content-type" is stored as
    // "Content-Type".
    static const char *const kNames[] = {"Content-Type",     "Cache-Control",    "Content-Disposition",
                                         "Content-Encoding", "Content-Language", "Expires",
                                         "x-yss-object-acl", "x-yss-tagging",    "x-yss-storage-class"};
    for (const char *known : kNames) {
        if (EqualsIgnoreCase(name, known)) return known;
    }
    // User metadata answers with the prefix in lower case and the key as it was given.
    static const std::string kMetaPrefix = "x-yss-meta-";
    // For example, "X-YSS-Meta-Color" is stored as "x-yss-meta-Color".
    return StartsWith(AsciiLower(name), kMetaPrefix) ? kMetaPrefix + name.substr(kMetaPrefix.size()) : std::string();
}

void FailIncompleteBody(IncomingRequest &request, Reply &reply)
{
    // The body did not arrive whole: nobody is left to read an answer.
    request.AbortConnection();
    Fail(reply, request, 400, "IncompleteBody",
         "You did not provide the number of bytes specified by the Content-Length HTTP header.");
}

}  // namespace

void Fail(Reply &reply, const IncomingRequest &request, int status, const std::string &code,
          const std::string &message, const FieldList &extra)
{
    reply.SetError(status, code, message, request.requestId, request.Header("Host"), extra);
}

bool FailOnStore(Reply &reply, const IncomingRequest &request, StoreStatus status)
{
    // Ok is the only status that returns false, meaning nothing failed. Every other status fills
    // the reply.
    switch (status) {
    case StoreStatus::Ok: return false;
    case StoreStatus::NoSuchBucket:
        Fail(reply, request, 404, "NoSuchBucket", "The specified bucket does not exist.",
             {{"BucketName", request.bucket}});
        return true;
    case StoreStatus::NoSuchKey:
        Fail(reply, request, 404, "NoSuchKey", "The specified key does not exist.", {{"Key", request.key}});
        return true;
    case StoreStatus::NoSuchUpload:
        Fail(reply, request, 404, "NoSuchUpload",
             "The specified upload does not exist. The upload ID may be invalid, or the upload may have been "
             "aborted or completed.",
             {{"UploadId", request.Param("uploadId")}});
        return true;
    case StoreStatus::BucketAlreadyExists:
        Fail(reply, request, 409, "BucketAlreadyExists", "The requested bucket name is not available.",
             {{"BucketName", request.bucket}});
        return true;
    case StoreStatus::BucketNotEmpty:
        Fail(reply, request, 409, "BucketNotEmpty", "The bucket you tried to delete is not empty.",
             {{"BucketName", request.bucket}});
        return true;
    case StoreStatus::IoError:
        Fail(reply, request, 500, "InternalError", "We encountered an internal error. Please try again.");
        return true;
    }
    // A value outside the listed statuses still counts as a failure, with the reply left
    // untouched.
    return true;
}

void CloseAfterAnswer(IncomingRequest &request, Reply &reply)
{
    // The request is marked to close and the client is told so through the header.
    request.CloseAfterResponse();
    reply.SetHeader("Connection", "close");
}

std::string Quoted(const std::string &etag) { return "\"" + etag + "\""; }

bool IsValidAcl(const std::string &acl, bool allowDefault)
{
    // "default" is accepted only when the caller allows it, as CheckObjectAcl does for object
    // ACLs.
    return acl == "private" || acl == "public-read" || acl == "public-read-write" || (allowDefault && acl == "default");
}

bool CheckObjectAcl(const IncomingRequest &request, Reply &reply)
{
    // A request without the header passes.
    if (!request.HasHeader("x-yss-object-acl") || IsValidAcl(request.Header("x-yss-object-acl"), true)) return true;
    Fail(reply, request, 400, "InvalidArgument", "no such object access control exists",
         {{"ArgumentName", "x-yss-object-acl"}, {"ArgumentValue", request.Header("x-yss-object-acl")}});
    return false;
}

bool CheckEncodingType(const IncomingRequest &request, Reply &reply, bool &urlEncoding)
{
    urlEncoding = false;
    if (!request.HasParam("encoding-type")) return true;
    if (request.Param("encoding-type") == "url") {
        urlEncoding = true;
        return true;
    }
    Fail(reply, request, 400, "InvalidArgument", "Invalid Encoding Method specified in Request",
         {{"ArgumentName", "encoding-type"}, {"ArgumentValue", request.Param("encoding-type")}});
    return false;
}

FieldList ObjectHeadersFrom(const IncomingRequest &request)
{
    FieldList stored;
    for (const auto &header : request.headers) {
        std::string name = StoredHeaderName(header.first);
        // When a header is repeated, the first occurrence is kept.
        if (!name.empty() && !FindField(stored, name)) stored.emplace_back(name, header.second);
    }
    // An object with no Content-Type is given application/octet-stream.
    if (!FindField(stored, "Content-Type")) stored.emplace_back("Content-Type", "application/octet-stream");
    return stored;
}

void AddObjectHeaders(Reply &reply, const StoredObject &object)
{
    for (const auto &header : object.headers) {
        // The object ACL is stored but never echoed back as a response header.
        if (!EqualsIgnoreCase(header.first, "x-yss-object-acl")) reply.SetHeader(header.first, header.second);
    }
    reply.SetHeader("ETag", Quoted(object.etag));
    reply.SetHeader("Last-Modified", FormatHttpDate(object.lastModified));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(object.crc64));
    reply.SetHeader("x-yss-object-type", object.objectType);
    // Objects stored without a storage class are reported as Standard.
    if (!FindField(object.headers, "x-yss-storage-class")) reply.SetHeader("x-yss-storage-class", "Standard");
    reply.SetHeader("Accept-Ranges", "bytes");
}

bool CheckUploadHeaders(const IncomingRequest &request, Reply &reply, std::string &contentMd5)
{
    uint64_t length = 0;
    bool hasLength = request.ContentLength(length);
    // A length is required unless the body is chunked. A Content-Length that is present but does
    // not parse gets InvalidArgument, while a missing one gets 411.
    if (!hasLength && !request.IsChunked()) {
        if (request.HasHeader("Content-Length")) {
            Fail(reply, request, 400, "InvalidArgument", "The Content-Length you specified is not valid.");
        } else {
            Fail(reply, request, 411, "MissingContentLength", "You must provide the Content-Length HTTP header.");
        }
        return false;
    }
    if (hasLength && length > kMaxObjectSize) {
        Fail(reply, request, 400, "EntityTooLarge", "Your proposed upload exceeds the maximum allowed size.",
             {{"ProposedSize", std::to_string(length)}, {"MaxSizeAllowed", std::to_string(kMaxObjectSize)}});
        return false;
    }
    // contentMd5 keeps the raw decoded digest, which must be 16 bytes. It stays empty when the
    // header is absent, and CheckDigest then skips the comparison.
    contentMd5.clear();
    if (request.HasHeader("Content-MD5") &&
        (!Base64Decode(request.Header("Content-MD5"), contentMd5) || contentMd5.size() != 16)) {
        Fail(reply, request, 400, "InvalidDigest", "The Content-MD5 you specified is not valid.",
             {{"Content-MD5", request.Header("Content-MD5")}});
        return false;
    }
    return true;
}

bool ReceiveBody(IncomingRequest &request, BodySink &sink, Reply &reply)
{
    if (!sink.Open()) {
        Fail(reply, request, 500, "InternalError", "We encountered an internal error. Please try again.");
        return false;
    }
    uint64_t declared = 0;
    bool hasLength = request.ContentLength(declared);
    // The corrupt offset is clamped to the last declared byte. With a declared length of 10 and an
    // offset of 50, the byte at 9 is corrupted; without a length, or with length 0, the offset is
    // passed on unchanged.
    if (request.corruptUpload) {
        sink.CorruptByteAt(hasLength && declared > 0 ? std::min(request.corruptOffset, declared - 1)
                                                     : request.corruptOffset);
    }
    bool tooLarge = false;
    bool ok = request.ReadBody([&](const char *data, size_t length) {
        // The cap is checked before each write, so the sink never grows past kMaxObjectSize.
        // Returning false stops the read.
        if (sink.Size() + length > kMaxObjectSize) {
            tooLarge = true;
            return false;
        }
        return sink.Write(data, length);
    });
    // The sink is closed in every case before any result is judged.
    bool closed = sink.Close();
    // tooLarge is tested before ok because stopping the read also makes ok false. The connection
    // is closed because the rest of the body is left unread.
    if (tooLarge) {
        Fail(reply, request, 400, "EntityTooLarge", "Your proposed upload exceeds the maximum allowed size.");
        CloseAfterAnswer(request, reply);
        return false;
    }
    if (!ok) {
        FailIncompleteBody(request, reply);
        return false;
    }
    if (!closed) {
        Fail(reply, request, 500, "InternalError", "We encountered an internal error. Please try again.");
        return false;
    }
    // A chunked body that also declares a length must deliver exactly that many bytes.
    if (hasLength && request.IsChunked() && declared != sink.Size()) {
        Fail(reply, request, 400, "IncompleteBody",
             "You did not provide the number of bytes specified by the Content-Length HTTP header.");
        return false;
    }
    return true;
}

bool ReadSmallBody(IncomingRequest &request, Reply &reply, uint64_t limit, const std::string &tooLargeCode,
                   const std::string &tooLargeMessage, std::string &body)
{
    body.clear();
    bool tooLarge = false;
    bool ok = request.ReadBody([&](const char *data, size_t length) {
        // A body of exactly limit bytes is accepted; one more byte is rejected.
        tooLarge = body.size() + length > limit;
        if (!tooLarge) body.append(data, length);
        return !tooLarge;
    });
    if (tooLarge) {
        Fail(reply, request, 400, tooLargeCode, tooLargeMessage);
        CloseAfterAnswer(request, reply);
        return false;
    }
    if (!ok) FailIncompleteBody(request, reply);
    return ok;
}

bool ReadCheckedDocument(IncomingRequest &request, Reply &reply, uint64_t limit, const std::string &tooLargeCode,
                         const std::string &tooLargeMessage, std::string &body)
{
    std::string contentMd5;
    // The steps run in order and stop at the first failure, so the body is read only after its
    // headers pass.
    return CheckUploadHeaders(request, reply, contentMd5) &&
           ReadSmallBody(request, reply, limit, tooLargeCode, tooLargeMessage, body) &&
           CheckDigest(request, contentMd5, Md5(body), reply);
}

bool CheckDigest(const IncomingRequest &request, const std::string &expectedMd5, const std::string &actualMd5,
                 Reply &reply)
{
    // An empty expected digest means no Content-MD5 was sent, so any body passes.
    if (expectedMd5.empty() || expectedMd5 == actualMd5) return true;
    Fail(reply, request, 400, "InvalidDigest", "The Content-MD5 you specified did not match what we received.",
         {{"Content-MD5", request.Header("Content-MD5")}, {"CalculatedDigest", Base64Encode(actualMd5)}});
    return false;
}

bool CopyRange(const SharedFile &file, uint64_t offset, uint64_t length, BodySink &sink)
{
    return sink.Open() && CopyRangeInto(file, offset, length, sink) && sink.Close();
}

bool CopyRangeInto(const SharedFile &file, uint64_t offset, uint64_t length, BodySink &sink)
{
    std::vector<char> buffer(kCopyChunk);
    uint64_t done = 0;
    while (done < length) {
        // The last read may be shorter than a chunk. A length of 2.5 MiB is read as 1 MiB, 1 MiB
        // and 0.5 MiB.
        size_t want = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, length - done));
        // Either a short read or a failed write stops the copy at once with false.
        if (!file.ReadFullyAt(offset + done, buffer.data(), want) || !sink.Write(buffer.data(), want)) return false;
        done += want;
    }
    return true;
}

StoreStatus StoreTextObject(ObjectStore &store, const IncomingRequest &request, const std::string &text,
                            const std::string &objectType, const FieldList &headers, int64_t now,
                            StoredObject &object)
{
    BodySink sink(store.TempPath());
    if (!sink.Open() || !sink.Write(text.data(), text.size()) || !sink.Close()) return StoreStatus::IoError;
    object.bucket = request.bucket;
    object.key = request.key;
    object.size = sink.Size();
    // The etag is the hex form of the body's MD5 as the sink computed it while the text was
    // written.
    object.etag = HexEncode(reinterpret_cast<const unsigned char *>(sink.Md5().data()), sink.Md5().size(), true);
    object.crc64 = sink.Crc64();
    object.lastModified = now;
    object.objectType = objectType;
    object.headers = headers;
    const StoreStatus status = store.CommitObject(object, sink.Path());
    // The sink is released only once CommitObject has succeeded.
    if (status == StoreStatus::Ok) sink.Release();
    return status;
}

// The result is 412, 304 or 0 (no condition applies). Precondition failures are checked before
// not-modified. If-Match, when present, overrides If-Unmodified-Since, and If-None-Match overrides
// If-Modified-Since. For example, with lastModified 100 and If-Modified-Since 100 the result is
// 304.
int EvaluateConditions(const IncomingRequest &request, const StoredObject &object)
{
    int64_t when = 0;
    if (request.HasHeader("If-Match")) {
        if (!EtagListMatches(request.Header("If-Match"), object.etag)) return 412;
    } else if (DateCondition(request, "If-Unmodified-Since", when) && object.lastModified > when) {
        return 412;
    }
    if (request.HasHeader("If-None-Match")) {
        if (EtagListMatches(request.Header("If-None-Match"), object.etag)) return 304;
    } else if (DateCondition(request, "If-Modified-Since", when) && object.lastModified <= when) {
        return 304;
    }
    return 0;
}

static bool CheckCopyConditions(const IncomingRequest &request, const StoredObject &source, Reply &reply)
{
    int64_t when = 0;
    // Conditions are tried in a fixed order, and only the first one that fails is named in the
    // reply.
    std::string failed;
    if (request.HasHeader("x-yss-copy-source-if-match") &&
        !EtagListMatches(request.Header("x-yss-copy-source-if-match"), source.etag)) {
        failed = "x-yss-copy-source-if-match";
    } else if (request.HasHeader("x-yss-copy-source-if-none-match") &&
               EtagListMatches(request.Header("x-yss-copy-source-if-none-match"), source.etag)) {
        failed = "x-yss-copy-source-if-none-match";
    } else if (DateCondition(request, "x-yss-copy-source-if-unmodified-since", when) && source.lastModified > when) {
        failed = "x-yss-copy-source-if-unmodified-since";
    } else if (DateCondition(request, "x-yss-copy-source-if-modified-since", when) && source.lastModified <= when) {
        failed = "x-yss-copy-source-if-modified-since";
    }
    if (failed.empty()) return true;
    Fail(reply, request, 412, "PreconditionFailed", "At least one of the pre-conditions you specified did not hold.",
         {{"Condition", failed}});
    return false;
}

bool ParseCopySource(const IncomingRequest &request, Reply &reply, std::string &bucket, std::string &key)
{
    std::string source = request.Header("x-yss-copy-source");
    std::string versionId;
    size_t question = source.find('?');
    if (question != std::string::npos) {
        std::string query = source.substr(question + 1);
        // "versionId=abc" yields "abc". Any other query, or one that fails to decode, is kept
        // whole as the version id.
        if (!StartsWith(query, "versionId=") || !UrlDecode(query.substr(10), versionId)) versionId = query;
        source = source.substr(0, question);
    }
    // The search starts at 1 to skip the leading slash. For "/b/k%20x" the bucket is "b" and the
    // decoded key is "k x"; only the key is URL-decoded.
    size_t slash = source.size() > 1 ? source.find('/', 1) : std::string::npos;
    std::string decodedKey;
    if (source.empty() || source[0] != '/' || slash == std::string::npos || slash + 1 >= source.size() ||
        !UrlDecode(source.substr(slash + 1), decodedKey)) {
        Fail(reply, request, 400, "InvalidArgument",
             "Copy Source must mention the source bucket and key: /sourcebucket/sourcekey.",
             {{"ArgumentName", "x-yss-copy-source"}, {"ArgumentValue", request.Header("x-yss-copy-source")}});
        return false;
    }
    bucket = source.substr(1, slash - 1);
    key = decodedKey;
    // Any version id, even a well-formed one, is answered with NoSuchVersion once the source
    // itself parses.
    if (!versionId.empty()) {
        Fail(reply, request, 404, "NoSuchVersion", "The specified version does not exist.",
             {{"VersionId", versionId}});
        return false;
    }
    return true;
}

bool OpenCopySource(const ObjectStore &store, const IncomingRequest &request, Reply &reply,
                    const std::string &bucket, const std::string &key, StoredObject &source,
                    std::shared_ptr<SharedFile> &file)
{
    StoreStatus status = store.OpenObject(bucket, key, source, file);
    // The missing-bucket and missing-key errors name the source bucket and key, whereas
    // FailOnStore would name the request's own.
    if (status == StoreStatus::NoSuchBucket) {
        Fail(reply, request, 404, "NoSuchBucket", "The specified bucket does not exist.", {{"BucketName", bucket}});
        return false;
    }
    if (status == StoreStatus::NoSuchKey) {
        Fail(reply, request, 404, "NoSuchKey", "The specified key does not exist.", {{"Key", key}});
        return false;
    }
    // Other store errors go through FailOnStore, and the copy-source conditions are checked only
    // after the source has opened.
    return !FailOnStore(reply, request, status) && CheckCopyConditions(request, source, reply);
}

}  // namespace YssEmulator
