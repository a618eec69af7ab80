/*
 * Keeps the emulator's buckets, objects and multipart uploads, both in an in-memory index guarded
 * by one mutex and as files under a root folder. Each bucket has buckets/<name>/bucket.meta and an
 * objects folder holding, for each key, a <digest>.meta record beside either a <digest>.data file
 * or a parts folder. Uploads live under uploads/<id> as upload.meta plus numbered .part and
 * .partmeta files. Bodies are first written to TempPath and then moved into place by rename in
 * CommitObject or CommitPart. A multipart upload is closed by BeginCompletion followed by either
 * FinishCompletion or CancelCompletion. Open rebuilds the index from the records.
 */
#include "tools/emulator/ObjectStore.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "tools/emulator/BodyFiles.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/RecordFile.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"

namespace fs = std::filesystem;

namespace YssEmulator {

namespace {

// Request headers are kept in the same record as the other fields, each under the name
// "header:<name>", so they cannot clash with names like "size".
const char kHeaderPrefix[] = "header:";

std::string Hex(const std::string &bytes)
{
    return HexEncode(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), false);
}

// The parse result is ignored, so a missing or malformed number does not make the record
// unreadable.
uint64_t NumberField(const FieldList &fields, const std::string &name)
{
    uint64_t value = 0;
    ParseUint64(FieldValue(fields, name), value);
    return value;
}

void AddHeaders(FieldList &fields, const FieldList &headers)
{
    for (const auto &header : headers) fields.emplace_back(kHeaderPrefix + header.first, header.second);
}

FieldList TakeHeaders(const FieldList &fields)
{
    FieldList headers;
    for (const auto &field : fields) {
        if (StartsWith(field.first, kHeaderPrefix)) {
            // sizeof counts the terminating NUL, so sizeof - 1 is the 7 characters of "header:"
            // that are cut off.
            headers.emplace_back(field.first.substr(sizeof(kHeaderPrefix) - 1), field.second);
        }
    }
    return headers;
}

// Builds the record written for an object. Parts are only listed when a parts body is given; a
// single-file body needs no path, because it is found again from the key's digest.
FieldList ObjectFields(const StoredObject &object, const BodyFiles *parts)
{
    FieldList fields = {{"bucket", object.bucket},
                        {"key", object.key},
                        {"size", std::to_string(object.size)},
                        {"etag", object.etag},
                        {"crc64", std::to_string(object.crc64)},
                        {"lastModified", std::to_string(object.lastModified)},
                        {"objectType", object.objectType}};
    AddHeaders(fields, object.headers);
    if (parts == nullptr) return fields;
    // Relative to the bucket's objects folder: "<dir>/<n>.part".
    for (const BodyFiles::Piece &piece : parts->Pieces()) {
        fs::path path(piece.path);
        // For example, ".../objects/<digest>.<id>.parts/1.part" is stored as
        // "<digest>.<id>.parts/1.part". PartsFromFields later joins it back onto the objects
        // folder.
        fields.emplace_back("part", (path.parent_path().filename() / path.filename()).string());
    }
    return fields;
}

StoredObject ObjectFromFields(const FieldList &fields)
{
    StoredObject object;
    object.bucket = FieldValue(fields, "bucket");
    object.key = FieldValue(fields, "key");
    object.size = NumberField(fields, "size");
    object.etag = FieldValue(fields, "etag");
    object.crc64 = NumberField(fields, "crc64");
    object.lastModified = static_cast<int64_t>(NumberField(fields, "lastModified"));
    object.objectType = FieldValue(fields, "objectType");
    object.headers = TakeHeaders(fields);
    return object;
}

// The parts a record lists (none for a body in one file), as they lie on disk;
// false when one is gone.
bool PartsFromFields(const FieldList &fields, const std::string &objectsDir, std::shared_ptr<BodyFiles> &parts)
{
    // Each part's size is read from the disk now, not from the record. The BodyFiles folder is
    // taken from the first listed part.
    std::error_code ec;
    for (const auto &field : fields) {
        if (field.first != "part") continue;
        const std::string path = objectsDir + "/" + field.second;
        if (!parts) parts = std::make_shared<BodyFiles>(fs::path(path).parent_path().string());
        const uintmax_t size = fs::file_size(path, ec);
        if (ec) return false;
        parts->Append(path, size);
    }
    return true;
}

FieldList PartFields(const StoredPart &part)
{
    return {{"partNumber", std::to_string(part.partNumber)}, {"size", std::to_string(part.size)},
            {"etag", part.etag},                             {"crc64", std::to_string(part.crc64)},
            {"lastModified", std::to_string(part.lastModified)}, {"md5", part.md5Hex}};
}

// Errors from create_directories are ignored, because the result is judged by whether the folder
// now exists; a folder that already exists also counts as success.
bool EnsureDir(const std::string &path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

void RemoveTree(const std::string &path)
{
    std::error_code ec;
    // Errors are swallowed, so a missing tree is not a failure.
    fs::remove_all(path, ec);
}

}  // namespace

// Removes what held the old body of an object unless the new body lives there:
// its one file at once (a reader keeps it open), its parts once no reader holds them.
void ObjectStore::DropReplacedBody(const ObjectEntry &old, const ObjectEntry &replacement)
{
    // When the new body uses the same parts set, nothing is dropped.
    if (old.parts && old.parts != replacement.parts) old.parts->Drop();
    // A single-file body replaced by another single file for the same key has the same path,
    // because the rename already put the new body there. Removing it would delete the new body,
    // which is why the paths are compared.
    if (!old.dataFile.empty() && old.dataFile != replacement.dataFile) std::remove(old.dataFile.c_str());
}

bool ObjectStore::Open(const std::string &root, std::string &error)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRoot = root;
    mBuckets.clear();
    mUploads.clear();
    // Temporary bodies left from an earlier run belong to no request, so the tmp folder is wiped
    // before it is created again.
    RemoveTree(mRoot + "/tmp");
    if (!EnsureDir(mRoot + "/buckets") || !EnsureDir(mRoot + "/uploads") || !EnsureDir(mRoot + "/tmp")) {
        error = "cannot create the data directory " + mRoot;
        return false;
    }
    // Buckets must load first, because LoadUploads drops uploads whose bucket is not in the index.
    return LoadBuckets(error) && LoadUploads(error);
}

// Folders without a readable bucket.meta are skipped rather than failing the load.
bool ObjectStore::LoadBuckets(std::string &error)
{
    std::error_code ec;
    for (const auto &dir : fs::directory_iterator(mRoot + "/buckets", ec)) {
        FieldList fields;
        if (!ReadRecordFile(dir.path().string() + "/bucket.meta", fields)) continue;
        BucketEntry entry;
        entry.info.name = FieldValue(fields, "name");
        entry.info.acl = FieldValue(fields, "acl");
        entry.info.owner = FieldValue(fields, "owner");
        entry.info.created = static_cast<int64_t>(NumberField(fields, "created"));
        std::set<std::string> listedParts;
        std::vector<std::string> folders;
        for (const auto &file : fs::directory_iterator(dir.path() / "objects", ec)) {
            std::error_code typeError;
            // Only parts folders are folders inside objects. They are gathered here so the ones no
            // record claims can be removed after the scan.
            if (file.is_directory(typeError)) folders.push_back(file.path().string());
            ObjectEntry object;
            // Objects are indexed by the key inside the record, not by the file name. A record
            // whose body is missing is skipped.
            if (file.path().extension() == ".meta" && LoadObject(entry.info.name, file.path().string(), object)) {
                if (object.parts) listedParts.insert(fs::path(object.parts->Folder()).filename().string());
                entry.objects[object.info.key] = std::move(object);
            }
        }
        // Parts no record lists: a body replaced or deleted while a reader held it,
        // the emulator stopped before the reader let go.
        for (const std::string &folder : folders) {
            // Removed only after every record of the bucket has been read; deleting during the
            // scan could remove a folder whose record comes later.
            if (listedParts.count(fs::path(folder).filename().string()) == 0) RemoveTree(folder);
        }
        mBuckets[entry.info.name] = std::move(entry);
    }
    if (ec) error = "cannot read " + mRoot + "/buckets: " + ec.message();
    return !ec;
}

// A record that lists parts uses those parts. Only otherwise does the body have to be the key's
// .data file, and the object is left out if that file does not exist.
bool ObjectStore::LoadObject(const std::string &bucket, const std::string &record, ObjectEntry &object) const
{
    FieldList fields;
    if (!ReadRecordFile(record, fields)) return false;
    object.info = ObjectFromFields(fields);
    if (!PartsFromFields(fields, fs::path(record).parent_path().string(), object.parts)) return false;
    if (object.parts) return true;
    object.dataFile = ObjectBase(bucket, object.info.key) + ".data";
    std::error_code ec;
    return fs::exists(object.dataFile, ec);
}

bool ObjectStore::LoadUploads(std::string &error)
{
    std::error_code ec;
    for (const auto &dir : fs::directory_iterator(mRoot + "/uploads", ec)) {
        FieldList fields;
        if (!ReadRecordFile(dir.path().string() + "/upload.meta", fields)) continue;
        UploadEntry entry;
        // The upload id is the folder name; it is not stored in the record.
        entry.upload.uploadId = dir.path().filename().string();
        entry.upload.bucket = FieldValue(fields, "bucket");
        entry.upload.key = FieldValue(fields, "key");
        entry.upload.initiated = static_cast<int64_t>(NumberField(fields, "initiated"));
        entry.upload.headers = TakeHeaders(fields);
        for (const auto &file : fs::directory_iterator(dir.path(), ec)) {
            if (file.path().extension() != ".partmeta") continue;
            FieldList partFields;
            if (!ReadRecordFile(file.path().string(), partFields)) continue;
            StoredPart part;
            part.partNumber = static_cast<int>(NumberField(partFields, "partNumber"));
            part.size = NumberField(partFields, "size");
            part.etag = FieldValue(partFields, "etag");
            part.crc64 = NumberField(partFields, "crc64");
            part.lastModified = static_cast<int64_t>(NumberField(partFields, "lastModified"));
            part.md5Hex = FieldValue(partFields, "md5");
            // The file name is rebuilt from the partNumber in the record, and the part is kept
            // only if that file exists.
            part.dataFile = UploadDir(entry.upload.uploadId) + "/" + std::to_string(part.partNumber) + ".part";
            if (fs::exists(part.dataFile, ec)) entry.parts[part.partNumber] = part;
        }
        if (mBuckets.count(entry.upload.bucket) != 0) mUploads[entry.upload.uploadId] = std::move(entry);
    }
    if (ec) error = "cannot read " + mRoot + "/uploads: " + ec.message();
    return !ec;
}

std::string ObjectStore::TempPath()
{
    // The counter only grows, so each call gives a new name within this store's run, for example
    // ".../tmp/1.body", then ".../tmp/2.body".
    return mRoot + "/tmp/" + std::to_string(++mTempCounter) + ".body";
}

std::string ObjectStore::BucketDir(const std::string &bucket) const { return mRoot + "/buckets/" + bucket; }

// For example, key "a/b" maps to one file name made of the 32 hex characters of its MD5, so
// slashes in a key never create folders.
std::string ObjectStore::ObjectBase(const std::string &bucket, const std::string &key) const
{
    // Keys may hold any byte; file names are the digest of the key.
    return BucketDir(bucket) + "/objects/" + Hex(Md5(key));
}

std::string ObjectStore::UploadDir(const std::string &uploadId) const { return mRoot + "/uploads/" + uploadId; }

// Rewrites the whole bucket record with every field, so a change to one field must pass the full
// bucket.
bool ObjectStore::SaveBucket(const StoredBucket &bucket) const
{
    return WriteRecordFile(BucketDir(bucket.name) + "/bucket.meta", {{"name", bucket.name},
                                                                     {"acl", bucket.acl},
                                                                     {"owner", bucket.owner},
                                                                     {"created", std::to_string(bucket.created)}});
}

StoreStatus ObjectStore::CreateBucket(const StoredBucket &bucket)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mBuckets.count(bucket.name) != 0) return StoreStatus::BucketAlreadyExists;
    // The objects folder is created before the record, and the index is updated only after both
    // succeed.
    if (!EnsureDir(BucketDir(bucket.name) + "/objects") || !SaveBucket(bucket)) return StoreStatus::IoError;
    mBuckets[bucket.name].info = bucket;
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::DeleteBucket(const std::string &name)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(name);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    // A bucket is not empty while it holds an object or while any multipart upload in progress
    // names it.
    if (!it->second.objects.empty()) return StoreStatus::BucketNotEmpty;
    for (const auto &upload : mUploads) {
        if (upload.second.upload.bucket == name) return StoreStatus::BucketNotEmpty;
    }
    RemoveTree(BucketDir(name));
    mBuckets.erase(it);
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::SetBucketAcl(const std::string &name, const std::string &acl)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(name);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    // The change is written to disk from a copy first, so when the write fails the index keeps the
    // old ACL.
    StoredBucket changed = it->second.info;
    changed.acl = acl;
    if (!SaveBucket(changed)) return StoreStatus::IoError;
    it->second.info = changed;
    return StoreStatus::Ok;
}

// Returns a copy, so callers may use it after the lock is released.
std::optional<StoredBucket> ObjectStore::FindBucket(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(name);
    if (it == mBuckets.end()) return std::nullopt;
    return it->second.info;
}

std::vector<StoredBucket> ObjectStore::ListBuckets() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<StoredBucket> buckets;
    for (const auto &entry : mBuckets) buckets.push_back(entry.second.info);
    return buckets;
}

// The caller must hold mMutex. The body is renamed into place first, which replaces any earlier
// .data of the same key at once. The record is written next, and only then is the index updated.
StoreStatus ObjectStore::CommitObjectLocked(StoredObject object, const std::string &tempFile)
{
    auto it = mBuckets.find(object.bucket);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    std::string base = ObjectBase(object.bucket, object.key);
    ObjectEntry entry;
    entry.info = std::move(object);
    entry.dataFile = base + ".data";
    if (std::rename(tempFile.c_str(), entry.dataFile.c_str()) != 0) return StoreStatus::IoError;
    if (!WriteRecordFile(base + ".meta", ObjectFields(entry.info, nullptr))) return StoreStatus::IoError;
    IndexObjectLocked(it->second, std::move(entry));
    return StoreStatus::Ok;
}

void ObjectStore::IndexObjectLocked(BucketEntry &bucket, ObjectEntry object)
{
    auto old = bucket.objects.find(object.info.key);
    // Gives DropReplacedBody the chance to remove the old body that the new entry no longer uses.
    if (old != bucket.objects.end()) DropReplacedBody(old->second, object);
    // The key is copied before object is moved into the map, since the move empties
    // object.info.key.
    const std::string key = object.info.key;
    bucket.objects[key] = std::move(object);
}

StoreStatus ObjectStore::CommitObject(StoredObject object, const std::string &tempFile)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return CommitObjectLocked(std::move(object), tempFile);
}

// Copies only the metadata; the body is reached through OpenObject.
StoreStatus ObjectStore::FindObject(const std::string &bucket, const std::string &key, StoredObject &object) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(bucket);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    auto found = it->second.objects.find(key);
    if (found == it->second.objects.end()) return StoreStatus::NoSuchKey;
    object = found->second.info;
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::OpenObject(const std::string &bucket, const std::string &key, StoredObject &object,
                                    std::shared_ptr<SharedFile> &file) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(bucket);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    auto found = it->second.objects.find(key);
    if (found == it->second.objects.end()) return StoreStatus::NoSuchKey;
    const ObjectEntry &entry = found->second;
    object = entry.info;
    // The one file is opened before the lock goes, since the next body of the key
    // takes its path; the parts are never rewritten and stay while held.
    file = entry.parts ? SharedFile::OpenParts(entry.parts) : SharedFile::Open(entry.dataFile);
    // IoError means the entry exists but its body could not be opened.
    return file ? StoreStatus::Ok : StoreStatus::IoError;
}

StoreStatus ObjectStore::DeleteObject(const std::string &bucket, const std::string &key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(bucket);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    auto found = it->second.objects.find(key);
    if (found == it->second.objects.end()) return StoreStatus::NoSuchKey;
    // The record is removed first, so a restart no longer finds the object even if removing the
    // body leaves files behind.
    std::remove((ObjectBase(bucket, key) + ".meta").c_str());
    // An empty replacement shares neither the parts nor the data file, so the whole old body is
    // dropped.
    DropReplacedBody(found->second, ObjectEntry());
    it->second.objects.erase(found);
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::UpdateObjectHeaders(const std::string &bucket, const std::string &key,
                                             const FieldList &headers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(bucket);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    auto found = it->second.objects.find(key);
    if (found == it->second.objects.end()) return StoreStatus::NoSuchKey;
    StoredObject updated = found->second.info;
    updated.headers = headers;
    // The parts list is written again with the headers; without it, a multipart object's record
    // would lose its body on the next load.
    if (!WriteRecordFile(ObjectBase(bucket, key) + ".meta", ObjectFields(updated, found->second.parts.get()))) {
        return StoreStatus::IoError;
    }
    found->second.info = std::move(updated);
    return StoreStatus::Ok;
}

// Replaces the contents of objects with copies of the bucket's current metadata.
StoreStatus ObjectStore::ListObjects(const std::string &bucket, std::vector<StoredObject> &objects) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mBuckets.find(bucket);
    if (it == mBuckets.end()) return StoreStatus::NoSuchBucket;
    objects.clear();
    for (const auto &entry : it->second.objects) objects.push_back(entry.second.info);
    return StoreStatus::Ok;
}

// The caller must hold mMutex. Two 64-bit draws give 16 bytes, which become 32 hex characters. The
// loop draws again if the id is already in use by a current upload.
std::string ObjectStore::NewUploadIdLocked()
{
    for (;;) {
        std::string bytes;
        for (int i = 0; i < 2; ++i) {
            uint64_t r = mRandom();
            bytes.append(reinterpret_cast<const char *>(&r), sizeof(r));
        }
        std::string id = HexEncode(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), true);
        if (mUploads.count(id) == 0) return id;
    }
}

StoreStatus ObjectStore::CreateUpload(StoredUpload &upload)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mBuckets.count(upload.bucket) == 0) return StoreStatus::NoSuchBucket;
    // The new id is written back into the caller's upload, so the caller learns it from there.
    upload.uploadId = NewUploadIdLocked();
    upload.parts.clear();
    FieldList fields = {{"bucket", upload.bucket},
                        {"key", upload.key},
                        {"initiated", std::to_string(upload.initiated)}};
    AddHeaders(fields, upload.headers);
    // When either step fails, the half-made folder is removed so that no upload.meta is left
    // without an index entry.
    if (!EnsureDir(UploadDir(upload.uploadId)) || !WriteRecordFile(UploadDir(upload.uploadId) + "/upload.meta", fields)) {
        RemoveTree(UploadDir(upload.uploadId));
        return StoreStatus::IoError;
    }
    mUploads[upload.uploadId].upload = upload;
    return StoreStatus::Ok;
}

// The caller must hold mMutex. The returned copy takes its part list from the index's parts map,
// replacing whatever the stored upload held.
StoredUpload ObjectStore::SnapshotLocked(const UploadEntry &entry) const
{
    StoredUpload upload = entry.upload;
    upload.parts.clear();
    for (const auto &part : entry.parts) upload.parts.push_back(part.second);
    return upload;
}

StoreStatus ObjectStore::FindUpload(const std::string &uploadId, StoredUpload &upload) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mUploads.find(uploadId);
    if (it == mUploads.end()) return StoreStatus::NoSuchUpload;
    upload = SnapshotLocked(it->second);
    return StoreStatus::Ok;
}

// Like FindUpload but without copying the part list.
StoreStatus ObjectStore::FindUploadHead(const std::string &uploadId, StoredUpload &upload) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mUploads.find(uploadId);
    if (it == mUploads.end()) return StoreStatus::NoSuchUpload;
    upload = it->second.upload;
    upload.parts.clear();
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::CommitPart(const std::string &uploadId, StoredPart part, const std::string &tempFile)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mUploads.find(uploadId);
    if (it == mUploads.end()) return StoreStatus::NoSuchUpload;
    // Uploading the same part number again reuses the same file names, so the rename and the
    // record replace the earlier part.
    std::string base = UploadDir(uploadId) + "/" + std::to_string(part.partNumber);
    part.dataFile = base + ".part";
    // The completing flag is not checked here. A part sent during a completion is caught later by
    // PartsUnchangedLocked.
    if (std::rename(tempFile.c_str(), part.dataFile.c_str()) != 0) return StoreStatus::IoError;
    if (!WriteRecordFile(base + ".partmeta", PartFields(part))) return StoreStatus::IoError;
    it->second.parts[part.partNumber] = part;
    return StoreStatus::Ok;
}

void ObjectStore::RemoveUploadLocked(const std::string &uploadId)
{
    mUploads.erase(uploadId);
    RemoveTree(UploadDir(uploadId));
}

StoreStatus ObjectStore::AbortUpload(const std::string &uploadId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mUploads.find(uploadId);
    // An upload being completed reports NoSuchUpload, so it cannot be removed under
    // FinishCompletion.
    if (it == mUploads.end() || it->second.completing) return StoreStatus::NoSuchUpload;
    RemoveUploadLocked(uploadId);
    return StoreStatus::Ok;
}

std::vector<StoredUpload> ObjectStore::ListUploads(const std::string &bucket) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<StoredUpload> uploads;
    for (const auto &entry : mUploads) {
        if (entry.second.upload.bucket == bucket) uploads.push_back(SnapshotLocked(entry.second));
    }
    return uploads;
}

// The caller must hold mMutex. Sets the completing flag, so a second completion or an abort of the
// same upload gets NoSuchUpload until FinishCompletion or CancelCompletion clears it.
StoreStatus ObjectStore::ReserveUploadLocked(const std::string &uploadId, StoredUpload &upload)
{
    auto it = mUploads.find(uploadId);
    if (it == mUploads.end() || it->second.completing) return StoreStatus::NoSuchUpload;
    it->second.completing = true;
    upload = SnapshotLocked(it->second);
    return StoreStatus::Ok;
}

StoreStatus ObjectStore::BeginCompletion(const std::string &uploadId, StoredUpload &upload)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ReserveUploadLocked(uploadId, upload);
}

void ObjectStore::CancelCompletion(const std::string &uploadId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mUploads.find(uploadId);
    // An unknown id is ignored; the upload may already have been aborted or finished.
    if (it != mUploads.end()) it->second.completing = false;
}

// A part uploaded again while the completion was checking its list would make the
// reserved digests wrong.
bool ObjectStore::PartsUnchangedLocked(const UploadEntry &entry, const std::vector<StoredPart> &parts) const
{
    // A part counts as unchanged only when the index holds the same file, ETag and time for its
    // number. A part missing from the index fails the check.
    for (const StoredPart &part : parts) {
        auto current = entry.parts.find(part.partNumber);
        if (current == entry.parts.end() || current->second.dataFile != part.dataFile ||
            current->second.etag != part.etag || current->second.lastModified != part.lastModified) {
            return false;
        }
    }
    return true;
}

StoreStatus ObjectStore::FinishCompletion(const std::string &uploadId, StoredObject object,
                                          const std::vector<StoredPart> &parts)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto upload = mUploads.find(uploadId);
    if (upload == mUploads.end()) return StoreStatus::NoSuchUpload;
    // Cleared before any check, so after any failure the upload can be aborted or completed again.
    upload->second.completing = false;
    auto bucket = mBuckets.find(object.bucket);
    if (bucket == mBuckets.end()) return StoreStatus::NoSuchBucket;
    // A changed part is reported as IoError, and the upload stays in place for another try.
    if (!PartsUnchangedLocked(upload->second, parts)) return StoreStatus::IoError;
    // The upload's folder becomes the object's: one rename, whatever the size.
    const std::string base = ObjectBase(object.bucket, object.key);
    // The upload id in the folder name keeps two bodies of the same key in different folders, so
    // DropReplacedBody never drops the new one.
    const std::string partsDir = base + "." + uploadId + ".parts";
    if (std::rename(UploadDir(uploadId).c_str(), partsDir.c_str()) != 0) return StoreStatus::IoError;
    ObjectEntry entry;
    entry.info = std::move(object);
    entry.parts = std::make_shared<BodyFiles>(partsDir);
    // The body is the parts in the order the caller listed them, with the sizes from that list.
    // For example, with parts 1, 2 and 3 uploaded and only 1 and 3 listed, 2.part does not become
    // part of the body.
    for (const StoredPart &part : parts) {
        entry.parts->Append(partsDir + "/" + std::to_string(part.partNumber) + ".part", part.size);
    }
    if (!WriteRecordFile(base + ".meta", ObjectFields(entry.info, entry.parts.get()))) {
        // When the record cannot be written, the folder is moved back, so the upload stays intact
        // for another try.
        std::rename(partsDir.c_str(), UploadDir(uploadId).c_str());
        return StoreStatus::IoError;
    }
    std::set<std::string> kept;
    for (const BodyFiles::Piece &piece : entry.parts->Pieces()) kept.insert(piece.path);
    std::error_code ec;
    // Deletes every file in the folder that is not part of the body: unlisted parts, every
    // .partmeta and the upload.meta.
    for (const auto &file : fs::directory_iterator(partsDir, ec)) {
        if (kept.count(file.path().string()) == 0) fs::remove(file.path(), ec);
    }
    IndexObjectLocked(bucket->second, std::move(entry));
    // Erased only after the object is indexed, so the upload is still present when an earlier step
    // returns an error.
    mUploads.erase(upload);
    return StoreStatus::Ok;
}

}  // namespace YssEmulator
