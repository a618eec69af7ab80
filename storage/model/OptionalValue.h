#pragma once

#include <utility>

namespace QuendalCloud {
namespace YSS {

// A value with a flag that says whether a setter stored it; only set values are sent.
template <typename T>
class OptionalValue
{
public:
    OptionalValue() = default;

    void Set(T value)
    {
        mValue = std::move(value);
        mIsSet = true;
    }
    bool IsSet() const { return mIsSet; }
    const T& Value() const { return mValue; }

private:
    T mValue{};
    bool mIsSet = false;
};

} // namespace YSS
} // namespace QuendalCloud
