#pragma once

#include <string>

namespace YssEmulator {

// Lower-case letters, digits and "-", 3 to 63 of them, not starting or ending with "-".
bool IsValidBucketName(const std::string &name);

class IncomingRequest;
class ObjectStore;
class Reply;
class ServerClock;

// ListBuckets, CreateBucket, DeleteBucket, PutBucketAcl, GetBucketAcl and ListObjects.
class BucketOperations {
public:
    BucketOperations(ObjectStore &store, const ServerClock &clock);

    void ListBuckets(IncomingRequest &request, Reply &reply);
    void CreateBucket(IncomingRequest &request, Reply &reply);
    void DeleteBucket(IncomingRequest &request, Reply &reply);
    void PutBucketAcl(IncomingRequest &request, Reply &reply);
    void GetBucketAcl(IncomingRequest &request, Reply &reply);
    void ListObjects(IncomingRequest &request, Reply &reply);

private:
    ObjectStore &mStore;
    const ServerClock &mClock;
};

}  // namespace YssEmulator
