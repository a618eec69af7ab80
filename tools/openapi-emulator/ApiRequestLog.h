#pragma once

#include "tools/emulator/LockedList.h"
#include "tools/openapi-emulator/OpenApiTypes.h"

namespace VodOpenApiEmulator {

// Every answered (or dropped) request, in the order the answers were decided.
class ApiRequestLog : public YssEmulator::LockedList<ApiRequestRecord> {};

}  // namespace VodOpenApiEmulator
