#pragma once

namespace base {

// Keeps the system from sleeping while the calling thread works (what
// SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) asks of Windows).
// Linux has no per-thread request of that kind, so the state is only recorded.
void TakePowerHold();
// Back to ES_CONTINUOUS alone: the system may sleep again.
void ReleasePowerHold();
// The recorded state of the calling thread.
bool HoldsPower();

} // namespace base
