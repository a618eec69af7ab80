#include "storage/foundation/TimeFormat.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace QuendalCloud {
namespace YSS {

namespace {

std::string FormatUtc(std::int64_t time, const char* pattern)
{
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm broken{};
    if (gmtime_r(&value, &broken) == nullptr) {
        return std::string();
    }
    // Day and month names must be English whatever the process locale is.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&broken, pattern);
    return out.str();
}

} // namespace

std::string FormatGmtTime(std::int64_t time)
{
    return FormatUtc(time, "%a, %d %b %Y %H:%M:%S GMT");
}

std::string FormatIso8601Time(std::int64_t time)
{
    return FormatUtc(time, "%Y-%m-%dT%H:%M:%S.000Z");
}

std::int64_t ParseIso8601Time(const std::string& text)
{
    std::tm broken{};
    int fractionEnd = -1;
    // The fraction must be present but is not kept; %n proves it was read.
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%*d%n", &broken.tm_year,
                                   &broken.tm_mon, &broken.tm_mday, &broken.tm_hour, &broken.tm_min,
                                   &broken.tm_sec, &fractionEnd);
    if (fields != 6 || fractionEnd < 0) {
        return -1;
    }
    broken.tm_year -= 1900;
    broken.tm_mon -= 1;
    const std::time_t result = timegm(&broken);
    return result < 0 ? -1 : static_cast<std::int64_t>(result);
}

} // namespace YSS
} // namespace QuendalCloud
