/*
 * Maps a request's method and sub-resource to an operation name, with "" meaning none. Bucket
 * requests try a small fixed table first, and any pair it lacks falls through to the settings
 * operations. Those decide by method, by sub-resource and by whether an "inventoryId" parameter is
 * present. Service requests consult only their own one-entry table.
 */
#include "tools/emulator/BucketOperationNames.h"

#include <map>
#include <utility>

#include "tools/emulator/BucketSettingsOperations.h"
#include "tools/emulator/IncomingRequest.h"

namespace YssEmulator {

namespace {

using OperationTable = std::map<std::pair<std::string, std::string>, std::string>;

// Absence comes back as "", so callers cannot tell an unknown pair from one mapped to an empty
// name.
std::string Lookup(const OperationTable &table, const std::string &method, const std::string &subresource)
{
    auto it = table.find({method, subresource});
    return it == table.end() ? std::string() : it->second;
}

}  // namespace

std::string BucketSubresourceOperation(const IncomingRequest &request, const std::string &subresource)
{
    static const OperationTable kTable = {
        {{"GET", "versions"}, "ListObjectVersions"}, {{"GET", "uploads"}, "ListMultipartUploads"},
        {{"GET", "location"}, "GetBucketLocation"},  {{"GET", "bucketInfo"}, "GetBucketInfo"},
        {{"GET", "stat"}, "GetBucketStat"},
    };
    std::string operation = Lookup(kTable, request.method, subresource);
    // Only pairs missing from the table reach the settings operations, so a table entry always
    // wins over a settings kind of the same sub-resource.
    if (operation.empty()) {
        operation =
            BucketSettingsOperations::OperationName(request.method, subresource, request.HasParam("inventoryId"));
    }
    return operation;
}

std::string ServiceSubresourceOperation(const std::string &method, const std::string &subresource)
{
    static const OperationTable kTable = {{{"GET", "qosInfo"}, "GetUserQosInfo"}};
    return Lookup(kTable, method, subresource);
}

}  // namespace YssEmulator
