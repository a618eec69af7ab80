#pragma once

#include <string>

namespace YssEmulator {

class IncomingRequest;

// The operations of the object side that a request selects by its sub-resources
// (multi-delete, object ACL, tagging, symlinks, appends, restores, processing,
// select, live channels); "" for any other request.
std::string ObjectSideOperation(const IncomingRequest &request);

}  // namespace YssEmulator
