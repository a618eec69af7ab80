/*
 * Handles the object requests other than plain reads and writes, each looking up the object or
 * bucket in the store, checking the request, then writing back either changed headers or a new
 * object. Tags, ACLs, restore state and symlink targets all live as entries in the object's header
 * list, so each edit reads that list, changes it and saves it with UpdateObjectHeaders. XML bodies
 * pass through ReadDocument, limited to kMaxDocument. An append builds a complete new file from
 * the old bytes plus the received ones before committing it.
 */
#include "tools/emulator/ObjectExtraOperations.h"

#include <memory>

#include "tools/emulator/BodySink.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectSideDocuments.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

// 2 MiB cap on XML request bodies and on the process body.
constexpr uint64_t kMaxDocument = 2 * 1024 * 1024;
const char kMalformed[] = "The XML you provided was not well-formed or did not validate against our published schema.";

// ETag as upper-case hex of the raw MD5, the same form PutObject writes.
std::string EtagOf(const std::string &rawMd5)
{
    return HexEncode(reinterpret_cast<const unsigned char *>(rawMd5.data()), rawMd5.size(), true);
}

// Only these two storage-class header values allow a restore.
bool IsArchived(const StoredObject &object)
{
    const std::string storageClass = object.Header("x-yss-storage-class");
    return storageClass == "Archive" || storageClass == "ColdArchive";
}

}  // namespace

ObjectExtraOperations::ObjectExtraOperations(ObjectStore &store, const ServerClock &clock)
    : mStore(store), mClock(clock)
{
}

bool ObjectExtraOperations::ReadDocument(IncomingRequest &request, Reply &reply, std::string &body)
{
    return ReadCheckedDocument(request, reply, kMaxDocument, "MalformedXML", kMalformed, body);
}

void ObjectExtraOperations::DeleteObjects(IncomingRequest &request, Reply &reply)
{
    bool urlEncoding = false;
    std::string body;
    if (!CheckEncodingType(request, reply, urlEncoding) || !ReadDocument(request, reply, body)) return;
    DeleteDocument document;
    if (!ParseDeleteDocument(body, document)) {
        Fail(reply, request, 400, "MalformedXML", kMalformed);
        return;
    }
    // The bucket is checked only after the XML parsed, so a malformed body is reported first even
    // when the bucket is missing.
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    XmlText xml("DeleteResult");
    if (urlEncoding) xml.Element("EncodingType", "url");
    for (const DeleteEntry &entry : document.objects) {
        // Only the key is used to delete; a listed VersionId is echoed in the answer but not
        // passed to the store.
        const StoreStatus status = mStore.DeleteObject(request.bucket, entry.key);
        // A missing key still counts as Deleted; any other store error ends the whole request, and
        // deletions already made stay done.
        if (status != StoreStatus::Ok && status != StoreStatus::NoSuchKey) {
            FailOnStore(reply, request, status);
            return;
        }
        xml.Open("Deleted").Element("Key", urlEncoding ? UrlEncode(entry.key) : entry.key);
        if (!entry.versionId.empty()) xml.Element("VersionId", entry.versionId);
        xml.Close("Deleted");
    }
    // A quiet delete answers nothing when every key went.
    reply.SetTextBody(document.quiet ? std::string() : xml.Finish(), "application/xml");
}

void ObjectExtraOperations::GetObjectAcl(IncomingRequest &request, Reply &reply)
{
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    const auto bucket = mStore.FindBucket(request.bucket);
    // Owner is empty when the bucket lookup fails after the object was found.
    const std::string owner = bucket ? bucket->owner : std::string();
    const std::string acl = object.Header("x-yss-object-acl");
    XmlText xml("AccessControlPolicy");
    xml.Open("Owner").Element("ID", owner).Element("DisplayName", owner).Close("Owner");
    // An object without its own ACL header reports the grant "default".
    xml.Open("AccessControlList").Element("Grant", acl.empty() ? "default" : acl).Close("AccessControlList");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void ObjectExtraOperations::PutObjectAcl(IncomingRequest &request, Reply &reply)
{
    // The ACL comes only from the header; a request without it is refused before the object is
    // looked up.
    if (!request.HasHeader("x-yss-object-acl")) {
        Fail(reply, request, 400, "InvalidArgument", "no such object access control exists",
             {{"ArgumentName", "x-yss-object-acl"}});
        return;
    }
    if (!CheckObjectAcl(request, reply)) return;
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    SetField(object.headers, "x-yss-object-acl", request.Header("x-yss-object-acl"));
    // On success the reply's status is left as it was.
    FailOnStore(reply, request, mStore.UpdateObjectHeaders(request.bucket, request.key, object.headers));
}

void ObjectExtraOperations::GetObjectTagging(IncomingRequest &request, Reply &reply)
{
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    TagList tags;
    // Tags are kept as a single header value and parsed back here; the answer lists them in stored
    // order.
    ParseTaggingHeader(object.Header("x-yss-tagging"), tags);
    XmlText xml("Tagging");
    xml.Open("TagSet");
    for (const auto &tag : tags) xml.Open("Tag").Element("Key", tag.first).Element("Value", tag.second).Close("Tag");
    xml.Close("TagSet");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void ObjectExtraOperations::PutObjectTagging(IncomingRequest &request, Reply &reply)
{
    std::string body;
    if (!ReadDocument(request, reply, body)) return;
    TagList tags;
    if (!ParseTaggingDocument(body, tags)) {
        Fail(reply, request, 400, "MalformedXML", kMalformed);
        return;
    }
    if (!AreValidTags(tags)) {
        Fail(reply, request, 400, "InvalidTag", "The tag provided was not a valid tag.");
        return;
    }
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    // Removing before adding keeps exactly one tagging header; an empty tag set leaves none, as
    // DeleteObjectTagging does.
    RemoveField(object.headers, "x-yss-tagging");
    if (!tags.empty()) object.headers.emplace_back("x-yss-tagging", TaggingHeader(tags));
    FailOnStore(reply, request, mStore.UpdateObjectHeaders(request.bucket, request.key, object.headers));
}

void ObjectExtraOperations::DeleteObjectTagging(IncomingRequest &request, Reply &reply)
{
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    RemoveField(object.headers, "x-yss-tagging");
    if (FailOnStore(reply, request, mStore.UpdateObjectHeaders(request.bucket, request.key, object.headers))) return;
    reply.status = 204;
}

void ObjectExtraOperations::PutSymlink(IncomingRequest &request, Reply &reply)
{
    const std::string target = request.Header("x-yss-symlink-target");
    if (target.empty()) {
        Fail(reply, request, 400, "InvalidArgument", "The symlink target is missing.",
             {{"ArgumentName", "x-yss-symlink-target"}});
        return;
    }
    if (!CheckObjectAcl(request, reply)) return;
    FieldList headers = ObjectHeadersFrom(request);
    headers.emplace_back("x-yss-symlink-target", target);
    StoredObject object;
    // The symlink is stored as an empty-bodied object of type Symlink whose target is kept as a
    // header.
    if (FailOnStore(reply, request,
                    StoreTextObject(mStore, request, std::string(), "Symlink", headers, mClock.Now(), object))) {
        return;
    }
    reply.SetHeader("ETag", Quoted(object.etag));
}

void ObjectExtraOperations::GetSymlink(IncomingRequest &request, Reply &reply)
{
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    // Any other object type is refused with NotSymlink rather than answered.
    if (object.objectType != "Symlink") {
        Fail(reply, request, 400, "NotSymlink", "The specified object is not a symlink.", {{"Key", request.key}});
        return;
    }
    // Only headers are answered; the target object is not looked up.
    reply.SetHeader("x-yss-symlink-target", object.Header("x-yss-symlink-target"));
    reply.SetHeader("ETag", Quoted(object.etag));
    reply.SetHeader("Last-Modified", FormatHttpDate(object.lastModified));
}

void ObjectExtraOperations::AppendObject(IncomingRequest &request, Reply &reply)
{
    uint64_t position = 0;
    // The position parameter must be present and numeric before anything else is checked.
    if (!ParseUint64(request.Param("position"), position)) {
        Fail(reply, request, 400, "InvalidArgument", "The position is not valid.",
             {{"ArgumentName", "position"}, {"ArgumentValue", request.Param("position")}});
        return;
    }
    std::string contentMd5;
    if (!CheckObjectAcl(request, reply) || !CheckUploadHeaders(request, reply, contentMd5)) return;
    StoredObject existing;
    std::shared_ptr<SharedFile> file;
    const StoreStatus found = mStore.OpenObject(request.bucket, request.key, existing, file);
    // A missing object is not an error here: it becomes a new appendable object of length 0.
    if (found != StoreStatus::NoSuchKey && FailOnStore(reply, request, found)) return;
    const bool exists = found == StoreStatus::Ok;
    if (exists && existing.objectType != "Appendable") {
        Fail(reply, request, 409, "ObjectNotAppendable", "The object is not appendable.");
        return;
    }
    const uint64_t length = exists ? existing.size : 0;
    // An append must start exactly at the current end: an object of 10 bytes takes position 10,
    // while position 5 or 12 gets 409 with x-yss-next-append-position 10.
    if (position != length) {
        Fail(reply, request, 409, "PositionNotEqualToLength", "Position is not equal to file length.");
        reply.SetHeader("x-yss-next-append-position", std::to_string(length));
        return;
    }
    BodySink received(mStore.TempPath());
    if (!ReceiveBody(request, received, reply) || !CheckDigest(request, contentMd5, received.Md5(), reply)) return;

    // The whole object is written afresh, so its CRC-64 and ETag cover every byte.
    BodySink whole(mStore.TempPath());
    const std::shared_ptr<SharedFile> appended = SharedFile::Open(received.Path());
    // The old bytes are copied first, then the new ones; any open, copy or close failure is
    // answered as an I/O error.
    if (!appended || !whole.Open() || (exists && !CopyRangeInto(*file, 0, length, whole)) ||
        !CopyRangeInto(*appended, 0, received.Size(), whole) || !whole.Close()) {
        FailOnStore(reply, request, StoreStatus::IoError);
        return;
    }
    // An existing object keeps its headers; a new one takes them from this request.
    StoredObject object = exists ? existing : StoredObject();
    object.bucket = request.bucket;
    object.key = request.key;
    object.size = whole.Size();
    object.etag = EtagOf(whole.Md5());
    object.crc64 = whole.Crc64();
    object.lastModified = mClock.Now();
    object.objectType = "Appendable";
    if (!exists) object.headers = ObjectHeadersFrom(request);
    if (FailOnStore(reply, request, mStore.CommitObject(object, whole.Path()))) return;
    // The new file is released from the sink only after the commit succeeded.
    whole.Release();
    reply.SetHeader("ETag", Quoted(object.etag));
    reply.SetHeader("x-yss-next-append-position", std::to_string(object.size));
    reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(object.crc64));
}

void ObjectExtraOperations::RestoreObject(IncomingRequest &request, Reply &reply)
{
    std::string body;
    if (!ReadDocument(request, reply, body)) return;
    StoredObject object;
    if (FailOnStore(reply, request, mStore.FindObject(request.bucket, request.key, object))) return;
    if (!IsArchived(object)) {
        Fail(reply, request, 400, "OperationNotSupported", "The operation is not supported for this resource.",
             {{"StorageClass", object.Header("x-yss-storage-class")}});
        return;
    }
    // A restore already recorded is left alone: the request returns without a store write or the
    // 202 status.
    if (FindField(object.headers, "x-yss-restore")) return;
    object.headers.emplace_back("x-yss-restore", "ongoing-request=\"true\"");
    if (FailOnStore(reply, request, mStore.UpdateObjectHeaders(request.bucket, request.key, object.headers))) return;
    reply.status = 202;
}

void ObjectExtraOperations::ProcessObject(IncomingRequest &request, Reply &reply)
{
    std::string body;
    if (!ReadSmallBody(request, reply, kMaxDocument, "InvalidArgument", "The process is too long.", body)) return;
    // The body must be "x-yss-process=" followed by something; 14 is that prefix's length, so a
    // bare prefix is refused.
    if (!StartsWith(body, "x-yss-process=") || body.size() == 14) {
        Fail(reply, request, 400, "InvalidArgument", "The process is missing.",
             {{"ArgumentName", "x-yss-process"}});
        return;
    }
    StoredObject object;
    std::shared_ptr<SharedFile> file;
    if (FailOnStore(reply, request, mStore.OpenObject(request.bucket, request.key, object, file))) return;
    // The stored object is answered whole and unchanged, under its stored Content-Type.
    reply.SetFileBody(file, 0, object.size, object.Header("Content-Type"));
}

}  // namespace YssEmulator
