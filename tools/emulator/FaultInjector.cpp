#include "tools/emulator/FaultInjector.h"

namespace YssEmulator {

void FaultInjector::Add(const FaultRule &rule)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.push_back(Entry{rule, 0, 0});
}

void FaultInjector::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.clear();
    mFired = 0;
}

int FaultInjector::FiredCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFired;
}

bool FaultInjector::Matches(const FaultRule &rule, const FaultContext &context)
{
    return (rule.operation.empty() || rule.operation == context.operation) &&
           (rule.method.empty() || rule.method == context.method) &&
           (rule.bucket.empty() || rule.bucket == context.bucket) && (rule.key.empty() || rule.key == context.key) &&
           (rule.partNumber == 0 || rule.partNumber == context.partNumber);
}

std::vector<FaultRule> FaultInjector::Fire(const FaultContext &context)
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<FaultRule> fired;
    for (Entry &entry : mEntries) {
        if (!Matches(entry.rule, context)) continue;
        if (entry.seen++ < entry.rule.skip) continue;
        if (entry.rule.count >= 0 && entry.fired >= entry.rule.count) continue;
        ++entry.fired;
        ++mFired;
        fired.push_back(entry.rule);
    }
    return fired;
}

}  // namespace YssEmulator
