/*
 * Tests building request URLs from an endpoint, bucket and key. For a host-name endpoint the
 * bucket becomes a lower-cased leading label unless the endpoint is a CNAME or the bucket is
 * empty. For an IPv4 endpoint the bucket goes into the path instead. Scheme, user info and port
 * carry over, and the endpoint's own path, query and fragment are dropped. The RTMP form swaps the
 * scheme for rtmp, and query strings are sorted, percent-encoded, and print an empty value as a
 * bare name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/foundation/UrlComposer.h"

using namespace QuendalCloud::YSS;

namespace {

struct HostCase
{
    const char* endpoint;
    const char* bucket;
    bool isCname;
    const char* host;
    const char* rtmp;
};

TEST(UrlComposerTest, HostString)
{
    const std::vector<HostCase> cases = {
        {"Yss.Example.com", "b", false, "http://b.yss.example.com", "rtmp://b.yss.example.com"},
        {"https://yss.example.com:8443/ignored?x#y", "b", false, "https://b.yss.example.com:8443",
         "rtmp://b.yss.example.com:8443"},
        {"yss.example.com", "b", true, "http://yss.example.com", "rtmp://yss.example.com"},
        {"yss.example.com", "", false, "http://yss.example.com", "rtmp://yss.example.com"},
        {"10.0.0.1:9000", "b", false, "http://10.0.0.1:9000", "rtmp://10.0.0.1:9000"},
        {"http://user:pw@h", "B", false, "http://user:pw@b.h", "rtmp://user:pw@b.h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // SCOPED_TRACE labels any failure with the endpoint, since both checks share it.
        EXPECT_EQ(BuildHostString(c.endpoint, c.bucket, c.isCname), c.host);
        EXPECT_EQ(BuildRtmpString(c.endpoint, c.bucket, c.isCname), c.rtmp);
    }
}

struct PathCase
{
    const char* endpoint;
    const char* bucket;
    const char* key;
    const char* path;
};

TEST(UrlComposerTest, PathString)
{
    const std::vector<PathCase> cases = {
        {"10.0.0.1", "b", "a b.txt", "/b/a%20b.txt"},
        {"http://10.0.0.1:9000", "b", "dir/k", "/b/dir%2Fk"},
        {"yss.example.com", "b", "a b.txt", "/a%20b.txt"},
        {"yss.example.com", "b", "", "/"},
        // Without a bucket an address endpoint gives "/", never "//".
        {"10.0.0.1", "", "", "/"},
        {"10.0.0.1", "", "k", "/k"},
        {"256.0.0.1", "b", "k", "/k"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildPathString(c.endpoint, c.bucket, c.key), c.path)
            << c.endpoint << " " << c.bucket << " " << c.key;
    }
}

TEST(UrlComposerTest, QueryString)
{
    // Names are sorted byte-wise, so "Z" precedes "a" and "acl" precedes "uploadId". "~" stays as
    // is while "/" and space are encoded.
    EXPECT_EQ(BuildQueryString({{"uploadId", "1"}, {"acl", ""}}), "acl&uploadId=1");
    EXPECT_EQ(BuildQueryString({{"a b", "c/d"}, {"Z", "~"}}), "Z=~&a%20b=c%2Fd");
    EXPECT_EQ(BuildQueryString({{"x", ""}}), "x");
    EXPECT_EQ(BuildQueryString({}), "");
}

} // namespace
