/*
 * Thread-safe reference counting for bind states: the last Release deletes the object through its
 * virtual destructor, which frees the derived state.
 */
#include "platform/BindStateBase.h"

namespace base {
namespace internal {

BindStateBase::BindStateBase() = default;

BindStateBase::~BindStateBase() = default;

void BindStateBase::AddRef() const
{
    subtle::RefCountedThreadSafeBase::AddRef();
}

void BindStateBase::Release() const
{
    if (subtle::RefCountedThreadSafeBase::Release()) {
        delete this;
    }
}

} // namespace internal
} // namespace base
