#include "platform/PowerHold.h"

#include <cstdint>

namespace base {

namespace {

constexpr std::uint32_t kSystemRequired = 0x00000001;
constexpr std::uint32_t kContinuous = 0x80000000;

// Per thread, as the Windows execution state is.
thread_local std::uint32_t tExecutionState = kContinuous;

} // namespace

void TakePowerHold()
{
    tExecutionState = kContinuous | kSystemRequired;
}

void ReleasePowerHold()
{
    tExecutionState = kContinuous;
}

bool HoldsPower()
{
    return (tExecutionState & kSystemRequired) != 0;
}

} // namespace base
