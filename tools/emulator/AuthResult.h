#pragma once

#include <string>

#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

// Verdict on one request's credentials.
struct AuthResult {
    bool ok = false;
    bool anonymous = false;
    int status = 403;
    std::string code;
    std::string message;
    FieldList extra;  // elements added to the error document
    std::string accessKeyId;
    std::string securityToken;
};

}  // namespace YssEmulator
