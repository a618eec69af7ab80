/*
 * Declares the handlers for single-object requests, each reading an IncomingRequest and answering
 * through a Reply; they work against the ObjectStore and ServerClock passed to the constructor.
 */
#pragma once

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;
class ServerClock;

// PutObject, GetObject, HeadObject, GetObjectMeta, DeleteObject and CopyObject.
class ObjectOperations {
public:
    ObjectOperations(ObjectStore &store, const ServerClock &clock);

    void PutObject(IncomingRequest &request, Reply &reply);
    // GetObject and HeadObject.
    void GetObject(IncomingRequest &request, Reply &reply);
    void GetObjectMeta(IncomingRequest &request, Reply &reply);
    void DeleteObject(IncomingRequest &request, Reply &reply);
    void CopyObject(IncomingRequest &request, Reply &reply);

private:
    bool RefuseVersion(IncomingRequest &request, Reply &reply);

    // Held by reference, so the store and clock must outlive these operations.
    ObjectStore &mStore;
    const ServerClock &mClock;
};

}  // namespace YssEmulator
