#include "storage/foundation/TimeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <locale>

namespace QuendalCloud {
namespace YSS {
namespace {

// A process locale whose time and number formatting differ from "C".
class ForeignTimePut : public std::time_put<char> {
protected:
    // Ignores the time and the format, so output produced through this facet is plainly wrong.
    iter_type do_put(iter_type out, std::ios_base&, char, const std::tm*, char, char) const override
    {
        for (const char* p = "??"; *p != '\0'; ++p) {
            *out++ = *p;
        }
        return out;
    }
};

class ForeignNumPunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\1"; }
};

class ScopedForeignLocale {
public:
    // std::locale::global returns the previous locale; it is kept here and restored by the
    // destructor so later tests are unaffected.
    ScopedForeignLocale()
        : mPrevious(std::locale::global(
              std::locale(std::locale(std::locale::classic(), new ForeignTimePut), new ForeignNumPunct)))
    {
    }
    ~ScopedForeignLocale() { std::locale::global(mPrevious); }

private:
    std::locale mPrevious;
};

struct TimeCase {
    std::int64_t time;
    const char* gmt;
    const char* iso;
};

// Covers the epoch, a leap day, a recent time, and the last second of 2099, which is beyond the
// 32-bit signed range.
const TimeCase kTimes[] = {
    {0, "Thu, 01 Jan 1970 00:00:00 GMT", "1970-01-01T00:00:00.000Z"},
    {951782400, "Tue, 29 Feb 2000 00:00:00 GMT", "2000-02-29T00:00:00.000Z"},
    {1700000000, "Tue, 14 Nov 2023 22:13:20 GMT", "2023-11-14T22:13:20.000Z"},
    {4102444799, "Thu, 31 Dec 2099 23:59:59 GMT", "2099-12-31T23:59:59.000Z"},
};

TEST(TimeFormatTest, FormatsAreEnglishWhateverTheProcessLocale)
{
    ScopedForeignLocale foreign;
    for (const auto& c : kTimes) {
        EXPECT_EQ(c.gmt, FormatGmtTime(c.time));
        EXPECT_EQ(c.iso, FormatIso8601Time(c.time));
    }
}

TEST(TimeFormatTest, TimeBeyondTheCalendarGivesEmptyText)
{
    EXPECT_EQ("", FormatGmtTime(INT64_MAX));
    EXPECT_EQ("", FormatIso8601Time(INT64_MIN));
}

TEST(TimeFormatTest, Iso8601RoundTrip)
{
    for (const auto& c : kTimes) {
        EXPECT_EQ(c.time, ParseIso8601Time(FormatIso8601Time(c.time))) << c.iso;
    }
}

TEST(TimeFormatTest, ParseIso8601)
{
    // Milliseconds are required but dropped, so ".123" gives the same second. A missing fraction,
    // a space instead of "T", text that is not a time, and a time before the epoch all return -1.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"2023-11-14T22:13:20.123Z", 1700000000},
        {"2023-11-14T22:13:20.000Z", 1700000000},
        {"2023-11-14T22:13:20Z", -1},
        {"2023-11-14 22:13:20.000Z", -1},
        {"", -1},
        {"garbage", -1},
        {"1969-12-31T23:59:58.000Z", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, ParseIso8601Time(c.first)) << c.first;
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
