#pragma once

#include <mutex>
#include <vector>

namespace YssEmulator {

// The fault rules of an emulator and their counting: a rule has a skip (matching
// requests let through first) and a count (times it fires; negative: always).
template <typename Rule>
class FaultRuleSet {
public:
    void Add(const Rule &rule)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEntries.push_back(Entry{rule, 0, 0});
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEntries.clear();
        mFired = 0;
    }

    int FiredCount() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mFired;
    }

protected:
    // Rules that match and fire, in the order they were added; each firing uses up
    // one of the rule's count.
    template <typename Match>
    std::vector<Rule> FireMatching(const Match &matches)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<Rule> fired;
        for (Entry &entry : mEntries) {
            if (!matches(entry.rule)) continue;
            if (entry.seen++ < entry.rule.skip) continue;
            if (entry.rule.count >= 0 && entry.fired >= entry.rule.count) continue;
            ++entry.fired;
            ++mFired;
            fired.push_back(entry.rule);
        }
        return fired;
    }

private:
    struct Entry {
        Rule rule;
        int seen = 0;
        int fired = 0;
    };

    mutable std::mutex mMutex;
    std::vector<Entry> mEntries;
    int mFired = 0;
};

}  // namespace YssEmulator
