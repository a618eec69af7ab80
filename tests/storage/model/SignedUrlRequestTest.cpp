/*
 * Checks how signed-URL, by-URL and RTMP signed-URL requests turn their settings into query
 * parameters, headers, flags and validation results. Each test builds a request, applies setters
 * and compares the collected maps or error codes with fixed expectations.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/GenerateRTMPSignedUrlRequest.h"
#include "storage/model/GetObjectByUrlRequest.h"
#include "storage/model/PutObjectByUrlRequest.h"
#include "storage/model/SignedUrlRequest.h"

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(SignedUrlRequestTest, ExpiresFifteenMinutesAfterCreationUnlessSet)
{
    // Reading the clock before and after construction brackets the moment of creation, so the
    // 900-second default is checked without depending on timing.
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    SignedUrlRequest request("bucket", "key");
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t expires = std::stoll(request.MetaData().SystemMetaData().at("Expires"));
    EXPECT_GE(expires, before + 900);
    EXPECT_LE(expires, after + 900);
    EXPECT_EQ(HttpMethod::Get, request.Method());

    // A negative expiry is stored as written, not rejected or clamped.
    request.SetExpires(-5);
    EXPECT_EQ("-5", request.MetaData().SystemMetaData().at("Expires"));
}

TEST(SignedUrlRequestTest, EverySettingGoesIntoTheQuery)
{
    SignedUrlRequest request("bucket", "key", HttpMethod::Put);
    request.SetRequestPayer(PayerType::BucketOwner);
    // Paying as bucket owner adds no parameter; only the later requester setting writes
    // x-yss-request-payer.
    EXPECT_TRUE(request.Parameters().empty());
    request.AddParameter("a", "1");
    // Adding the same name twice keeps only the last value, "2".
    request.AddParameter("a", "2");
    request.AddResponseHeaders(ResponseHeaderOverride::ContentType, "text/plain");
    request.SetProcess("image/resize");
    request.SetVersionId("v1");
    // A traffic limit of zero is still written, as "0".
    request.SetTrafficLimit(0);
    request.SetRequestPayer(PayerType::Requester);
    EXPECT_EQ((ParameterMap{{"a", "2"},
                            {"response-content-type", "text/plain"},
                            {"versionId", "v1"},
                            {"x-yss-process", "image/resize"},
                            {"x-yss-request-payer", "requester"},
                            {"x-yss-traffic-limit", "0"}}),
              request.Parameters());

    request.SetContentType("text/plain");
    request.SetContentMd5("md5");
    // User metadata comes out of the header collection with the x-yss-meta- prefix.
    request.UserMetaData()["owner"] = "me";
    const HeaderMap headers = request.MetaData().ToHeaderCollection();
    EXPECT_EQ("text/plain", headers.at("Content-Type"));
    EXPECT_EQ("md5", headers.at("Content-MD5"));
    EXPECT_EQ("me", headers.at("x-yss-meta-owner"));
}

TEST(ByUrlRequestTest, TheUrlIsThePathAndNoDateIsAddedUnlessGiven)
{
    const std::string url = "http://bucket.example.com/key?Expires=1&Signature=x%2By";
    GetObjectByUrlRequest get(url);
    // The whole signed URL, its query and percent escapes included, is used as the path unchanged.
    EXPECT_EQ(url, get.Path());
    EXPECT_EQ(RequestFlag::PathIsUrl | RequestFlag::CheckCrc64 | RequestFlag::StreamedAnswer, get.Flags());
    // Without metadata a Date header is still present, but empty.
    EXPECT_EQ((HeaderMap{{"Date", ""}}), get.CollectHeaders());
    EXPECT_TRUE(get.CollectParameters().empty());
    EXPECT_EQ(nullptr, get.BodyStream());

    ObjectMeta meta;
    meta.AddHeader("Date", "Sat, 12 Dec 2026 10:00:00 GMT");
    meta.AddUserHeader("owner", "me");
    EXPECT_EQ((HeaderMap{{"Date", "Sat, 12 Dec 2026 10:00:00 GMT"}, {"x-yss-meta-owner", "me"}}),
              GetObjectByUrlRequest(url, meta).CollectHeaders());

    auto content = std::make_shared<std::stringstream>("body");
    PutObjectByUrlRequest put(url, content, meta);
    EXPECT_EQ(url, put.Path());
    // Unlike the get, the put carries no StreamedAnswer flag.
    EXPECT_EQ(RequestFlag::PathIsUrl | RequestFlag::CheckCrc64, put.Flags());
    EXPECT_EQ(content, put.BodyStream());
    EXPECT_EQ(0, put.ValidateBody());
    EXPECT_EQ(ModelErrorNullBody, PutObjectByUrlRequest(url, nullptr).ValidateBody());
    // The stream's state is checked when ValidateBody runs, so a stream that goes bad after
    // construction is still reported.
    content->setstate(std::ios_base::badbit);
    EXPECT_EQ(ModelErrorBodyBadState, put.ValidateBody());
}

TEST(RtmpSignedUrlRequestTest, OnlyThePlaylistNameIsAParameter)
{
    GenerateRTMPSignedUrlRequest request("bucket", "channel", "", 100);
    // An empty playlist name adds no parameter.
    EXPECT_TRUE(request.CollectParameters().empty());
    request.SetPlaylistName("index.m3u8");
    EXPECT_EQ((ParameterMap{{"playlistName", "index.m3u8"}}), request.CollectParameters());
    EXPECT_EQ(ModelErrorInvalidChannelName, GenerateRTMPSignedUrlRequest("bucket", "a/b", "x.m3u8", 1).Validate());
    // With both the bucket and the channel invalid, the bucket error is the one reported.
    EXPECT_EQ(ModelErrorInvalidBucketName, GenerateRTMPSignedUrlRequest("B", "a/b", "x.m3u8", 1).Validate());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
