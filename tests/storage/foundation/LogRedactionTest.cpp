/*
 * Checks the two log redaction functions: one masks credential header lines, the other masks
 * credential query values found anywhere in a text.
 */
#include <string>

#include <gtest/gtest.h>

#include "storage/foundation/LogRedaction.h"

using namespace QuendalCloud::YSS;

namespace {

struct Case
{
    const char* text;
    const char* shown;
};

TEST(LogRedactionTest, CredentialValuesGoAndEverythingElseStays)
{
    // Values of Authorization, Proxy-Authorization and x-yss-security-token lines are replaced
    // whatever the case of the name. The whitespace after the colon is kept, and an empty value
    // still gets the marker. In a request line, Signature and security-token values are masked up
    // to the next '&' or space. A lowercase "signature" or a bare name with no '=' is left alone.
    const Case cases[] = {
        {"Authorization: YSS id:sig\r\nHost: h\r\n", "Authorization: <redacted>\r\nHost: h\r\n"},
        {"PUT\n\nWed, 01 Jan 2020 00:00:00 GMT\nx-yss-security-token:tok\n/b/k",
         "PUT\n\nWed, 01 Jan 2020 00:00:00 GMT\nx-yss-security-token:<redacted>\n/b/k"},
        {"X-YSS-Security-Token:\ttok", "X-YSS-Security-Token:\t<redacted>"},
        {"proxy-authorization: Basic abc\n", "proxy-authorization: <redacted>\n"},
        {"x-yss-meta-token: kept\nAuthorization:\r\n", "x-yss-meta-token: kept\nAuthorization:<redacted>\r\n"},
        {"GET /k?Expires=9&Signature=sig%2B&security-token=tok&x=Signature HTTP/1.1\r\nHost: h\r\n",
         "GET /k?Expires=9&Signature=<redacted>&security-token=<redacted>&x=Signature HTTP/1.1\r\nHost: h\r\n"},
        {"GET /k?security-token=tok", "GET /k?security-token=<redacted>"},
        {"GET /k?signature=kept&Signature HTTP/1.1", "GET /k?signature=kept&Signature HTTP/1.1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedactSecretHeaderLines(c.text), c.shown) << c.text;
    }
}

TEST(LogRedactionTest, EveryQueryInATextLosesItsCredentials)
{
    // Each query in free text is treated separately. A value ends at a quote, '&' or line end, and
    // an empty value is still marked. After "Is it?" a space follows the '?', so nothing is
    // masked.
    const Case cases[] = {
        {"Issue another request to this URL: 'http://h/k?Expires=9&Signature=s%2B&id=a&security-token=t'\n",
         "Issue another request to this URL: 'http://h/k?Expires=9&Signature=<redacted>&id=a&security-token="
         "<redacted>'\n"},
        {"\"http://h/?Signature=s\" then http://g/p?x=?&security-token=t",
         "\"http://h/?Signature=<redacted>\" then http://g/p?x=?&security-token=<redacted>"},
        {"Is it? Signature=kept", "Is it? Signature=kept"},
        {"?Signature=", "?Signature=<redacted>"},
        {"no query at all", "no query at all"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedactQueryCredentials(c.text), c.shown) << c.text;
    }
}

} // namespace
