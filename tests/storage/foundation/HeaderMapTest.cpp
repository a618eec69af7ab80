/*
 * Tests CaseInsensitiveLess, the HeaderMap keyed by it, and header and body handling on
 * HttpMessage, HttpRequest and HttpResponse, along with the method and scheme name functions. The
 * comparator fixes both lookup and iteration order. The map keeps the spelling of the first key
 * inserted, and the message methods rely on it to find a header whatever its case.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "storage/foundation/HeaderMap.h"
#include "storage/foundation/HttpRequest.h"
#include "storage/foundation/HttpResponse.h"

using namespace QuendalCloud::YSS;

namespace {

// Checked in both directions: aLess is less(a, b) and bLess is less(b, a). Both false means the
// two names are the same key.
struct LessCase
{
    const char* a;
    const char* b;
    bool aLess;
    bool bLess;
};

TEST(CaseInsensitiveLessTest, OrdersByLoweredBytesWithPrefixFirst)
{
    // Bytes are lowered before comparing, so "Z" vs "a" compares 'z' with 'a' and is not less.
    // When one lowered name is a prefix of the other, the shorter comes first, as with "Date"
    // before "date-x".
    const std::vector<LessCase> cases = {
        {"Date", "date-x", true, false},
        {"ETag", "Expect", true, false},
        {"content-type", "Content-Type", false, false},
        {"", "a", true, false},
        {"", "", false, false},
        {"A", "b", true, false},
        {"a", "B", true, false},
        {"Z", "a", false, true},
        // Bytes above 0x7F compare unsigned and are not folded.
        {"x\xC3", "xa", false, true},
        {"\xC3", "\xE3", true, false},
    };
    const CaseInsensitiveLess less;
    for (const auto& c : cases) {
        EXPECT_EQ(less(c.a, c.b), c.aLess) << c.a << " < " << c.b;
        EXPECT_EQ(less(c.b, c.a), c.bLess) << c.b << " < " << c.a;
    }
}

TEST(HeaderMapTest, NameKeepsFirstCaseAndTakesLastValue)
{
    HeaderMap headers;
    headers["content-type"] = "text/plain";
    // The second assignment finds the existing key, so the first spelling stays and only the value
    // changes.
    headers["Content-Type"] = "application/xml";
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.begin()->first, "content-type");
    EXPECT_EQ(headers.begin()->second, "application/xml");
}

TEST(HeaderMapTest, IndexInsertsEmptyValue)
{
    HeaderMap headers;
    // operator[] inserts an empty value for a missing name, as std::map does.
    EXPECT_EQ(headers["X-Missing"], "");
    EXPECT_EQ(headers.count("x-missing"), 1u);
}

TEST(HeaderMapTest, IteratesInCaseInsensitiveOrder)
{
    // "X-YSS-META-B" is the same key as "x-yss-meta-b", so only the first spelling is kept.
    HeaderMap headers{{"x-yss-meta-b", "1"}, {"Expect", ""}, {"date-x", ""},
                      {"ETag", ""},         {"Date", ""},   {"X-YSS-META-B", "2"}};
    std::vector<std::string> names;
    for (const auto& header : headers) {
        names.push_back(header.first);
    }
    // The lowered order is date < date-x < etag < expect < x-yss-meta-b.
    EXPECT_EQ(names, (std::vector<std::string>{"Date", "date-x", "ETag", "Expect", "x-yss-meta-b"}));
}

TEST(HttpMessageTest, HeaderOperationsIgnoreCase)
{
    HttpRequest request(HttpMethod::Put);
    request.setHeader("content-type", "text/plain");
    request.addHeader("Content-Type", "application/xml");
    EXPECT_TRUE(request.hasHeader("CONTENT-TYPE"));
    EXPECT_EQ(request.header("Content-type"), "application/xml");
    EXPECT_EQ(request.headers().begin()->first, "content-type");
    // Reading an absent header gives "" without inserting it, as the next check confirms.
    EXPECT_EQ(request.header("Absent"), "");
    EXPECT_FALSE(request.hasHeader("Absent"));

    request.removeHeader("CoNtEnT-TyPe");
    EXPECT_FALSE(request.hasHeader("content-type"));
    // Removing a header that is not there does nothing.
    request.removeHeader("Absent");
    EXPECT_TRUE(request.headers().empty());
}

TEST(HttpMessageTest, CopySharesBodyAndOwnsHeaders)
{
    HttpMessage original;
    original.setHeader("A", "1");
    original.setBody(std::make_shared<std::stringstream>("data"));

    // A copy gets its own headers but points at the same body stream.
    HttpMessage copy(original);
    copy.setHeader("A", "2");
    EXPECT_EQ(original.header("A"), "1");
    EXPECT_EQ(copy.body(), original.body());

    // Moving leaves the source with no headers and a null body; move assignment below does the
    // same.
    HttpMessage moved(std::move(copy));
    EXPECT_EQ(moved.header("A"), "2");
    EXPECT_EQ(moved.body(), original.body());
    EXPECT_TRUE(copy.headers().empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(copy.body(), nullptr);       // NOLINT(bugprone-use-after-move)

    HttpMessage assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.header("A"), "2");
    EXPECT_TRUE(moved.headers().empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.body(), nullptr);      // NOLINT(bugprone-use-after-move)
}

TEST(HttpRequestTest, StartsEmpty)
{
    HttpRequest request(HttpMethod::Delete);
    EXPECT_EQ(request.method(), HttpMethod::Delete);
    EXPECT_TRUE(request.url().isEmpty());
    EXPECT_FALSE(request.responseStreamCreator());
    EXPECT_FALSE(request.transferProgress());
    EXPECT_EQ(request.transferProgressUserData(), nullptr);
    EXPECT_FALSE(request.checkCrc64());
    EXPECT_EQ(request.crc64Result(), 0u);
    EXPECT_EQ(request.transferredBytes(), 0);
    EXPECT_EQ(request.body(), nullptr);
    EXPECT_TRUE(request.headers().empty());
}

TEST(HttpResponseTest, StartsWithoutStatus)
{
    auto request = std::make_shared<HttpRequest>(HttpMethod::Get);
    HttpResponse response(request);
    EXPECT_EQ(response.request(), request);
    // The status code is -1 until one is set.
    EXPECT_EQ(response.statusCode(), -1);
    EXPECT_EQ(response.statusMsg(), "");
    // A null message is stored as "".
    response.setStatusMsg(static_cast<const char*>(nullptr));
    EXPECT_EQ(response.statusMsg(), "");
    response.setStatusMsg("text");
    EXPECT_EQ(response.statusMsg(), "text");
}

TEST(HttpTypesTest, NamesAreBoundsChecked)
{
    const std::vector<std::pair<HttpMethod, std::string>> methods = {
        {HttpMethod::Get, "GET"},         {HttpMethod::Head, "HEAD"},       {HttpMethod::Post, "POST"},
        {HttpMethod::Put, "PUT"},         {HttpMethod::Delete, "DELETE"},   {HttpMethod::Connect, "CONNECT"},
        {HttpMethod::Options, "OPTIONS"}, {HttpMethod::Patch, "PATCH"},     {HttpMethod::Trace, "TRACE"},
        {static_cast<HttpMethod>(9), ""}, {static_cast<HttpMethod>(-1), ""},
    };
    for (const auto& method : methods) {
        EXPECT_EQ(HttpMethodToString(method.first), method.second);
    }
    EXPECT_EQ(HttpSchemeToString(HttpScheme::Http), "http");
    EXPECT_EQ(HttpSchemeToString(HttpScheme::Https), "https");
    // 2 is one past Https.
    EXPECT_EQ(HttpSchemeToString(static_cast<HttpScheme>(2)), "");
}

} // namespace
