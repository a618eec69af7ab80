/*
 * Each callback owns one reference to its bind state. Construction and copying add one, and moving
 * hands it over and leaves the source null. Reset or destruction drops it, and the last holder
 * deletes the state.
 */
#include "platform/CallbackBase.h"

#include <utility>

namespace base {
namespace internal {

CallbackBase::CallbackBase(BindStateBase* state) : mBindState(state)
{
    if (mBindState) {
        mBindState->AddRef();
    }
}

CallbackBase::CallbackBase(const CallbackBase& other) : CallbackBase(other.mBindState) {}

CallbackBase::CallbackBase(CallbackBase&& other) noexcept : mBindState(other.mBindState)
{
    other.mBindState = nullptr;
}

CallbackBase& CallbackBase::operator=(const CallbackBase& other)
{
    // Reference the new state before dropping the old one: they may be the same.
    BindStateBase* state = other.mBindState;
    if (state) {
        state->AddRef();
    }
    Reset();
    mBindState = state;
    return *this;
}

CallbackBase& CallbackBase::operator=(CallbackBase&& other) noexcept
{
    // Without this check a self-move would drop the reference and leave the callback null.
    if (this != &other) {
        Reset();
        mBindState = std::exchange(other.mBindState, nullptr);
    }
    return *this;
}

CallbackBase::~CallbackBase()
{
    Reset();
}

bool CallbackBase::IsNull() const
{
    return mBindState == nullptr;
}

void CallbackBase::Reset()
{
    // Clearing the member before Release means anything run by the state's destruction already
    // sees this callback as null.
    if (BindStateBase* state = std::exchange(mBindState, nullptr)) {
        state->Release();
    }
}

} // namespace internal
} // namespace base
