/*
 * Checks the emulator's request signing and validation. A fixed known-answer vector pins the
 * canonical query, the string to sign and the signature. End-to-end requests are then either
 * accepted or answered with a JSON error. Most tests build requests through the fixture's
 * CommonParams, Sign and Send steps, and change one parameter before or after signing so that
 * exactly one check fails. The emulator records each request it answers, and tests read those
 * records back through Requests().
 */
#include <functional>

#include "tests/tools/openapi-emulator/OpenApiFixture.h"
#include "tools/openapi-emulator/ApiSignature.h"
#include "tools/openapi-emulator/RequestChecker.h"

namespace VodOpenApiEmulatorTest {
namespace {

using VodOpenApiEmulator::Account;
using VodOpenApiEmulator::RequestChecker;

// Computed once outside this code (Python's urllib.parse.quote with safe="-_.~",
// sorted, hmac/sha1, base64) for the parameters below.
const char *const kVectorCanonical =
    "AccessKeyId=testid&Action=CreateUploadVideo&CateId=-1&FileName=a%20b.mp4&FileSize=1024&Format=JSON&"
    "SignatureMethod=HMAC-SHA1&SignatureNonce=3ee8c1b8-83d3-44af-a94f-4e0ad82fd6cf&SignatureVersion=1.0&"
    "Timestamp=2016-02-23T12%3A46%3A24Z&Title=my%20v%C3%ADdeo%2B1%20%2A&Version=2017-03-21";
// The string to sign is the method, an encoded "/", and the canonical query percent-encoded a
// second time. Each "%" from the first pass therefore becomes "%25", for example "%20" becomes
// "%2520".
const char *const kVectorStringToSign =
    "GET&%2F&AccessKeyId%3Dtestid%26Action%3DCreateUploadVideo%26CateId%3D-1%26FileName%3Da%2520b.mp4%26"
    "FileSize%3D1024%26Format%3DJSON%26SignatureMethod%3DHMAC-SHA1%26SignatureNonce%3D"
    "3ee8c1b8-83d3-44af-a94f-4e0ad82fd6cf%26SignatureVersion%3D1.0%26Timestamp%3D2016-02-23T12%253A46%253A24Z%26"
    "Title%3Dmy%2520v%25C3%25ADdeo%252B1%2520%252A%26Version%3D2017-03-21";
const char *const kVectorSignature = "lLFi2llxVluBOYOIki4mtnlJAZI=";
// Equals the vector's Timestamp value, and is used to set the emulator's clock to the signing
// time.
const int64_t kVectorTime = 1456231584;  // 2016-02-23T12:46:24Z

// The entries are deliberately unsorted. The Title literal is split so that the hex escape does
// not swallow the following "de" as more hex digits. Its space, "+" and "*" must encode as %20,
// %2B and %2A.
const ParamList kVectorParams = {
    {"Title", "my v\xC3\xAD" "deo+1 *"}, {"FileName", "a b.mp4"}, {"FileSize", "1024"}, {"CateId", "-1"},
    {"Action", "CreateUploadVideo"},     {"Format", "JSON"},      {"Version", "2017-03-21"},
    {"AccessKeyId", "testid"},           {"SignatureMethod", "HMAC-SHA1"}, {"SignatureVersion", "1.0"},
    {"SignatureNonce", "3ee8c1b8-83d3-44af-a94f-4e0ad82fd6cf"}, {"Timestamp", "2016-02-23T12:46:24Z"}};

class SignatureTest : public OpenApiFixture {};

TEST_F(SignatureTest, KnownAnswerVector)
{
    EXPECT_EQ(VodOpenApiEmulator::CanonicalQuery(kVectorParams), kVectorCanonical);
    EXPECT_EQ(VodOpenApiEmulator::StringToSign("GET", kVectorCanonical), kVectorStringToSign);
    EXPECT_EQ(VodOpenApiEmulator::ComputeSignature("testsecret", kVectorStringToSign), kVectorSignature);

    // The same request on the wire, at the time it was signed, is accepted.
    emulator->AddAccount(Account{"testid", "testsecret", false});
    // The offset is target minus now, so ServerTime() then returns about kVectorTime, well inside
    // the accepted window.
    emulator->SetClockOffset(kVectorTime - emulator->ServerTime());
    ApiResponse response =
        SendQuery("/cn-shanghai/?" + std::string(kVectorCanonical) + "&Signature=lLFi2llxVluBOYOIki4mtnlJAZI%3D");
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.Member("VideoId").size(), 32u);
    ASSERT_EQ(emulator->Requests().size(), 1u);
    // The recorded Title holds the decoded bytes: %20 back to a space and %2B back to "+".
    EXPECT_EQ(emulator->Requests()[0].Param("Title"), "my v\xC3\xAD" "deo+1 *");
}

TEST_F(SignatureTest, EmptyValuesAreNotSignedAndWholeEntriesSort)
{
    // "=" (0x3D) sorts after "1", so Key1's entry comes first.
    EXPECT_EQ(VodOpenApiEmulator::CanonicalQuery({{"Key", "b"}, {"Key1", "a"}, {"Tags", ""}, {"Signature", "x"}}),
              "Key1=a&Key=b");
}

TEST_F(SignatureTest, TimestampFormatIsExact)
{
    int64_t seconds = 0;
    EXPECT_TRUE(RequestChecker::ParseTimestamp("2016-02-23T12:46:24Z", seconds));
    EXPECT_EQ(seconds, kVectorTime);
    // Each one breaks the format in one way: no trailing Z, a space for T, fractional seconds, 30
    // February, an unpadded month, and hour 24.
    for (const char *bad : {"2016-02-23T12:46:24", "2016-02-23 12:46:24Z", "2016-02-23T12:46:24.000Z",
                            "2016-02-30T12:46:24Z", "2016-2-23T12:46:24Z", "2016-02-23T24:00:00Z"}) {
        EXPECT_FALSE(RequestChecker::ParseTimestamp(bad, seconds)) << bad;
    }
}

// One rejected request. beforeSigning edits the list before Sign, so the signature still matches
// and only the check under test fails. afterSigning edits the signed list, so the signature no
// longer matches.
struct Rejection {
    const char *name;
    std::function<void(ParamList &)> beforeSigning;
    std::function<void(ParamList &)> afterSigning;
    std::string region;
    int status;
    const char *code;
};

// Rewrites every entry with that name. If no entry has the name, it adds nothing.
void Set(ParamList &params, const std::string &name, const std::string &value)
{
    for (auto &param : params) {
        if (param.first == name) param.second = value;
    }
}

void Erase(ParamList &params, const std::string &name)
{
    // erase returns the iterator that follows the removed entry, so every entry with the name is
    // removed, including duplicates.
    for (auto it = params.begin(); it != params.end();) it = it->first == name ? params.erase(it) : it + 1;
}

TEST_F(SignatureTest, RejectionsAnswerJsonErrors)
{
    // Builds an editor that sets Timestamp relative to the emulator's own clock. Sixteen minutes
    // lies outside the window, while fourteen minutes is accepted in a later test.
    auto shiftTime = [this](int64_t seconds) {
        return [this, seconds](ParamList &p) {
            Set(p, "Timestamp", RequestChecker::FormatTimestamp(emulator->ServerTime() + seconds));
        };
    };
    auto none = [](ParamList &) {};
    const std::vector<Rejection> cases = {
        {"no Format", [](ParamList &p) { Erase(p, "Format"); }, none, kRegion, 400, "MissingParameter"},
        {"no Timestamp", [](ParamList &p) { Erase(p, "Timestamp"); }, none, kRegion, 400, "MissingParameter"},
        {"no Action", [](ParamList &p) { Erase(p, "Action"); }, none, kRegion, 400, "MissingParameter"},
        {"no Signature", none, [](ParamList &p) { Erase(p, "Signature"); }, kRegion, 400, "MissingParameter"},
        {"Format XML", [](ParamList &p) { Set(p, "Format", "XML"); }, none, kRegion, 400, "InvalidParameter.Format"},
        {"other Version", [](ParamList &p) { Set(p, "Version", "2017-03-22"); }, none, kRegion, 400,
         "InvalidParameter.Version"},
        {"other SignatureMethod", [](ParamList &p) { Set(p, "SignatureMethod", "HMAC-SHA256"); }, none, kRegion,
         400, "InvalidParameter.SignatureMethod"},
        {"other SignatureVersion", [](ParamList &p) { Set(p, "SignatureVersion", "1"); }, none, kRegion, 400,
         "InvalidParameter.SignatureVersion"},
        {"nonce in braces",
         [](ParamList &p) { Set(p, "SignatureNonce", "{3ee8c1b8-83d3-44af-a94f-4e0ad82fd6cf}"); }, none, kRegion,
         400, "InvalidParameter.SignatureNonce"},
        {"nonce upper case", [](ParamList &p) { Set(p, "SignatureNonce", "3EE8C1B8-83D3-44AF-A94F-4E0AD82FD6CF"); },
         none, kRegion, 400, "InvalidParameter.SignatureNonce"},
        {"time with milliseconds", [](ParamList &p) { Set(p, "Timestamp", "2016-02-23T12:46:24.000Z"); }, none,
         kRegion, 400, "InvalidTimeStamp.Format"},
        {"time 16 minutes behind", shiftTime(-16 * 60), none, kRegion, 400, "InvalidTimeStamp.Expired"},
        {"time 16 minutes ahead", shiftTime(16 * 60), none, kRegion, 400, "InvalidTimeStamp.Expired"},
        {"unknown key", [](ParamList &p) { Set(p, "AccessKeyId", "someone-else"); }, none, kRegion, 404,
         "InvalidAccessKeyId.NotFound"},
        {"value changed after signing", none, [](ParamList &p) { Set(p, "Action", "ListWorkflow"); }, kRegion, 400,
         "SignatureDoesNotMatch"},
        {"parameter added after signing", none, [](ParamList &p) { p.emplace_back("PageNo", "2"); }, kRegion, 400,
         "SignatureDoesNotMatch"},
        {"parameter given twice", [](ParamList &p) { p.emplace_back("Format", "JSON"); }, none, kRegion, 400,
         "InvalidParameter"},
        {"unknown action", [](ParamList &p) { Set(p, "Action", "GetPlayInfo"); }, none, kRegion, 404,
         "InvalidAction.NotFound"},
        {"unknown region", none, none, "cn-atlantis", 400, "InvalidRegionId"},
        {"no region", none, none, "", 400, "InvalidRegionId"},
    };
    for (const Rejection &rejection : cases) {
        SCOPED_TRACE(rejection.name);
        // Every case starts from fresh common parameters, so each carries a new nonce and none
        // fails as SignatureNonceUsed.
        ParamList params = CommonParams();
        params.emplace_back("Action", "SearchMedia");
        rejection.beforeSigning(params);
        Sign(params);
        rejection.afterSigning(params);
        ExpectError(Send(rejection.region, params), rejection.status, rejection.code);
    }
    // One record per case shows that rejected requests are recorded too. The last case, "no
    // region", is the last record.
    const auto records = emulator->Requests();
    ASSERT_EQ(records.size(), cases.size());
    EXPECT_EQ(records.back().status, 400);
    EXPECT_EQ(records.back().errorCode, "InvalidRegionId");
}

TEST_F(SignatureTest, WrongSecretShowsTheServersStringToSign)
{
    // The request is properly signed, but with a secret the emulator does not hold for this key.
    ParamList params = Signed({{"Action", "SearchMedia"}}, "not-the-secret");
    ApiResponse response = Send(kRegion, params);
    ExpectError(response, 400, "SignatureDoesNotMatch");
    // The error Message carries the server's own string to sign, so a client can compare it with
    // its own.
    EXPECT_NE(response.Member("Message").find("GET&%2F&AccessKeyId%3Dtest-key-id%26Action%3DSearchMedia"),
              std::string::npos)
        << response.body;
}

TEST_F(SignatureTest, FormEncodedSpaceIsNotASpace)
{
    ParamList params = Signed({{"Action", "SearchMedia"}, {"Fields", "Title Size"}});
    std::string query = QueryOf(params);
    size_t space = query.find("Title%20Size");
    ASSERT_NE(space, std::string::npos);
    // Replaces the 12 characters of "Title%20Size". The server does not read "+" as a space, so
    // the value it signs differs.
    query.replace(space, 12, "Title+Size");
    ExpectError(SendQuery("/cn-shanghai/?" + query), 400, "SignatureDoesNotMatch");
}

TEST_F(SignatureTest, NonceIsAcceptedOnce)
{
    ParamList params = Signed({{"Action", "SearchMedia"}});
    EXPECT_EQ(Send(kRegion, params).status, 200);
    // The identical list is sent again with the same nonce. It is refused even though its
    // signature and time are valid.
    ExpectError(Send(kRegion, params), 400, "SignatureNonceUsed");
}

TEST_F(SignatureTest, TimeWithinFifteenMinutesOfTheAdjustableClockIsAccepted)
{
    // Moving the clock back an hour shows that the window is measured against the emulator's
    // adjusted time and not the host's.
    emulator->SetClockOffset(-3600);
    for (int64_t shift : {-14 * 60, 14 * 60}) {
        ParamList params = CommonParams();
        // Timestamp is set before Sign so that the signature covers the shifted time.
        Set(params, "Timestamp", RequestChecker::FormatTimestamp(emulator->ServerTime() + shift));
        params.emplace_back("Action", "SearchMedia");
        Sign(params);
        EXPECT_EQ(Send(kRegion, params).status, 200) << shift;
    }
}

TEST_F(SignatureTest, PathWithAndWithoutTrailingSlashNamesTheRegion)
{
    EXPECT_EQ(SendQuery("/cn-beijing?" + QueryOf(Signed({{"Action", "SearchMedia"}}))).status, 200);
    EXPECT_EQ(SendQuery("/cn-beijing/?" + QueryOf(Signed({{"Action", "SearchMedia"}}))).status, 200);
    // Both path forms must record cn-beijing as the region.
    for (const auto &record : emulator->Requests()) EXPECT_EQ(record.region, "cn-beijing");
}

}  // namespace
}  // namespace VodOpenApiEmulatorTest
