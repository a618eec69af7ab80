#pragma once

#include <string>

// Which operation a request asks for, from its method, address and sub-resources.
namespace YssEmulator {

class IncomingRequest;

std::string ClassifyOperation(const IncomingRequest &request);
// Operations that a bucket ACL of public-read lets anybody run.
bool IsReadOperation(const std::string &operation);
// Operations that need public-read-write for anonymous callers.
bool IsWriteOperation(const std::string &operation);

}  // namespace YssEmulator
