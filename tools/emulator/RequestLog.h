#pragma once

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/LockedList.h"

namespace YssEmulator {

// Every answered request, in the order the answers were decided.
class RequestLog : public LockedList<LoggedRequest> {};

}  // namespace YssEmulator
