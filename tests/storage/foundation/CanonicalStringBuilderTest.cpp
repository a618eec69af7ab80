#include "storage/foundation/CanonicalStringBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

const char kDate[] = "Thu, 01 Jan 1970 00:00:00 GMT";

struct BuildCase
{
    const char* name;
    const char* method;
    const char* resource;
    HeaderMap headers;
    ParameterMap parameters;
    const char* expected;
};

class CanonicalBuildTest : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(CanonicalBuildTest, BuildsExpectedText)
{
    const BuildCase& c = GetParam();
    CanonicalStringBuilder builder("1.0");
    builder.build(c.method, c.resource, kDate, c.headers, c.parameters);
    EXPECT_EQ(c.expected, builder.canonicalString());
}

const BuildCase kBuildCases[] = {
    {"MetadataHeaderIsLoweredAndTrimmed", "PUT", "/b/k",
     {{"Date", kDate}, {"Content-Type", "text/plain"}, {"X-Yss-Meta-Author", "  alice  "}},
     {},
     "PUT\n\ntext/plain\nThu, 01 Jan 1970 00:00:00 GMT\nx-yss-meta-author:alice\n/b/k"},
    {"ContentMd5ValueIsKeptAsItStands", "PUT", "/b/k",
     {{"content-md5", " 1B2M2Y8AsgTpgAmY7PhCfg== "}},
     {},
     "PUT\n 1B2M2Y8AsgTpgAmY7PhCfg== \n\nThu, 01 Jan 1970 00:00:00 GMT\n/b/k"},
    {"OnlySignedSubresourcesInByteOrder", "GET", "/b/k", {},
     {{"acl", ""}, {"max-keys", "5"}, {"partNumber", "2"}, {"uploadId", "1"}},
     "GET\n\n\nThu, 01 Jan 1970 00:00:00 GMT\n/b/k?acl&partNumber=2&uploadId=1"},
    {"SubresourceNamesAreCaseSensitive", "GET", "/b/", {}, {{"ACL", ""}, {"prefix", "a"}},
     "GET\n\n\nThu, 01 Jan 1970 00:00:00 GMT\n/b/"},
    {"ValuesAreNotEncoded", "GET", "/b/k", {},
     {{"response-content-disposition", "attachment; filename=a/b c.txt"}},
     "GET\n\n\nThu, 01 Jan 1970 00:00:00 GMT\n/b/k?response-content-disposition=attachment; "
     "filename=a/b c.txt"},
    {"ServiceResource", "GET", "/", {}, {}, "GET\n\n\nThu, 01 Jan 1970 00:00:00 GMT\n/"},
    {"OtherHeadersAreNotSigned", "DELETE", "/b/k",
     {{"Host", "b.example.com"}, {"Range", "bytes=0-1"}, {"x-yss-date", "now"}},
     {},
     "DELETE\n\n\nThu, 01 Jan 1970 00:00:00 GMT\nx-yss-date:now\n/b/k"},
    // The transport sends no header without a value, so none is signed.
    {"EmptyOrBlankSignedHeadersAreSkipped", "PUT", "/b/k",
     {{"x-yss-meta-a", ""}, {"x-yss-meta-b", "   "}, {"x-yss-meta-c", "1"}},
     {},
     "PUT\n\n\nThu, 01 Jan 1970 00:00:00 GMT\nx-yss-meta-c:1\n/b/k"},
    {"SignedHeadersFollowHeaderMapOrder", "POST", "/b/k",
     {{"x-yss-security-token", "tok"}, {"X-YSS-ACL", "private"}, {"x-yss-meta-z", "z"}},
     {{"uploads", ""}},
     "POST\n\n\nThu, 01 Jan 1970 00:00:00 GMT\nx-yss-acl:private\nx-yss-meta-z:z\n"
     "x-yss-security-token:tok\n/b/k?uploads"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CanonicalBuildTest, ::testing::ValuesIn(kBuildCases),
                         [](const ::testing::TestParamInfo<BuildCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CanonicalStringBuilderTest, HeaderNamesDifferingInCaseAreSignedOnceWithLastValue)
{
    HeaderMap headers;
    headers["x-yss-meta-key"] = "first";
    headers["X-YSS-META-KEY"] = "second";
    CanonicalStringBuilder builder("1.0");
    builder.build("PUT", "/b/k", kDate, headers, {});
    EXPECT_EQ("PUT\n\n\nThu, 01 Jan 1970 00:00:00 GMT\nx-yss-meta-key:second\n/b/k",
              builder.canonicalString());
}

TEST(CanonicalStringBuilderTest, BuildRtmpListsEveryParameter)
{
    CanonicalStringBuilder builder("1.0");
    builder.buildRtmp("1700000000", "/b/ch1", {{"playlistName", "p.m3u8"}, {"x", "y"}});
    EXPECT_EQ("1700000000\nplaylistName:p.m3u8\nx:y\n/b/ch1", builder.canonicalString());
}

TEST(CanonicalStringBuilderTest, EachBuildReplacesTheLastString)
{
    CanonicalStringBuilder builder("1.0");
    EXPECT_EQ("", builder.canonicalString());
    builder.buildRtmp("1", "/b/c", {});
    builder.build("HEAD", "/b/k", "d", {}, {});
    EXPECT_EQ("HEAD\n\n\nd\n/b/k", builder.canonicalString());
}

TEST(SignedSubresourcesTest, HoldsTheFixedSet)
{
    const auto& set = SignedSubresources();
    EXPECT_EQ(49u, set.size());
    for (const char* name : {"acl", "uploadId", "partNumber", "security-token", "x-yss-process",
                             "continuation-token", "response-content-type", "versionId"}) {
        EXPECT_EQ(1u, set.count(name)) << name;
    }
    for (const char* name : {"ACL", "max-keys", "prefix", "marker", "Expires", "Signature"}) {
        EXPECT_EQ(0u, set.count(name)) << name;
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
