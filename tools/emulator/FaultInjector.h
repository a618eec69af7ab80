#pragma once

#include <mutex>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

// Holds the fault rules and decides, request by request, which of them fire.
class FaultInjector {
public:
    void Add(const FaultRule &rule);
    void Clear();
    int FiredCount() const;

    // Rules that fire for this request, in the order they were added; each firing
    // uses up one of the rule's count.
    std::vector<FaultRule> Fire(const FaultContext &context);

private:
    struct Entry {
        FaultRule rule;
        int seen = 0;
        int fired = 0;
    };
    static bool Matches(const FaultRule &rule, const FaultContext &context);

    mutable std::mutex mMutex;
    std::vector<Entry> mEntries;
    int mFired = 0;
};

}  // namespace YssEmulator
