#pragma once

#include "platform/RefCountedThreadSafeBase.h"

namespace base {
namespace internal {

// The function and bound arguments of a callback, shared by all its copies.
class BindStateBase : public subtle::RefCountedThreadSafeBase
{
public:
    void AddRef() const;
    // Deletes the state when the last reference goes.
    void Release() const;

protected:
    BindStateBase();
    virtual ~BindStateBase();
};

} // namespace internal
} // namespace base
