#pragma once

#include <mutex>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

// Every answered request, in the order the answers were decided.
class RequestLog {
public:
    void Append(LoggedRequest entry);
    std::vector<LoggedRequest> Entries() const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<LoggedRequest> mEntries;
};

}  // namespace YssEmulator
