#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

class BodyFiles;
class SharedFile;

enum class StoreStatus { Ok, NoSuchBucket, NoSuchKey, NoSuchUpload, BucketAlreadyExists, BucketNotEmpty, IoError };

// Buckets, objects and unfinished multipart uploads in a data directory: bodies as
// files, metadata as small record files, an index of the metadata in memory.
// Reopening the same directory brings everything back. A lookup costs the same
// whatever the object's size or parts: its body's files are shared, not copied,
// and opened by the reader as it reaches them, outside the lock.
class ObjectStore {
public:
    bool Open(const std::string &root, std::string &error);
    const std::string &Root() const { return mRoot; }
    // A fresh path for a body being received; the caller removes or commits it.
    std::string TempPath();

    StoreStatus CreateBucket(const StoredBucket &bucket);
    StoreStatus DeleteBucket(const std::string &name);
    StoreStatus SetBucketAcl(const std::string &name, const std::string &acl);
    std::optional<StoredBucket> FindBucket(const std::string &name) const;
    // The bucket's own directory; it goes with the bucket.
    std::string BucketDir(const std::string &bucket) const;
    std::vector<StoredBucket> ListBuckets() const;

    // Moves tempFile into place as the object's body.
    StoreStatus CommitObject(StoredObject object, const std::string &tempFile);
    StoreStatus FindObject(const std::string &bucket, const std::string &key, StoredObject &object) const;
    // The object and its body as they are now, whatever replaces it later.
    StoreStatus OpenObject(const std::string &bucket, const std::string &key, StoredObject &object,
                           std::shared_ptr<SharedFile> &file) const;
    StoreStatus DeleteObject(const std::string &bucket, const std::string &key);
    // Replaces the headers an object keeps; its body stays.
    StoreStatus UpdateObjectHeaders(const std::string &bucket, const std::string &key, const FieldList &headers);
    StoreStatus ListObjects(const std::string &bucket, std::vector<StoredObject> &objects) const;

    StoreStatus CreateUpload(StoredUpload &upload);  // assigns the upload id
    StoreStatus FindUpload(const std::string &uploadId, StoredUpload &upload) const;
    // The same without the parts: a part upload must not cost more with every part before it.
    StoreStatus FindUploadHead(const std::string &uploadId, StoredUpload &upload) const;
    StoreStatus CommitPart(const std::string &uploadId, StoredPart part, const std::string &tempFile);
    StoreStatus AbortUpload(const std::string &uploadId);
    std::vector<StoredUpload> ListUploads(const std::string &bucket) const;

    // Completion: the upload is reserved (a second completion gets NoSuchUpload),
    // then either finished into an object or released.
    StoreStatus BeginCompletion(const std::string &uploadId, StoredUpload &upload);
    void CancelCompletion(const std::string &uploadId);
    // Finishes into an object made of these parts (as reserved) without copying
    // their bytes; the upload's other parts are dropped.
    StoreStatus FinishCompletion(const std::string &uploadId, StoredObject object,
                                 const std::vector<StoredPart> &parts);

private:
    struct ObjectEntry {
        StoredObject info;
        std::string dataFile;              // the body in one file, or
        std::shared_ptr<BodyFiles> parts;  // the parts of a completed multipart upload
    };
    struct BucketEntry {
        StoredBucket info;
        std::map<std::string, ObjectEntry> objects;
    };
    struct UploadEntry {
        StoredUpload upload;
        std::map<int, StoredPart> parts;
        bool completing = false;
    };

    std::string ObjectBase(const std::string &bucket, const std::string &key) const;
    std::string UploadDir(const std::string &uploadId) const;
    bool LoadBuckets(std::string &error);
    bool LoadUploads(std::string &error);
    // An object's record and the body it lists; false when either is gone.
    bool LoadObject(const std::string &bucket, const std::string &record, ObjectEntry &object) const;
    bool SaveBucket(const StoredBucket &bucket) const;
    StoreStatus CommitObjectLocked(StoredObject object, const std::string &tempFile);
    StoreStatus ReserveUploadLocked(const std::string &uploadId, StoredUpload &upload);
    bool PartsUnchangedLocked(const UploadEntry &entry, const std::vector<StoredPart> &parts) const;
    static void IndexObjectLocked(BucketEntry &bucket, ObjectEntry object);
    static void DropReplacedBody(const ObjectEntry &old, const ObjectEntry &replacement);
    void RemoveUploadLocked(const std::string &uploadId);
    StoredUpload SnapshotLocked(const UploadEntry &entry) const;
    std::string NewUploadIdLocked();

    std::string mRoot;
    mutable std::mutex mMutex;
    std::map<std::string, BucketEntry> mBuckets;
    std::map<std::string, UploadEntry> mUploads;
    std::atomic<uint64_t> mTempCounter{0};
    std::mt19937_64 mRandom{std::random_device{}()};
};

}  // namespace YssEmulator
