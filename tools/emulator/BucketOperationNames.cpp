#include "tools/emulator/BucketOperationNames.h"

#include <map>
#include <utility>

namespace YssEmulator {

namespace {

using OperationTable = std::map<std::pair<std::string, std::string>, std::string>;

std::string Lookup(const OperationTable &table, const std::string &method, const std::string &subresource)
{
    auto it = table.find({method, subresource});
    return it == table.end() ? std::string() : it->second;
}

}  // namespace

std::string BucketSubresourceOperation(const std::string &method, const std::string &subresource)
{
    static const OperationTable kTable = {
        {{"GET", "versions"}, "ListObjectVersions"},
        {{"GET", "uploads"}, "ListMultipartUploads"},
    };
    return Lookup(kTable, method, subresource);
}

std::string ServiceSubresourceOperation(const std::string &method, const std::string &subresource)
{
    static const OperationTable kTable = {};
    return Lookup(kTable, method, subresource);
}

}  // namespace YssEmulator
