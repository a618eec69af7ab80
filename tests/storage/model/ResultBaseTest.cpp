/*
 * Exercises the result-parsing helpers through ProbeResult, a YssResult whose constructor runs
 * ParseXml with a callback that reads three children of the root. The parameter tables cover which
 * bodies each ParseRule accepts and whether the root callback runs, how ReadChildText treats
 * empty, nested and repeated elements, and how the prefix and tinyxml2 boolean readings differ.
 * The plain tests cover number conversion, the url encoding-type check, reading a stream from its
 * current position, and the request id and version id taken from headers.
 */
#include <sstream>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "storage/model/NumberText.h"
#include "storage/model/VoidResult.h"
#include "storage/model/XmlReading.h"
#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {
namespace {

// Reads one text, one prefix boolean and one tinyxml2 boolean under a root.
class ProbeResult : public YssResult
{
public:
    ProbeResult(const std::string& body, const char* root, ParseRule rule)
    {
        // The callback runs only when ParseXml accepts the root, and rootsRead counts those runs,
        // so a test can tell a body that merely parses from one whose root was read.
        ParseXml(body, root, rule, [this](const tinyxml2::XMLElement& element) {
            ++rootsRead;
            ReadChildText(element, "Text", text);
            ReadChildPrefixBool(element, "Prefix", prefixBool);
            ReadChildXmlBool(element, "Xml", xmlBool);
        });
    }

    // Short aliases so the tables and tests can name the two rules briefly.
    static constexpr ParseRule R = ParseRule::RootMatch;
    static constexpr ParseRule W = ParseRule::WellFormed;

    int rootsRead = 0;
    // Starts as "default" so a test can see whether ReadChildText wrote anything.
    std::string text = "default";
    bool prefixBool = false;
    bool xmlBool = false;
};

struct ParseCase
{
    const char* name;
    const char* body;
    // Expected ParseDone under RootMatch; the next field is the same under WellFormed, and
    // rootRead says whether the callback ran.
    bool parsedByRuleR;
    bool parsedByRuleW;
    bool rootRead;
};

class XmlParseRules : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(XmlParseRules, ParseDoneFollowsTheRule)
{
    const ParseCase& c = GetParam();
    const ProbeResult r(c.body, "ListAllMyBucketsResult", ProbeResult::R);
    const ProbeResult w(c.body, "ListAllMyBucketsResult", ProbeResult::W);
    EXPECT_EQ(c.parsedByRuleR, r.ParseDone());
    EXPECT_EQ(c.parsedByRuleW, w.ParseDone());
    // In every row the callback runs exactly when RootMatch accepts, so a foreign root under
    // WellFormed still counts as parsed but its callback is skipped.
    EXPECT_EQ(c.rootRead ? 1 : 0, r.rootsRead);
    EXPECT_EQ(c.rootRead ? 1 : 0, w.rootsRead);
}

// The rows show that RootMatch accepts any root whose name starts with the expected one:
// ListAllMyBucketsResultExtra passes, the shorter ListAllMyBuckets fails, and empty, non-XML or
// unclosed bodies fail under both rules.
const ParseCase kParseCases[] = {
    {"Empty", "", false, false, false},
    {"NotXml", "this is not xml", false, false, false},
    {"Unclosed", "<ListAllMyBucketsResult><Text>a</Text>", false, false, false},
    {"ForeignRoot", "<Error><Code>x</Code></Error>", false, true, false},
    {"RootOnly", "<ListAllMyBucketsResult/>", true, true, true},
    {"LongerRootName", "<ListAllMyBucketsResultExtra/>", true, true, true},
    {"ShorterRootName", "<ListAllMyBuckets/>", false, true, false},
    {"WithDeclaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListAllMyBucketsResult/>", true, true,
     true},
};

INSTANTIATE_TEST_SUITE_P(Bodies, XmlParseRules, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

struct TextCase
{
    const char* name;
    const char* element;
    const char* expected;
};

class XmlTextReading : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(XmlTextReading, ReadsOnlyElementsThatStartWithText)
{
    // Wraps the row's element under a Root element, which is the root that RootMatch looks for
    // here.
    const std::string body = std::string("<Root>") + GetParam().element + "</Root>";
    const ProbeResult result(body, "Root", ProbeResult::R);
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ(GetParam().expected, result.text);
}

// Text is taken only when the element's first child is text: empty, self-closing or element-first
// children leave "default". Entities are decoded, whitespace is kept, and of several Text elements
// the first wins.
const TextCase kTextCases[] = {
    {"Absent", "<Other>x</Other>", "default"},
    {"EmptyElement", "<Text></Text>", "default"},
    {"SelfClosing", "<Text/>", "default"},
    {"StartsWithElement", "<Text><Inner>x</Inner></Text>", "default"},
    {"Plain", "<Text>abc</Text>", "abc"},
    {"EntitiesDecoded", "<Text>a&amp;b&lt;c</Text>", "a&b<c"},
    {"WhitespaceKept", "<Text>  a  b </Text>", "  a  b "},
    {"FirstOfSeveral", "<Text>one</Text><Text>two</Text>", "one"},
};

INSTANTIATE_TEST_SUITE_P(Elements, XmlTextReading, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

struct BoolCase
{
    const char* name;
    const char* text;
    bool prefixReading;
    bool xmlReading;
};

class XmlBoolReading : public ::testing::TestWithParam<BoolCase>
{
};

TEST_P(XmlBoolReading, TheTwoReadingsDiffer)
{
    const BoolCase& c = GetParam();
    const std::string body = std::string("<R><Prefix>") + c.text + "</Prefix><Xml>" + c.text + "</Xml></R>";
    const ProbeResult result(body, "R", ProbeResult::R);
    EXPECT_EQ(c.prefixReading, result.prefixBool);
    EXPECT_EQ(c.xmlReading, result.xmlBool);
}

// The prefix reading is true only when the text begins with "true", so "trueish" passes. The
// tinyxml2 reading takes "true" and nonzero integers such as 1 or 7, but rejects "trueish" and
// "yes".
const BoolCase kBoolCases[] = {
    {"True", "true", true, true},
    {"TrueWithTail", "trueish", true, false},
    {"False", "false", false, false},
    {"One", "1", false, true},
    {"Seven", "7", false, true},
    {"Zero", "0", false, false},
    {"Other", "yes", false, false},
};

INSTANTIATE_TEST_SUITE_P(Texts, XmlBoolReading, ::testing::ValuesIn(kBoolCases),
                         [](const ::testing::TestParamInfo<BoolCase>& info) { return info.param.name; });

TEST(NumberTextTest, ConversionsStopAtTheFirstForeignCharacter)
{
    // Conversion stops at the first character that is not part of a number: "12abc" gives 12, text
    // with no digits gives 0, and leading space and a sign are accepted.
    EXPECT_EQ(12, TextToInt32("12abc"));
    EXPECT_EQ(0, TextToInt32("abc"));
    EXPECT_EQ(-7, TextToInt64(" -7"));
    EXPECT_EQ(0u, TextToUint64(""));
    EXPECT_EQ(18446744073709551615ULL, TextToUint64("18446744073709551615"));
}

TEST(NumberTextTest, OutOfRangeValuesSaturate)
{
    // Values out of range clamp to the type's limits instead of wrapping: 99999999999 becomes the
    // int32 maximum, and 4294967296, one past the uint32 maximum, becomes that maximum.
    EXPECT_EQ(2147483647, TextToInt32("99999999999"));
    EXPECT_EQ(-2147483647 - 1, TextToInt32("-99999999999"));
    EXPECT_EQ(4294967295u, TextToUint32("4294967296"));
    EXPECT_EQ(9223372036854775807LL, TextToInt64("99999999999999999999"));
}

TEST(XmlReadingTest, UrlEncodingTypeIsACaseInsensitivePrefix)
{
    EXPECT_TRUE(IsUrlEncodingType("url"));
    EXPECT_TRUE(IsUrlEncodingType("URL"));
    EXPECT_TRUE(IsUrlEncodingType("Url-extended"));
    // "ur" is too short to match, and "xurl" fails because the match must begin at the first
    // character.
    EXPECT_FALSE(IsUrlEncodingType("ur"));
    EXPECT_FALSE(IsUrlEncodingType(""));
    EXPECT_FALSE(IsUrlEncodingType("xurl"));
}

TEST(XmlReadingTest, StreamIsReadFromItsPosition)
{
    auto stream = std::make_shared<std::stringstream>("0123456789");
    // The read begins at the seek position, so the first four characters are skipped.
    stream->seekg(4);
    EXPECT_EQ("456789", ReadWholeStream(stream));
    EXPECT_EQ("", ReadWholeStream(nullptr));
    // A stream with no buffer yields an empty string, the same as a null pointer.
    auto unbuffered = std::make_shared<std::iostream>(nullptr);
    EXPECT_EQ("", ReadWholeStream(unbuffered));
}

TEST(YssResultTest, DefaultsAndHeaders)
{
    const YssResult empty;
    EXPECT_FALSE(empty.ParseDone());
    EXPECT_TRUE(empty.RequestId().empty());

    // The request id is read from the upper-case X-YSS-REQUEST-ID key, while the version id below
    // comes from a lower-case key.
    const YssObjectResult fromHeaders(HeaderMap{{"X-YSS-REQUEST-ID", "req-1"}});
    EXPECT_EQ("req-1", fromHeaders.RequestId());
    EXPECT_TRUE(fromHeaders.VersionId().empty());
    // Building a result from headers alone never marks it parsed.
    EXPECT_FALSE(fromHeaders.ParseDone());

    const YssObjectResult versioned(HeaderMap{{"x-yss-version-id", "v9"}});
    EXPECT_EQ("v9", versioned.VersionId());
    EXPECT_TRUE(versioned.RequestId().empty());

    VoidResult done;
    done.SetRequestId("req-2");
    EXPECT_EQ("req-2", done.RequestId());
    // Setting a request id by hand also leaves ParseDone false.
    EXPECT_FALSE(done.ParseDone());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
