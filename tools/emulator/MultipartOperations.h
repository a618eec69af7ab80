#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;
class ServerClock;
struct StoredUpload;

// InitiateMultipartUpload, UploadPart, UploadPartCopy, ListParts,
// CompleteMultipartUpload and AbortMultipartUpload.
class MultipartOperations {
public:
    MultipartOperations(ObjectStore &store, const ServerClock &clock, const std::atomic<uint32_t> &listPartsPageSize);

    void Initiate(IncomingRequest &request, Reply &reply);
    void UploadPart(IncomingRequest &request, Reply &reply);
    void UploadPartCopy(IncomingRequest &request, Reply &reply);
    void ListParts(IncomingRequest &request, Reply &reply);
    void Complete(IncomingRequest &request, Reply &reply);
    void Abort(IncomingRequest &request, Reply &reply);

private:
    // The upload named by "uploadId", which must belong to the request's bucket and key;
    // its parts are listed only when asked for.
    bool FindUpload(IncomingRequest &request, Reply &reply, StoredUpload &upload, bool withParts = false);
    // "partNumber" must be a whole number from 1 to 10000.
    bool CheckPartNumber(IncomingRequest &request, Reply &reply);

    ObjectStore &mStore;
    const ServerClock &mClock;
    const std::atomic<uint32_t> &mListPartsPageSize;
};

}  // namespace YssEmulator
