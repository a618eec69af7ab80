#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/foundation/Url.h"

using namespace QuendalCloud::YSS;

namespace {

struct ParseCase
{
    const char* text;
    const char* scheme;
    const char* userName;
    const char* password;
    const char* host;
    int port;
    const char* path;
    const char* query;
    const char* fragment;
    const char* printed;
};

TEST(UrlTest, ParsesAndPrints)
{
    const std::vector<ParseCase> cases = {
        {"HTTPS://User:Pw@10.0.0.1:8080/a/b?x=1#f", "https", "User", "Pw", "10.0.0.1", 8080, "/a/b",
         "x=1", "f", "https://User:Pw@10.0.0.1:8080/a/b?x=1#f"},
        {"Bucket.Example.COM", "", "", "", "bucket.example.com", -1, "/", "", "",
         "bucket.example.com/"},
        {"http://h/p#frag?notquery", "http", "", "", "h", -1, "/p", "", "frag?notquery",
         "http://h/p#frag?notquery"},
        {"http://h:", "http", "", "", "h", -1, "/", "", "", "http://h/"},
        {"http://h:word/x", "http", "", "", "h", 0, "/x", "", "", "http://h:0/x"},
        {"http://h:99999999999/", "http", "", "", "h", 0, "/", "", "", "http://h:0/"},
        {"http://user@h?q", "http", "user", "", "h", -1, "/", "q", "", "http://user@h/?q"},
        {"h/a%20b?x=%2F", "", "", "", "h", -1, "/a%20b", "x=%2F", "", "h/a%20b?x=%2F"},
        {"rtmp://Host:1935/live", "rtmp", "", "", "host", 1935, "/live", "", "",
         "rtmp://host:1935/live"},
    };
    for (const auto& c : cases) {
        const Url url(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(url.scheme(), c.scheme);
        EXPECT_EQ(url.userName(), c.userName);
        EXPECT_EQ(url.password(), c.password);
        EXPECT_EQ(url.host(), c.host);
        EXPECT_EQ(url.port(), c.port);
        EXPECT_EQ(url.path(), c.path);
        EXPECT_EQ(url.query(), c.query);
        EXPECT_EQ(url.fragment(), c.fragment);
        EXPECT_EQ(url.hasQuery(), *c.query != '\0');
        EXPECT_EQ(url.hasFragment(), *c.fragment != '\0');
        EXPECT_EQ(url.toString(), c.printed);
    }
}

TEST(UrlTest, EmptyTextGivesEmptyUrl)
{
    const Url url("");
    EXPECT_TRUE(url.isEmpty());
    EXPECT_FALSE(url.isValid());
    EXPECT_EQ(url.port(), -1);
    EXPECT_EQ(url, Url());
    EXPECT_EQ(url.toString(), "");
}

TEST(UrlTest, InvalidUrlPrintsNothing)
{
    Url passwordOnly;
    passwordOnly.setHost("h");
    passwordOnly.setPassword("pw");
    EXPECT_FALSE(passwordOnly.isValid());
    EXPECT_EQ(passwordOnly.toString(), "");
    EXPECT_EQ(passwordOnly.authority(), "");
    EXPECT_EQ(passwordOnly.userInfo(), "");

    Url noHost;
    noHost.setPath("/x");
    EXPECT_FALSE(noHost.isEmpty());
    EXPECT_FALSE(noHost.isValid());
    EXPECT_EQ(noHost.toString(), "");
}

TEST(UrlTest, SettersAndPrintingParts)
{
    Url url;
    url.setScheme("HtTp");
    url.setHost("EXAMPLE.com");
    url.setUserInfo("name");
    url.setPort(81);
    EXPECT_EQ(url.scheme(), "http");
    EXPECT_EQ(url.host(), "example.com");
    EXPECT_EQ(url.toString(), "http://name@example.com:81/");

    url.setPassword("kept");
    url.setUserInfo("other");  // no ":": the password stays
    EXPECT_EQ(url.userInfo(), "other:kept");
    url.setUserInfo("a:b:c");
    EXPECT_EQ(url.userName(), "a");
    EXPECT_EQ(url.password(), "b:c");
    url.setUserInfo("");
    EXPECT_EQ(url.userInfo(), "");

    url.setAuthority("u:p@Other:8");
    EXPECT_EQ(url.authority(), "u:p@other:8");
    url.setAuthority("");
    EXPECT_EQ(url.host(), "");
    EXPECT_EQ(url.port(), -1);
    EXPECT_EQ(url.userName(), "");

    url.clear();
    EXPECT_TRUE(url.isEmpty());
}

TEST(UrlTest, EqualityComparesEveryPart)
{
    const Url base("http://u:p@h:1/p?q#f");
    EXPECT_EQ(base, Url("HTTP://u:p@H:1/p?q#f"));
    const std::vector<std::string> others = {
        "https://u:p@h:1/p?q#f", "http://v:p@h:1/p?q#f", "http://u:x@h:1/p?q#f",
        "http://u:p@g:1/p?q#f",  "http://u:p@h:2/p?q#f", "http://u:p@h:1/r?q#f",
        "http://u:p@h:1/p?r#f",  "http://u:p@h:1/p?q#g",
    };
    for (const auto& other : others) {
        EXPECT_NE(base, Url(other)) << other;
    }
}

} // namespace
