#pragma once

#include <map>
#include <string>

#include "tools/emulator/EmulatorTypes.h"

// The string a request's signature covers, computed from the received request
// by the emulator's own rules (independent of the client's builder).
namespace YssEmulator {

bool IsSignedSubresource(const std::string &name);

// date: the "Date" header's value, or "Expires" of a presigned URL.
// resource: "/", "/bucket/" or "/bucket/key" with the key decoded.
std::string BuildCanonicalString(const std::string &method, const FieldList &headers, const std::string &date,
                                 const std::string &resource, const std::map<std::string, std::string> &params);

}  // namespace YssEmulator
