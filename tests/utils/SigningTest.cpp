/*
 * Tests the VCUtils helpers that sign a request and send it, and the table of regions they send
 * to. Signing goes in a fixed order: BuildCanonicalParamList turns the common and action maps into
 * "key=value" entries with both sides percent-encoded, JoinSortedParams sorts and joins them with
 * '&', ComputeSignature signs the method and that query with the secret, and BuildSignedUrl
 * appends the encoded signature. The sending tests run a signed URL against local HTTP and TLS
 * servers through SendAndWait, which blocks until the reply has finished. The region tests check
 * ids, endpoints, labels, the fallback to a default region, the error lines that failed lookups
 * log, and an environment variable that redirects endpoints.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>

#include "tests/support/LocalHttpServer.h"
#include "tests/support/SelfSignedTlsServer.h"
#include "tests/utils/LogFiles.h"
#include "utils/VCUtils.h"

namespace {

// Shared secret for every signature here; the known-answer signature below holds only for this
// exact value.
const QByteArray kSecret = "testSecret";

// Fixed values for the parameters BuildCommonParams would otherwise fill with a fresh nonce and
// the current time, so the canonical query and its signature can be reproduced.
VCUtils::ParamMap FixedCommonParams()
{
    return {
        {"Format", "JSON"},
        {"Version", "2017-03-21"},
        {"AccessKeyId", "LTAItestKeyId01"},
        {"SignatureMethod", "HMAC-SHA1"},
        {"SignatureVersion", "1.0"},
        {"SignatureNonce", "3f2b8c9e-1d4a-4e6b-9c7d-0a1b2c3d4e5f"},
        {"Timestamp", "2026-12-12T16:30:00Z"},
    };
}

// Computed once outside this code, with Python's urllib.parse.quote (safe
// "-_.~"), hmac and base64.
TEST(Signing, KnownAnswerVector)
{
    // Values chosen to stress encoding: a non-ASCII title containing '+', a space and '*' in the
    // file name, '%' and '/' in the description, and an empty Tags value, which has to drop out
    // because the expected query has no Tags entry.
    const VCUtils::ParamMap action{
        {"Action", "CreateUploadVideo"},
        {"Title", "My clip \xe8\xa7\x86\xe9\xa2\x91+1"},
        {"FileName", "a b*.mp4"},
        {"Tags", ""},
        {"CateId", "1000"},
        {"Description", "50%/off"},
    };
    const QByteArray query =
        VCUtils::JoinSortedParams(VCUtils::BuildCanonicalParamList(FixedCommonParams(), action));
    // For example, "50%/off" becomes "50%25%2Foff", and each ':' in the timestamp becomes "%3A";
    // entries are ordered by key, so AccessKeyId comes first and Version last.
    EXPECT_EQ(query,
              "AccessKeyId=LTAItestKeyId01&Action=CreateUploadVideo&CateId=1000&Description=50%25%2Foff"
              "&FileName=a%20b%2A.mp4&Format=JSON&SignatureMethod=HMAC-SHA1"
              "&SignatureNonce=3f2b8c9e-1d4a-4e6b-9c7d-0a1b2c3d4e5f&SignatureVersion=1.0"
              "&Timestamp=2026-12-12T16%3A30%3A00Z&Title=My%20clip%20%E8%A7%86%E9%A2%91%2B1"
              "&Version=2017-03-21");
    // Any change to encoding, ordering or the method string changes this Base64 value.
    EXPECT_EQ(VCUtils::ComputeSignature(kSecret, "GET", query), "BMC+8XrfmuX9+EwqhGQNdPqHLIb=");
    // Seconds since the epoch are rendered as UTC text with a trailing Z, in the same form as the
    // fixed Timestamp parameter.
    EXPECT_EQ(VCUtils::FormatUtcTimestamp(1797093000), "2026-12-12T16:30:00Z");
}

TEST(Signing, PercentEncodingTable)
{
    // Unreserved characters pass through unchanged. Every other byte becomes %XX in upper-case
    // hex: '*', '%' itself (so "%41" is not taken as already encoded), each byte of a UTF-8
    // sequence, NUL and 0x7F to 0xFF. The length 3 keeps the NUL inside the QByteArray.
    const struct { QByteArray in; QByteArray out; } cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"}, {" ", "%20"}, {"*", "%2A"}, {"/", "%2F"}, {"=", "%3D"},
        {"+", "%2B"}, {"&", "%26"}, {"%41", "%2541"}, {"\xc3\xa9", "%C3%A9"},
        {QByteArray("\0\x7f\xff", 3), "%00%7F%FF"}, {"", ""},
    };
    // The failure message shows the input as hex because some inputs contain control bytes.
    for (const auto& c : cases)
        EXPECT_EQ(VCUtils::PercentEncode(c.in), c.out) << c.in.toHex().constData();
}

TEST(Signing, EntriesSortAsWholeUnsignedBytesAndAreNeverMerged)
{
    // Whole entries are compared as unsigned bytes, not keys alone. "Key1=b" sorts first because
    // '1' is below '='. "a=2" comes before "ab=1" because '=' is below 'b'. Duplicates stay, 0xC3
    // sorts after 'z', and an empty list joins to an empty string.
    const struct { QList<QByteArray> entries; QByteArray joined; } cases[] = {
        // "1" (0x31) sorts before "=" (0x3D): Key1 before Key.
        {{"Key=a", "Key1=b"}, "Key1=b&Key=a"},
        {{"ab=1", "a=2"}, "a=2&ab=1"},
        {{"b=1", "a=1", "a=1"}, "a=1&a=1&b=1"},
        {{"\xc3=1", "z=1"}, "z=1&\xc3=1"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VCUtils::JoinSortedParams(c.entries), c.joined);

    // The same key in both maps gives two entries, and neither overwrites the other.
    const QList<QByteArray> both = VCUtils::BuildCanonicalParamList({{"Format", "JSON"}}, {{"Format", "XML"}});
    EXPECT_EQ(both, (QList<QByteArray>{"Format=JSON", "Format=XML"}));
}

TEST(Signing, EmptyKeysAndValuesStayOutOfTheQuery)
{
    // BuildCommonParams("") leaves AccessKeyId empty, so it drops out just as the empty Tags value
    // and the empty key do. Seven is the six remaining common parameters plus "A=b".
    const QList<QByteArray> entries =
        VCUtils::BuildCanonicalParamList(VCUtils::BuildCommonParams(""), {{"Tags", ""}, {"", "x"}, {"A", "b"}});
    for (const QByteArray& entry : entries) {
        EXPECT_FALSE(entry.startsWith("AccessKeyId=")) << entry.constData();
        EXPECT_FALSE(entry.startsWith("Tags=")) << entry.constData();
        EXPECT_FALSE(entry.startsWith("=")) << entry.constData();
    }
    EXPECT_EQ(entries.size(), 7);
}

TEST(Signing, SignedUrlCarriesFreshCommonParametersAndItsSignature)
{
    const QByteArray endpoint = "https://vod.cn-shanghai.quendalcloud.com/";
    const QByteArray url = VCUtils::BuildSignedUrl("id", kSecret, endpoint, "GET", {{"Action", "ListWorkflow"}});
    ASSERT_TRUE(url.startsWith(endpoint + "?")) << url.constData();
    // The signature is appended last, so the last "&Signature=" marks where the signed query ends;
    // its 11 characters explain the +11 below.
    const int signatureAt = url.lastIndexOf("&Signature=");
    ASSERT_GT(signatureAt, 0);
    // The text between '?' and "&Signature=" is exactly the query that was signed.
    const QByteArray query = url.mid(endpoint.size() + 1, signatureAt - endpoint.size() - 1);
    // The signature is percent-encoded in the URL because Base64 can contain '+', '/' and '='.
    EXPECT_EQ(url.mid(signatureAt + 11),
              VCUtils::PercentEncode(VCUtils::ComputeSignature(kSecret, "GET", query)));

    // QUrlQuery decodes the query so each common parameter can be read back by name.
    const QUrlQuery items(QString::fromUtf8(query));
    EXPECT_EQ(items.queryItemValue("Format"), "JSON");
    EXPECT_EQ(items.queryItemValue("Version"), "2017-03-21");
    EXPECT_EQ(items.queryItemValue("SignatureMethod"), "HMAC-SHA1");
    EXPECT_EQ(items.queryItemValue("SignatureVersion"), "1.0");
    EXPECT_EQ(items.queryItemValue("AccessKeyId"), "id");
    // The nonce must have the lower-case hex 8-4-4-4-12 UUID shape.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$")
                    .match(items.queryItemValue("SignatureNonce")).hasMatch());
    // The format string alone yields local time, so the stamp is marked as UTC before it is
    // compared with the current UTC time, allowing 5 seconds either way.
    QDateTime stamp = QDateTime::fromString(items.queryItemValue("Timestamp"), "yyyy-MM-dd'T'HH:mm:ss'Z'");
    stamp.setTimeSpec(Qt::UTC);
    EXPECT_LE(std::abs(stamp.secsTo(QDateTime::currentDateTimeUtc())), 5);

    // A second call gets a new nonce, so its signature has to differ from the first.
    const QByteArray again = VCUtils::BuildSignedUrl("id", kSecret, endpoint, "GET", {{"Action", "ListWorkflow"}});
    EXPECT_NE(again.mid(again.lastIndexOf("&Signature=")), url.mid(signatureAt));
}

TEST(OpenApiSending, NothingIsBuiltOrSentWithoutAnEndpoint)
{
    // An empty endpoint gives an empty URL, and an empty URL gives no reply at all, so nothing
    // reaches the network.
    EXPECT_TRUE(VCUtils::BuildSignedUrl("id", kSecret, "", "GET", {{"Action", "ListWorkflow"}}).isEmpty());
    QNetworkAccessManager manager;
    EXPECT_EQ(VCUtils::SendOpenApiRequest(manager, QByteArray()), nullptr);
}

TEST(Regions, EndpointsAndLabelsOfTheNineRegions)
{
    const QList<QByteArray> ids = VCUtils::RegionIds();
    // The order is fixed, with cn-shanghai first.
    EXPECT_EQ(ids, (QList<QByteArray>{"cn-shanghai", "cn-beijing", "cn-shenzhen", "ap-southeast-1",
                                      "ap-southeast-5", "ap-south-1", "eu-central-1", "ap-northeast-1",
                                      "us-west-1"}));
    for (const QByteArray& id : ids) {
        // Each endpoint is built from the id itself and has no trailing slash.
        EXPECT_EQ(VCUtils::GetEndpointByRegion(id), "https://vod." + id + ".quendalcloud.com");
        EXPECT_FALSE(VCUtils::GetRegionName(QString::fromLatin1(id)).isEmpty());
        EXPECT_EQ(VCUtils::KnownRegionOrDefault(QString::fromLatin1(id)), id);
    }
    EXPECT_STREQ(VCUtils::GetRegionLabelId("us-west-1"), "ID_US_WEST");
    // With no translation catalogue loaded, the region name comes back as the label id itself.
    EXPECT_EQ(VCUtils::GetRegionName("cn-shanghai"), "ID_East_China"); // no catalogue installed
}

TEST(Regions, UnknownRegionGivesNothingAndAnErrorLine)
{
    // Level 4 lets the error lines reach the log file, which is read only after UninitLog.
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    EXPECT_TRUE(VCUtils::GetEndpointByRegion("mars-1").isEmpty());
    EXPECT_TRUE(VCUtils::GetRegionName("").isEmpty());
    // Lookups are case-sensitive, so "cn-Shanghai" is unknown.
    EXPECT_EQ(VCUtils::GetRegionLabelId("cn-Shanghai"), nullptr);
    // Requests go to the default region instead, which has an endpoint.
    for (const char* unknown : {"mars-1", "", "CN-BEIJING"}) {
        EXPECT_EQ(VCUtils::KnownRegionOrDefault(QString::fromLatin1(unknown)), "cn-shanghai") << unknown;
    }
    EXPECT_FALSE(VCUtils::GetEndpointByRegion(VCUtils::DefaultRegion().toLatin1()).isEmpty());
    VCUtils::UninitLog();
    const QStringList lines = LogFiles::ReadAllLines();
    // mars-1 and the empty id each fail two lookups above, one direct and one through
    // KnownRegionOrDefault, while cn-Shanghai fails once. \S+ matches the field between the level
    // and the id, and the empty id leaves two spaces in the line.
    EXPECT_EQ(lines.filter(QRegularExpression("^\\[Error\\] \\S+ mars-1 region not found$")).size(), 2) << lines.join("|").toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("^\\[Error\\] \\S+  region not found$")).size(), 2);
    EXPECT_EQ(lines.filter(QRegularExpression("^\\[Error\\] \\S+ cn-Shanghai region not found$")).size(), 1);
}

TEST(Regions, TestVariableRedirectsEveryKnownRegion)
{
    // "{region}" is replaced by the id for known regions only; an unknown id still gets no
    // endpoint.
    qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", "http://127.0.0.1:1234/{region}");
    EXPECT_EQ(VCUtils::GetEndpointByRegion("cn-beijing"), "http://127.0.0.1:1234/cn-beijing");
    EXPECT_EQ(VCUtils::GetEndpointByRegion("us-west-1"), "http://127.0.0.1:1234/us-west-1");
    EXPECT_TRUE(VCUtils::GetEndpointByRegion("mars-1").isEmpty());
}

// Sends the request and, unless the reply has already finished, waits up to 20 s for its finished
// signal. The reply is returned as is and may be null.
QNetworkReply* SendAndWait(QNetworkAccessManager& manager, const QByteArray& url,
                           int deadlineMs = VCUtils::kOpenApiRequestDeadlineMs)
{
    QNetworkReply* reply = VCUtils::SendOpenApiRequest(manager, url, deadlineMs);
    if (reply && !reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(20000);
    }
    return reply;
}

TEST(OpenApiSending, PlainGetWithTheSignedUrl)
{
    KuvTest::LocalHttpServer server;
    std::string target;
    server.server().Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        // The raw target (path plus query) is recorded so it can be compared with the signed URL
        // byte for byte.
        target = request.target;
        response.set_content("{}", "application/json");
    });
    server.start();
    const QByteArray url = VCUtils::BuildSignedUrl("id", kSecret, QByteArray::fromStdString(server.url("/cn-shanghai")),
                                                   "GET", {{"Title", "a b+c"}});
    QNetworkAccessManager manager;
    QNetworkReply* reply = SendAndWait(manager, url);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_FALSE(VCUtils::IsTimedOutReply(reply));
    // OpenApiUrlText has to give the same text that Qt reports for the request URL.
    EXPECT_EQ(reply->request().url().toString(), VCUtils::OpenApiUrlText(url));
    // The server receives exactly the signed URL; the "%20" and "%2B" from "a b+c" arrive without
    // being encoded again.
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(server.port()) + target, url.toStdString());
}

// A reply that keeps trickling in, each byte well within any idle time-out,
// still ends at the request's deadline and is known as timed out.
TEST(OpenApiSending, ATricklingReplyEndsAtTheDeadline)
{
    KuvTest::LocalHttpServer server;
    server.server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        // The reply is one byte every 50 ms up to 400 bytes, about 20 s in all, far past the 300
        // ms deadline given below, while no gap is longer than 50 ms.
        response.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            // Bounded: the client has long gone by the last byte.
            if (offset >= 400) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return sink.write(offset == 0 ? "{" : " ", 1);
        });
    });
    server.start();
    QNetworkAccessManager manager;
    QNetworkReply* reply = SendAndWait(manager, VCUtils::BuildSignedUrl("id", kSecret,
                                                                        QByteArray::fromStdString(server.url("/r")),
                                                                        "GET", {}),
                                       300);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_TRUE(VCUtils::IsTimedOutReply(reply));
    EXPECT_FALSE(VCUtils::IsOversizedReply(reply));
    // Hitting the deadline cancels the reply, and IsTimedOutReply tells this cancel apart from any
    // other.
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
}

TEST(OpenApiSending, RefusesAServerWhoseCertificateCannotBeVerified)
{
    // The server's certificate is self-signed, so Qt's default verification rejects the handshake.
    KuvTest::SelfSignedTlsServer server;
    QNetworkAccessManager manager;
    const QByteArray endpoint = QByteArray::fromStdString(server.endpoint());
    QNetworkReply* reply = SendAndWait(manager, VCUtils::BuildSignedUrl("id", kSecret, endpoint, "GET", {}));

    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::SslHandshakeFailedError) << reply->errorString().toStdString();
    // Zero requests shows the handshake failed before any HTTP request reached the handler.
    EXPECT_EQ(server.requests(), 0);
}

} // namespace
