#pragma once

#include <vector>

#include "tools/emulator/FaultRuleSet.h"
#include "tools/openapi-emulator/OpenApiTypes.h"

namespace VodOpenApiEmulator {

// Holds the fault rules and decides, request by request, which of them fire.
class FaultInjector : public YssEmulator::FaultRuleSet<FaultRule> {
public:
    // Rules that fire for this request, in the order they were added; each firing
    // uses up one of the rule's count.
    std::vector<FaultRule> Fire(const FaultContext &context);
};

}  // namespace VodOpenApiEmulator
