#include "platform/RefCountedThreadSafeBase.h"

namespace base {
namespace subtle {

RefCountedThreadSafeBase::RefCountedThreadSafeBase() : mRefCount(0) {}

RefCountedThreadSafeBase::~RefCountedThreadSafeBase() = default;

bool RefCountedThreadSafeBase::HasOneRef() const
{
    return mRefCount.load(std::memory_order_acquire) == 1;
}

void RefCountedThreadSafeBase::AddRef() const
{
    mRefCount.fetch_add(1, std::memory_order_relaxed);
}

bool RefCountedThreadSafeBase::Release() const
{
    // acq_rel: the deleting thread must see every write made through other references.
    return mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

} // namespace subtle
} // namespace base
