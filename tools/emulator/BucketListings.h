#pragma once

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;

// ListObjectVersions (every object one version, "null") and ListMultipartUploads.
class BucketListings {
public:
    explicit BucketListings(ObjectStore &store);

    void ListObjectVersions(IncomingRequest &request, Reply &reply);
    void ListMultipartUploads(IncomingRequest &request, Reply &reply);

private:
    ObjectStore &mStore;
};

}  // namespace YssEmulator
