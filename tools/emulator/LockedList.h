#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace YssEmulator {

// A list that server threads append to and tests read, under one lock.
template <typename T>
class LockedList {
public:
    void Append(T entry)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEntries.push_back(std::move(entry));
    }

    std::vector<T> Entries() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEntries.clear();
    }

private:
    mutable std::mutex mMutex;
    std::vector<T> mEntries;
};

}  // namespace YssEmulator
