#pragma once

#include <atomic>

namespace base {
namespace subtle {

// A reference count that any thread may change. The derived class decides how
// the object goes away once Release reports the last reference.
class RefCountedThreadSafeBase
{
public:
    RefCountedThreadSafeBase(const RefCountedThreadSafeBase&) = delete;
    RefCountedThreadSafeBase& operator=(const RefCountedThreadSafeBase&) = delete;

    bool HasOneRef() const;

protected:
    RefCountedThreadSafeBase();
    ~RefCountedThreadSafeBase();

    void AddRef() const;
    // True when the last reference went: the caller then deletes the object.
    bool Release() const;

private:
    mutable std::atomic<int> mRefCount;
};

} // namespace subtle
} // namespace base
