#pragma once

namespace YssEmulator {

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
