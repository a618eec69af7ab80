/*
 * Keeps the request log as one list behind a mutex: each call locks it, so appends, snapshot
 * copies and clearing never interleave.
 */
#include "tools/emulator/RequestLog.h"

namespace YssEmulator {

void RequestLog::Append(LoggedRequest entry)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.push_back(std::move(entry));
}

std::vector<LoggedRequest> RequestLog::Entries() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEntries;
}

void RequestLog::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.clear();
}

}  // namespace YssEmulator
