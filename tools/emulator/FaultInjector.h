#pragma once

#include <vector>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/FaultRuleSet.h"

namespace YssEmulator {

// Holds the fault rules and decides, request by request, which of them fire.
class FaultInjector : public FaultRuleSet<FaultRule> {
public:
    // Rules that fire for this request, in the order they were added; each firing
    // uses up one of the rule's count.
    std::vector<FaultRule> Fire(const FaultContext &context);

private:
    static bool Matches(const FaultRule &rule, const FaultContext &context);
};

}  // namespace YssEmulator
