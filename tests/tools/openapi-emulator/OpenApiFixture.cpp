/*
 * Runs a fresh OpenApiEmulator for each test and sends it signed GET requests built from parameter
 * lists. Restart builds the emulator from Options(), which a subclass can override to change the
 * accounts. A request is put together in order: CommonParams first, then the action's own
 * parameters, then Sign appends a Signature over everything before it. QueryOf URL-encodes the
 * list, and Send or SendQuery delivers it to /<region>/ and parses the reply into an ApiResponse.
 * ExpectError then checks the shape of an error body.
 */
#include "tests/tools/openapi-emulator/OpenApiFixture.h"

#include <httplib.h>
#include <json/reader.h>

#include <mutex>
#include <random>

#include "tools/emulator/WireText.h"
#include "tools/openapi-emulator/ApiSignature.h"
#include "tools/openapi-emulator/RequestChecker.h"

namespace VodOpenApiEmulatorTest {

std::string ApiResponse::Member(const std::string &name) const
{
    // Gives "" when the body was not a JSON object or the member is not a string, so tests can
    // compare against text without checking the type first.
    return json.isObject() && json[name].isString() ? json[name].asString() : std::string();
}

VodOpenApiEmulator::OpenApiOptions OpenApiFixture::Options() const
{
    VodOpenApiEmulator::OpenApiOptions options;
    options.accounts.push_back({kKeyId, kSecret, false});
    return options;
}

void OpenApiFixture::SetUp() { Restart(); }

void OpenApiFixture::Restart()
{
    // Destroying the old emulator here means it is gone before the new one is built. A lone
    // reset(new ...) would construct the new one first.
    emulator.reset();
    emulator.reset(new VodOpenApiEmulator::OpenApiEmulator(Options()));
    // ASSERT_TRUE returns from this void method on failure, and the test reports LastError.
    ASSERT_TRUE(emulator->Start()) << emulator->LastError();
}

void OpenApiFixture::TearDown() { emulator.reset(); }

std::string OpenApiFixture::NewNonce()
{
    // The mutex and generator are static, so one generator serves every fixture and thread. The
    // lock keeps concurrent callers off its shared state.
    static std::mutex mutex;
    static std::mt19937_64 random(std::random_device{}());
    std::lock_guard<std::mutex> lock(mutex);
    static const char kHex[] = "0123456789abcdef";
    std::string nonce;
    // Dashes come before digits 8, 12, 16 and 20, giving an 8-4-4-4-12 layout of 36 lower-case
    // characters. The emulator rejects upper case and braces. Each digit is the low 4 bits of one
    // 64-bit draw.
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) nonce += '-';
        nonce += kHex[random() & 0xF];
    }
    return nonce;
}

ParamList OpenApiFixture::CommonParams(const std::string &accessKeyId) const
{
    // Order here does not affect the signature, because CanonicalQuery sorts the entries.
    // Timestamp comes from ServerTime, so it follows any SetClockOffset and stays inside the
    // emulator's time window.
    return {{"Format", "JSON"},
            {"Version", "2017-03-21"},
            {"AccessKeyId", accessKeyId},
            {"SignatureMethod", "HMAC-SHA1"},
            {"SignatureVersion", "1.0"},
            {"SignatureNonce", NewNonce()},
            {"Timestamp", VodOpenApiEmulator::RequestChecker::FormatTimestamp(emulator->ServerTime())}};
}

ParamList OpenApiFixture::Signed(const ParamList &params, const std::string &secret,
                                 const std::string &accessKeyId) const
{
    ParamList all = CommonParams(accessKeyId);
    // Entries in params are appended, not merged. A name already among the common parameters
    // therefore ends up in the list twice.
    all.insert(all.end(), params.begin(), params.end());
    // Signing last makes the Signature cover the common parameters and params alike.
    Sign(all, secret);
    return all;
}

void OpenApiFixture::Sign(ParamList &params, const std::string &secret)
{
    // The canonical query is built from the list as it stands. A "Signature" entry already present
    // is left out of it, as SignatureTest shows.
    std::string stringToSign = VodOpenApiEmulator::StringToSign("GET", VodOpenApiEmulator::CanonicalQuery(params));
    params.emplace_back("Signature", VodOpenApiEmulator::ComputeSignature(secret, stringToSign));
}

std::string OpenApiFixture::QueryOf(const ParamList &params)
{
    std::string query;
    for (const auto &param : params) {
        if (!query.empty()) query += '&';
        // Names and values are both encoded, in list order. The wire order need not match the
        // sorted canonical order.
        query += YssEmulator::UrlEncode(param.first) + "=" + YssEmulator::UrlEncode(param.second);
    }
    return query;
}

ApiResponse OpenApiFixture::SendQuery(const std::string &pathAndQuery) const
{
    httplib::Client client("127.0.0.1", emulator->Port());
    // The client is new on every call. The 30-second read timeout bounds slow emulator replies.
    client.set_read_timeout(30, 0);
    ApiResponse response;
    auto result = client.Get(pathAndQuery);
    // With no answer, status stays 0 and every other field stays empty.
    if (!result) return response;
    response.status = result->status;
    response.body = result->body;
    response.requestIdHeader = result->get_header_value("x-acs-request-id");
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(response.body.data(), response.body.data() + response.body.size(), &response.json, &errors)) {
        // A failed parse may leave partial content, so json is reset to null and Member then gives
        // "".
        response.json = Json::Value();
    }
    return response;
}

ApiResponse OpenApiFixture::Send(const std::string &region, const ParamList &params) const
{
    // An empty region yields the path "//?...".
    return SendQuery("/" + region + "/?" + QueryOf(params));
}

ApiResponse OpenApiFixture::Call(const ParamList &params, const std::string &region) const
{
    return Send(region, Signed(params));
}

void OpenApiFixture::ExpectError(const ApiResponse &response, int status, const std::string &code)
{
    EXPECT_EQ(response.status, status) << response.body;
    EXPECT_EQ(response.Member("Code"), code) << response.body;
    EXPECT_FALSE(response.Member("Message").empty()) << response.body;
    EXPECT_FALSE(response.Member("Recommend").empty()) << response.body;
    EXPECT_FALSE(response.Member("RequestId").empty()) << response.body;
    // The RequestId in the body must match the x-acs-request-id header.
    EXPECT_EQ(response.Member("RequestId"), response.requestIdHeader);
}

}  // namespace VodOpenApiEmulatorTest
