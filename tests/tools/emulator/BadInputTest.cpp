/*
 * Drives an emulator from EmulatorFixture with malformed, oversized or cut-off requests and checks
 * each answer's status and XML error code. When the body never arrives, the check is instead that
 * no answer was sent. Most tests use the fixture's signing client. The rest write bytes straight
 * to the port with RawExchange, and SignedHead builds the signed head for those. Several tests end
 * with a normal request to show the emulator still serves after the bad one.
 */
#include <ctime>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class BadInputTest : public EmulatorFixture {
protected:
    // A signed request head for the raw wire; the caller adds its own headers and the blank line.
    static std::string SignedHead(const std::string &method, const std::string &target, const std::string &resource,
                                  const Params &params = Params())
    {
        // The same date goes into the Date header and into the signed string, so the two always
        // agree.
        const std::string date = RawClient::HttpDate(std::time(nullptr));
        // The signed resource is passed separately from the target, which may carry a query
        // string. In BodyCutShortChangesNothing, "/bucket/k?uploadId=..." is signed as "/bucket/k"
        // with uploadId in params.
        const std::string signature =
            RawClient::Signature(kSecret, RawClient::CanonicalString(method, {}, date, resource, params));
        // No blank line is added. For example, SignedHead("PUT", "/bucket/k", "/bucket/k") yields
        // the request line plus Host, Date and Authorization lines, and the caller appends its own
        // headers and "\r\n".
        return method + " " + target + " HTTP/1.1\r\nHost: x\r\nDate: " + date + "\r\nAuthorization: YSS " +
               kKeyId + ":" + signature + "\r\n";
    }
};

TEST_F(BadInputTest, OversizedHeaderGetsAnErrorDocument)
{
    // A 20000-byte metadata value pushes the header section past the emulator's limit. The error
    // answer must still carry a request id.
    RawResponse response = client->Put(kBucket, "k", "x", {{"x-yss-meta-big", std::string(20000, 'a')}});
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(response.XmlElement("Code"), "RequestHeaderSectionTooLarge");
    EXPECT_FALSE(response.Header("x-yss-request-id").empty());
    // A small PUT to the same key then succeeds, so the refusal left nothing broken.
    EXPECT_EQ(client->Put(kBucket, "k", "x").status, 200);
}

TEST_F(BadInputTest, GarbageOnTheWireGetsAnErrorDocument)
{
    std::string reply = RawExchange(emulator->Port(), "NONSENSE\r\n\r\n");
    EXPECT_EQ(reply.compare(0, 12, "HTTP/1.1 400"), 0) << reply;
    EXPECT_NE(reply.find("<Code>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("x-yss-request-id"), std::string::npos) << reply;
}

TEST_F(BadInputTest, MalformedAddressesAreRefused)
{
    struct Case {
        const char *target;
        long status;
        const char *code;
    };
    const Case cases[] = {
        {"/bucket/a%zzb", 400, "InvalidURI"},
        {"/bucket/k?uploadId=%G1", 400, "InvalidURI"},
        {"/bucket/k?cors", 501, "NotImplemented"},
        {"/bucket?append", 501, "NotImplemented"},
    };
    for (const Case &c : cases) {
        // These requests are unsigned, so the expected codes show the URI and subresource checks
        // answer without needing a signature.
        std::string reply = RawExchange(emulator->Port(), std::string("GET ") + c.target +
                                                              " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // The status digits start at offset 9, because "HTTP/1.1 " is nine characters.
        EXPECT_EQ(reply.compare(9, 3, std::to_string(c.status)), 0) << c.target << "\n" << reply;
        EXPECT_NE(reply.find(std::string("<Code>") + c.code + "</Code>"), std::string::npos) << reply;
    }
}

TEST_F(BadInputTest, OverlongKeyIsRefused)
{
    // A 1024-byte key is refused and a 1023-byte key is accepted, which pins the boundary.
    RawResponse response = client->Put(kBucket, std::string(1024, 'k'), "x");
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(response.XmlElement("Code"), "InvalidObjectName");
    EXPECT_EQ(client->Put(kBucket, std::string(1023, 'k'), "x").status, 200);
}

TEST_F(BadInputTest, KeysXmlCannotCarryAreRefusedSoListingsStayReadable)
{
    // The explicit length 7 keeps the embedded NUL; a plain literal would stop at "nul". The other
    // keys hold a control character, bytes that are not valid UTF-8, and the UTF-8 form of U+FFFF.
    for (const std::string& key : {std::string("nul\0key", 7), std::string("bell\x07"), std::string("\xff\xfe"),
                                  std::string("\xef\xbf\xbf")}) {
        RawResponse put = client->Put(kBucket, key, "x");
        EXPECT_EQ(put.status, 400) << RawClient::UrlEncode(key);
        EXPECT_EQ(put.XmlElement("Code"), "InvalidObjectName");
        EXPECT_NE(put.XmlElement("Message").find("XML"), std::string::npos) << put.body;
        EXPECT_EQ(Initiate(key).status, 400) << RawClient::UrlEncode(key);
    }
    ASSERT_EQ(client->Put(kBucket, "ok", "x").status, 200);
    RawRequest list;
    list.method = "GET";
    list.bucket = kBucket;
    RawResponse listing = client->Send(list);
    ASSERT_EQ(listing.status, 200);
    EXPECT_EQ(listing.XmlElement("Key"), "ok");
    // The listing holds only "ok" and no NUL, so none of the refused keys was stored.
    EXPECT_EQ(listing.body.find('\0'), std::string::npos);
}

TEST_F(BadInputTest, KeysWithLineBreaksAndBlanksAreRouted)
{
    for (const std::string key : {"line\nfeed", "carriage\rreturn", "\r\n", "\n", "   ", "tab\t"}) {
        ASSERT_EQ(client->Put(kBucket, key, "data of " + key).status, 200) << RawClient::UrlEncode(key);
        RawResponse get = client->Get(kBucket, key);
        EXPECT_EQ(get.status, 200) << RawClient::UrlEncode(key);
        EXPECT_EQ(get.body, "data of " + key);
        // ReadObject checks the stored bytes directly, apart from the HTTP path.
        EXPECT_EQ(emulator->ReadObject(kBucket, key), "data of " + key);
    }
}

TEST_F(BadInputTest, OversizedBodyIsRefusedWithoutReadingIt)
{
    // The 6000000000-byte length is refused from the header alone, with only ten body bytes ever
    // sent.
    std::string reply = RawExchange(emulator->Port(), SignedHead("PUT", "/bucket/k", "/bucket/k") +
                                                          "Content-Length: 6000000000\r\n\r\nsome bytes");
    EXPECT_EQ(reply.compare(9, 3, "400"), 0) << reply;
    EXPECT_NE(reply.find("<Code>EntityTooLarge</Code>"), std::string::npos) << reply;
}

TEST_F(BadInputTest, BodyWithoutLengthOrChunkingIsRefused)
{
    // The head has neither Content-Length nor Transfer-Encoding, so the PUT cannot delimit a body
    // and gets 411.
    std::string reply =
        RawExchange(emulator->Port(), SignedHead("PUT", "/bucket/k", "/bucket/k") + "Connection: close\r\n\r\n");
    EXPECT_EQ(reply.compare(9, 3, "411"), 0) << reply;
    EXPECT_NE(reply.find("<Code>MissingContentLength</Code>"), std::string::npos) << reply;

    RawRequest signedRequest;
    signedRequest.method = "PUT";
    signedRequest.bucket = kBucket;
    signedRequest.key = "k";
    signedRequest.headers = {{"Transfer-Encoding", "chunked"}};
    signedRequest.body = "chunked body";
    EXPECT_EQ(client->Send(signedRequest).status, 200);
    EXPECT_EQ(emulator->ReadObject(kBucket, "k"), "chunked body");
}

TEST_F(BadInputTest, BodyCutShortChangesNothing)
{
    // Each body is whole as far as it goes; the promised length is longer and the client stops sending.
    std::string uploadId = InitiateId("k");
    std::string part = Pattern(kPartSize, 1);
    ASSERT_EQ(UploadPart("k", uploadId, "1", part).status, 200);
    std::string completion = CompleteBody({{1, "\"" + RawClient::HexMd5Upper(part) + "\""}});
    // The promised length is ten bytes more than is sent: creating the bucket sends no body, and
    // the completion sends its whole document and then stops.
    std::string promise = "Content-Length: " + std::to_string(completion.size() + 10) + "\r\n\r\n";

    RawExchange(emulator->Port(), SignedHead("PUT", "/new-bucket", "/new-bucket/") + promise, true);
    RawExchange(emulator->Port(),
                SignedHead("POST", "/bucket/k?uploadId=" + uploadId, "/bucket/k", {{"uploadId", uploadId}}) +
                    promise + completion,
                true);

    // CreateBucket succeeding shows the cut-off request never created the bucket.
    EXPECT_TRUE(emulator->CreateBucket("new-bucket")) << "created from a body that never arrived";
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "k"));
    EXPECT_EQ(emulator->ListUploads(kBucket).size(), 1u);
    for (const auto &entry : emulator->RequestLog()) {
        if (entry.operation == "CreateBucket" || entry.operation == "CompleteMultipartUpload") {
            // Status 0 in the log marks an exchange that got no answer.
            EXPECT_EQ(entry.status, 0) << entry.operation << " answered although nobody is left to read it";
        }
    }
}

}  // namespace
}  // namespace YssEmulatorTest
