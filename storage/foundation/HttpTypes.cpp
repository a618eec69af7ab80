/*
 * Turns HTTP enum values into their wire text by using each value's integer as an index into a
 * name table.
 */
#include "storage/foundation/HttpTypes.h"

#include <iterator>

namespace QuendalCloud {
namespace YSS {

namespace {

template <typename Enum, std::size_t N>
std::string NameOf(Enum value, const char* const (&names)[N])
{
    // The table order must follow the enum order. For example, Put is 3 and gives "PUT".
    const auto index = static_cast<int>(value);
    // The range check catches casts outside the enumeration. For example, a HttpMethod of 9 or -1
    // gives "".
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        return std::string();
    }
    return names[index];
}

} // namespace

std::string HttpMethodToString(HttpMethod method)
{
    static const char* const names[] = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                        "CONNECT", "OPTIONS", "PATCH", "TRACE"};
    return NameOf(method, names);
}

std::string HttpSchemeToString(HttpScheme scheme)
{
    static const char* const names[] = {"http", "https"};
    return NameOf(scheme, names);
}

} // namespace YSS
} // namespace QuendalCloud
