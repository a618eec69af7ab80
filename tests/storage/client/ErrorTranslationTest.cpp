/*
 * Checks how the client turns a failed request into a YssError, and how it reads the server time
 * from an error body. BuildYssError takes the code, message, request id and host id from an XML
 * error document when the body is one. For empty bodies, transport codes and other statuses it
 * keeps the request's own code string and the raw body. ParseServerTime is static and is tested
 * without a client.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedClientFixture.h"
#include "storage/client/Client.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using ErrorTranslationTest = ScriptedClientFixture;

TEST_F(ErrorTranslationTest, ErrorBodiesAndStatusesBecomeYssErrors)
{
    struct Case
    {
        const char* name;
        // The status, the code string, the body and, optionally, the response headers.
        RequestError error;
        const char* code;
        const char* message;
        const char* requestId;
        const char* hostId;
    };
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>NoSuchKey</Code>\n"
        "  <Message>The specified key does not exist.</Message>\n  <RequestId>rid-doc</RequestId>\n"
        "  <HostId>bucket.example.com</HostId>\n</Error>\n";
    const std::string foreign = "<ListPartsResult><Bucket>b</Bucket></ListPartsResult>";
    // Used only where the body gives no RequestId.
    const HeaderMap requestIdHeader{{"X-Yss-Request-Id", "rid-header"}};
    // The document's rid-doc beats the header. A childless Error root and an empty body both fall
    // back to rid-header. A root merely starting with Error, such as ErrorResponse, is still read,
    // and so is a 203 body. A foreign root gives ParseXMLError with the content in the message,
    // while statuses 100 and 200007 keep the body untouched as the message.
    const std::vector<Case> cases = {
        {"error document", RequestError(404, "ServerError:404", document, requestIdHeader), "NoSuchKey",
         "The specified key does not exist.", "rid-doc", "bucket.example.com"},
        {"root name with a longer name", RequestError(409, "ServerError:409", "<ErrorResponse><Code>C</Code></ErrorResponse>"),
         "C", "", "", ""},
        {"error without children", RequestError(500, "ServerError:500", "<Error/>", requestIdHeader), "", "",
         "rid-header", ""},
        {"callback 203", RequestError(203, "ServerError:203", "<Error><Code>CallbackFailed</Code></Error>"),
         "CallbackFailed", "", "", ""},
        {"foreign root", RequestError(403, "ServerError:403", foreign), "ParseXMLError",
         "Xml format invalid, root node name is not Error. the content is:\n"
         "<ListPartsResult><Bucket>b</Bucket></ListPartsResult>",
         "", ""},
        {"empty body", RequestError(404, "ServerError:404", "", requestIdHeader), "ServerError:404", "",
         "rid-header", ""},
        {"transport failure", RequestError(200007, "ClientError:200007", "Couldn't connect to server."),
         "ClientError:200007", "Couldn't connect to server.", "", ""},
        {"other status", RequestError(100, "ClientError:100", "continue"), "ClientError:100", "continue", "", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Client() comes from the scripted fixture; no request is sent here.
        const YssError error = Client().BuildYssError(testCase.error);
        EXPECT_EQ(testCase.code, error.Code());
        EXPECT_EQ(testCase.message, error.Message());
        EXPECT_EQ(testCase.requestId, error.RequestId());
        EXPECT_EQ(testCase.hostId, error.HostId());
    }
}

TEST_F(ErrorTranslationTest, BodyThatIsNotXmlGivesTheParserError)
{
    const YssError error =
        Client().BuildYssError(RequestError(502, "ServerError:502", "<html><body>Bad gateway</html>"));

    // Only the shape is pinned: a ParseXMLError: prefix followed by some parser detail, and a
    // message starting with XML_.
    EXPECT_EQ(0u, error.Code().rfind("ParseXMLError:", 0)) << error.Code();
    EXPECT_GT(error.Code().size(), std::string("ParseXMLError:").size());
    EXPECT_EQ(0u, error.Message().rfind("XML_", 0)) << error.Message();
}

TEST(ParseServerTimeTest, ReadsServerTimeOfErrorDocumentsOnly)
{
    struct Case
    {
        const char* body;
        const char* serverTime;
    };
    // Only roots whose names start with Error are read, so ErrorX counts while Err and Result do
    // not. An empty or missing ServerTime, text that is not XML and an empty body all give an
    // empty string.
    const std::vector<Case> cases = {
        {"<Error><ServerTime>2024-05-01T10:00:00.000Z</ServerTime></Error>", "2024-05-01T10:00:00.000Z"},
        {"<ErrorX><ServerTime>t</ServerTime></ErrorX>", "t"},
        {"<Error><ServerTime/></Error>", ""},
        {"<Error></Error>", ""},
        {"<Err><ServerTime>t</ServerTime></Err>", ""},
        {"<Result><ServerTime>t</ServerTime></Result>", ""},
        {"not xml", ""},
        {"", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.body);
        EXPECT_EQ(testCase.serverTime, Client::ParseServerTime(testCase.body));
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
