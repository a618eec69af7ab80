#pragma once

#include <string>

#include "tools/emulator/EmulatorTypes.h"

// Reading the request head as it came off the wire: the server library would
// percent-decode header values and drop empty ones, which a signature check
// must not see.
namespace YssEmulator {

struct RawRequestHead {
    std::string method;
    std::string target;
    std::string version;
    FieldList headers;  // values with surrounding blanks removed, nothing decoded
};

// head: the bytes up to and including the blank line.
bool ParseRawRequestHead(const std::string &head, RawRequestHead &out);

// The head without the lines of the named header, for the library's own parser.
std::string RemoveHeaderLines(const std::string &head, const std::string &name);

}  // namespace YssEmulator
