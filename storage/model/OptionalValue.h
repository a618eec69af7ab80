#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "storage/foundation/ParameterMap.h"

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

// Adds name = value to the parameters when the value was set (an empty text too);
// numbers go as signed or unsigned decimal.
template <typename T>
void AddSetParameter(ParameterMap& parameters, const char* name, const OptionalValue<T>& value)
{
    if (!value.IsSet()) {
        return;
    }
    if constexpr (std::is_arithmetic<T>::value) {
        parameters[name] = std::to_string(value.Value());
    } else {
        parameters[name] = value.Value();
    }
}

} // namespace YSS
} // namespace QuendalCloud
