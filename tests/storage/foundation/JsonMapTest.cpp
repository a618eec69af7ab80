/*
 * Tests turning a string map into compact JSON text and reading JSON text back into a map.
 */
#include "storage/foundation/JsonMap.h"

#include <gtest/gtest.h>

namespace QuendalCloud {
namespace YSS {
namespace {

using StringMap = std::map<std::string, std::string>;

TEST(JsonMapTest, CompactTextInKeyOrder)
{
    // An empty map gives "", not "{}".
    EXPECT_EQ("", MapToJsonString({}));
    // Keys come out in std::map order with no spaces, whatever order they were given in.
    EXPECT_EQ("{\"a\":\"1\",\"b\":\"x y\"}", MapToJsonString({{"b", "x y"}, {"a", "1"}}));
}

TEST(JsonMapTest, RoundTripKeepsSpecialCharacters)
{
    const StringMap map = {{"quote", "say \"hi\""}, {"slash", "a\\b/c"}, {"line", "1\n2"}, {"empty", ""}};
    EXPECT_EQ(map, JsonStringToMap(MapToJsonString(map)));
}

TEST(JsonMapTest, NonObjectsAndBadTextGiveEmptyMap)
{
    // Truncated text, arrays, bare scalars and null all give an empty map.
    const char* const texts[] = {"", "not json", "{\"a\":", "[\"a\",\"b\"]", "\"text\"", "42", "null", "true"};
    for (const char* text : texts) {
        EXPECT_TRUE(JsonStringToMap(text).empty()) << text;
    }
}

TEST(JsonMapTest, MembersThatAreNotStringsAreSkipped)
{
    const StringMap expected = {{"s", "v"}};
    // Only members with string values are kept; numbers, objects, arrays, null and booleans are
    // dropped.
    EXPECT_EQ(expected, JsonStringToMap("{\"n\":1,\"s\":\"v\",\"o\":{\"x\":\"y\"},\"a\":[1],\"z\":null,\"b\":false}"));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
