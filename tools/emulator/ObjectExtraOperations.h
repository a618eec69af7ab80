#pragma once

#include <string>

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;
class ServerClock;

// The object operations beyond reading and writing whole objects: multi-delete,
// object ACL, tagging, symbolic links, appends, restores and processing.
class ObjectExtraOperations {
public:
    ObjectExtraOperations(ObjectStore &store, const ServerClock &clock);

    void DeleteObjects(IncomingRequest &request, Reply &reply);
    void GetObjectAcl(IncomingRequest &request, Reply &reply);
    void PutObjectAcl(IncomingRequest &request, Reply &reply);
    void GetObjectTagging(IncomingRequest &request, Reply &reply);
    void PutObjectTagging(IncomingRequest &request, Reply &reply);
    void DeleteObjectTagging(IncomingRequest &request, Reply &reply);
    void PutSymlink(IncomingRequest &request, Reply &reply);
    void GetSymlink(IncomingRequest &request, Reply &reply);
    // The position must be the object's length; the answer carries the next
    // position and the CRC-64 of the whole object.
    void AppendObject(IncomingRequest &request, Reply &reply);
    // Archived objects only: 202 while the first restore runs, 200 afterwards.
    void RestoreObject(IncomingRequest &request, Reply &reply);
    // Processing is not emulated: the answer is the object as it is.
    void ProcessObject(IncomingRequest &request, Reply &reply);

private:
    // Reads a small body, checking its "Content-MD5" when one was sent.
    bool ReadDocument(IncomingRequest &request, Reply &reply, std::string &body);

    ObjectStore &mStore;
    const ServerClock &mClock;
};

}  // namespace YssEmulator
