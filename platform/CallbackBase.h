#pragma once

#include "platform/BindStateBase.h"

namespace base {
namespace internal {

// Holds one reference to a bind state; copies share the state, so bound
// arguments live while any copy exists.
class CallbackBase
{
public:
    bool IsNull() const;
    void Reset();

protected:
    // Takes a reference to state; null makes a null callback.
    explicit CallbackBase(BindStateBase* state);
    CallbackBase(const CallbackBase& other);
    CallbackBase(CallbackBase&& other) noexcept;
    CallbackBase& operator=(const CallbackBase& other);
    CallbackBase& operator=(CallbackBase&& other) noexcept;
    ~CallbackBase();

    BindStateBase* GetBindState() const { return mBindState; }

private:
    BindStateBase* mBindState;
};

} // namespace internal
} // namespace base
