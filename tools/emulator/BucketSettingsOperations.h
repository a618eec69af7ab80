#pragma once

#include <string>

#include "tools/emulator/BucketDocuments.h"

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;

// A bucket's settings: the documents that Put stores and Get answers (CORS,
// lifecycle, logging, website, referer, capacity, policy, payment, encryption,
// tagging, QoS limits, versioning, inventories), and what is computed from the
// store (location, info, statistics, the user's QoS limits).
class BucketSettingsOperations {
public:
    explicit BucketSettingsOperations(ObjectStore &store);

    // The operation a settings request names: "Put", "Get" or "Delete" and the
    // setting's name ("PutBucketCors"); "" when it names none.
    static std::string OperationName(const std::string &method, const std::string &subresource,
                                     bool hasInventoryId);
    bool Serves(const std::string &operation) const;
    void Run(IncomingRequest &request, Reply &reply);

private:
    void GetLocation(IncomingRequest &request, Reply &reply);
    void GetInfo(IncomingRequest &request, Reply &reply);
    void GetStat(IncomingRequest &request, Reply &reply);
    void GetUserQos(IncomingRequest &request, Reply &reply);
    void ListInventories(IncomingRequest &request, Reply &reply);

    ObjectStore &mStore;
    BucketDocuments mDocuments;
};

}  // namespace YssEmulator
