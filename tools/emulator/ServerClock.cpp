/*
 * Adds an atomic offset to system time in whole seconds, so other threads may read Now while the
 * offset changes.
 */
#include "tools/emulator/ServerClock.h"

#include <ctime>

namespace YssEmulator {

ServerClock::ServerClock(int64_t offsetSeconds) : mOffset(offsetSeconds) {}

int64_t ServerClock::Now() const { return static_cast<int64_t>(std::time(nullptr)) + mOffset.load(); }

void ServerClock::SetOffset(int64_t seconds) { mOffset.store(seconds); }

int64_t ServerClock::Offset() const { return mOffset.load(); }

}  // namespace YssEmulator
