/*
 * Tests Url, which splits text into scheme, user name, password, host, port, path, query and
 * fragment, lower-cases scheme and host, and prints them back with toString. A scheme is taken
 * only from a word before a "://" that comes ahead of the authority. The host follows the last
 * "@", and a port must be 1 to 65535 written in digits. Text that fails these rules leaves an
 * empty, invalid Url. Setters can store parts that would print as a different URL; such a Url
 * turns invalid and prints an empty string and an empty authority.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "storage/foundation/Url.h"

using namespace QuendalCloud::YSS;

namespace {

// One parse expectation. A port of -1 means none was given, and "printed" is the toString output,
// where an empty path prints as "/".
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
    // "h:" with no digits means no port, while leading zeros in "065535" still give 65535. "#"
    // ends the URL before any "?", so "frag?notquery" is all fragment.
    const std::vector<ParseCase> cases = {
        {"HTTPS://User:Pw@10.0.0.1:8080/a/b?x=1#f", "https", "User", "Pw", "10.0.0.1", 8080, "/a/b",
         "x=1", "f", "https://User:Pw@10.0.0.1:8080/a/b?x=1#f"},
        {"Bucket.Example.COM", "", "", "", "bucket.example.com", -1, "/", "", "",
         "bucket.example.com/"},
        {"http://h/p#frag?notquery", "http", "", "", "h", -1, "/p", "", "frag?notquery",
         "http://h/p#frag?notquery"},
        {"http://h:", "http", "", "", "h", -1, "/", "", "", "http://h/"},
        {"http://h:065535/x", "http", "", "", "h", 65535, "/x", "", "", "http://h:65535/x"},
        // A "://" after the authority belongs to the query; the host is the one before it.
        {"bucket.example.com/obj?x=http://evil.example/y", "", "", "", "bucket.example.com", -1, "/obj",
         "x=http://evil.example/y", "", "bucket.example.com/obj?x=http://evil.example/y"},
        {"h#http://evil.example", "", "", "", "h", -1, "/", "", "http://evil.example",
         "h/#http://evil.example"},
        // The host follows the last "@"; the user info keeps the others.
        {"u:p@ss@Host:81", "", "u", "p@ss", "host", 81, "/", "", "", "u:p@ss@host:81/"},
        {"http://a@b@c:d@h/", "http", "a@b@c", "d", "h", -1, "/", "", "", "http://a@b@c:d@h/"},
        {"http://user@h?q", "http", "user", "", "h", -1, "/", "q", "", "http://user@h/?q"},
        {"h/a%20b?x=%2F", "", "", "", "h", -1, "/a%20b", "x=%2F", "", "h/a%20b?x=%2F"},
        {"rtmp://Host:1935/live", "rtmp", "", "", "host", 1935, "/live", "", "",
         "rtmp://host:1935/live"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE only labels failures; the parse itself happens in the line before.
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
        // In every case here, hasQuery and hasFragment are true exactly when the part is
        // non-empty.
        EXPECT_EQ(url.hasQuery(), *c.query != '\0');
        EXPECT_EQ(url.hasFragment(), *c.fragment != '\0');
        EXPECT_EQ(url.toString(), c.printed);
    }
}

TEST(UrlTest, TextsThatCouldNameAnotherHostAreRefused)
{
    // Rejected here are a bracketed address, signs, spaces, zero, overflow and a second port. So
    // is any "://" not preceded by a scheme word: an empty prefix, a leading digit, or a space,
    // "@" or ":" inside.
    const std::vector<std::string> refused = {
        // ports that are not 1 to 65535 in digits only
        "http://h:word/x", "http://h:80abc/", "h:-5", "h:+80", "h: 80", "h:0", "h:65536", "h:99999999999",
        "http://h:80:81/", "http://[::1]:80/",
        // schemes that are not a word before "://"
        "://p?://", "://h", "1http://h", "ht tp://h", "a@b://h", "h:80://x",
    };
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        const Url url(text);
        EXPECT_TRUE(url.isEmpty());
        EXPECT_FALSE(url.isValid());
        EXPECT_EQ(url.toString(), "");
    }

    // A refused authority leaves no host behind, whatever the Url held.
    Url url("http://u:p@h:1/p");
    // The bad port makes setAuthority clear user info, host and port together instead of keeping
    // the old values.
    url.setAuthority("other:80abc");
    EXPECT_EQ(url.host(), "");
    EXPECT_EQ(url.userName(), "");
    EXPECT_EQ(url.port(), -1);
    EXPECT_FALSE(url.isValid());
}

TEST(UrlTest, PrintingAndParsingAgainGivesTheSameUrl)
{
    // Includes unusual but valid shapes: empty user name or password, empty port, repeated "?" and
    // "#", "://" inside the path, and a scheme containing "+", "." or "-".
    const std::vector<std::string> texts = {
        "HTTPS://User:Pw@10.0.0.1:8080/a/b?x=1#f", "bucket.example.com/obj?x=http://evil.example/y",
        "u:p@ss@host", "http://@h", "http://u:@h:1", "h:", "svn+ssh://h/p?q?r#s#t", "h/p://q",
        "http://h?a/b", "http://h#a/b?c", "x.y-z://h/", "http://h/%2F?%23",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const Url parsed(text);
        ASSERT_TRUE(parsed.isValid());
        // Equality after reparsing shows toString keeps every part the parser reads.
        EXPECT_EQ(Url(parsed.toString()), parsed);
        EXPECT_EQ(Url(parsed.toString()).toString(), parsed.toString());
    }
}

TEST(UrlTest, PartsThatWouldPrintAnotherUrlMakeItInvalid)
{
    using Change = void (*)(Url&);
    // Each change puts a delimiter of a neighbouring part into a field, sets a port outside 1 to
    // 65535, or sets a scheme that is not a word.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"host with #", [](Url& u) { u.setHost("evil.example#.h"); }},
        {"host with @", [](Url& u) { u.setHost("evil.example@h"); }},
        {"host with :", [](Url& u) { u.setHost("evil.example:80"); }},
        {"host with /", [](Url& u) { u.setHost("evil.example/h"); }},
        {"host with ?", [](Url& u) { u.setHost("evil.example?h"); }},
        {"path without /", [](Url& u) { u.setPath("evil.example/x"); }},
        {"path with ?", [](Url& u) { u.setPath("/a?b"); }},
        {"path with #", [](Url& u) { u.setPath("/a#b"); }},
        {"query with #", [](Url& u) { u.setQuery("a#b"); }},
        {"user name with :", [](Url& u) { u.setUserName("a:b"); }},
        {"user name with /", [](Url& u) { u.setUserName("a/b"); }},
        {"password with #", [](Url& u) { u.setPassword("a#b"); }},
        {"port 0", [](Url& u) { u.setPort(0); }},
        {"port 65536", [](Url& u) { u.setPort(65536); }},
        {"port -5", [](Url& u) { u.setPort(-5); }},
        {"scheme not a word", [](Url& u) { u.setScheme("ht tp"); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        Url url("http://u:p@h:1/p?q#f");
        ASSERT_TRUE(url.isValid());
        change.second(url);
        EXPECT_FALSE(url.isValid());
        EXPECT_EQ(url.toString(), "");
        EXPECT_EQ(url.authority(), "");
    }
    // What a fragment holds never moves the host.
    Url url("http://h/");
    // Everything after the first "#" parses as fragment, so the "@", ":", "/" and "?" in it cannot
    // reach the authority on reparsing.
    url.setFragment("#@evil.example:1/?");
    EXPECT_EQ(Url(url.toString()), url);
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
    // A password with no user name cannot be printed as user info, so the Url is invalid.
    Url passwordOnly;
    passwordOnly.setHost("h");
    passwordOnly.setPassword("pw");
    EXPECT_FALSE(passwordOnly.isValid());
    EXPECT_EQ(passwordOnly.toString(), "");
    EXPECT_EQ(passwordOnly.authority(), "");
    EXPECT_EQ(passwordOnly.userInfo(), "");

    // A path alone makes the Url non-empty, yet it is still invalid because there is no host.
    Url noHost;
    noHost.setPath("/x");
    EXPECT_FALSE(noHost.isEmpty());
    EXPECT_FALSE(noHost.isValid());
    EXPECT_EQ(noHost.toString(), "");
}

TEST(UrlTest, SettersAndPrintingParts)
{
    Url url;
    // Setters lower-case scheme and host just as parsing does.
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
    // The split is at the first ":", so the password may hold further colons.
    url.setUserInfo("a:b:c");
    EXPECT_EQ(url.userName(), "a");
    EXPECT_EQ(url.password(), "b:c");
    url.setUserInfo("");
    EXPECT_EQ(url.userInfo(), "");

    // setAuthority reparses user info, host and port together, and an empty authority clears all
    // three.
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
    // Scheme and host compare regardless of case because both are stored lower-cased. Each "other"
    // URL differs from base in exactly one part.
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
