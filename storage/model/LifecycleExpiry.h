#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// When a lifecycle action happens: after a number of days, or for objects created
// before a date. Setting one clears the other.
class LifecycleExpiry
{
public:
    LifecycleExpiry() = default;
    explicit LifecycleExpiry(std::int32_t days) : mDays(days) {}
    explicit LifecycleExpiry(const std::string& createdBeforeDate) : mCreatedBeforeDate(createdBeforeDate) {}

    // 0 means no day count.
    std::int32_t Days() const { return mDays; }
    // Kept exactly as the service wrote it.
    const std::string& CreatedBeforeDate() const { return mCreatedBeforeDate; }

    void SetDays(std::int32_t days)
    {
        mDays = days;
        mCreatedBeforeDate.clear();
    }
    void SetCreatedBeforeDate(const std::string& date)
    {
        mCreatedBeforeDate = date;
        mDays = 0;
    }

private:
    std::int32_t mDays = 0;
    std::string mCreatedBeforeDate;
};

} // namespace YSS
} // namespace QuendalCloud
