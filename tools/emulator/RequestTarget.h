#pragma once

#include <map>
#include <string>

#include "tools/emulator/EmulatorTypes.h"

// The emulator's own reading of a request target ("/path?query"), because the
// server library decodes path and query before a handler could check a signature.
namespace YssEmulator {

struct RequestTarget {
    std::string rawPath;
    std::string rawQuery;
    std::string path;                           // percent-decoded
    std::map<std::string, std::string> params;  // decoded; the first of repeated names wins
    FieldList items;                            // decoded, every pair in the order sent
};

// False for a target that is not origin-form or holds a broken percent escape.
bool ParseRequestTarget(const std::string &target, RequestTarget &out);

}  // namespace YssEmulator
