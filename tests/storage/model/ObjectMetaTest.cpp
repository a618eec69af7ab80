/*
 * Checks how ObjectMeta splits incoming headers into user metadata and system metadata, how its
 * typed readers parse values or fall back to defaults, and how ToHeaderCollection merges both maps
 * back into one header set. User metadata comes from the x-yss-meta- prefix, which is matched in
 * any case and removed. Several cases pin down case-insensitive keys: a later write replaces the
 * value of an earlier key spelled differently, and removal matches in any case.
 */
#include <limits>

#include <gtest/gtest.h>

#include "storage/model/ObjectMeta.h"

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(ObjectMetaTest, ResponseHeadersSplitIntoUserAndSystemMetadata)
{
    // The entry with nothing after the prefix still counts as user metadata, under an empty key.
    const HeaderMap headers{{"x-yss-meta-Color", "red"},
                            {"X-YSS-META-Size", "big"},
                            {"x-yss-meta-", "empty-key"},
                            {"ETag", "\"abc\""},
                            {"Content-Length", "42"}};
    const ObjectMeta meta(headers);

    EXPECT_EQ((HeaderMap{{"Color", "red"}, {"", "empty-key"}}), meta.UserMetaData());
    // Prefixed headers also stay in the system map under the spelling they arrived with, and this
    // lookup finds one despite the different case.
    EXPECT_TRUE(meta.HasSystemHeader("x-yss-meta-size"));
    EXPECT_EQ("big", meta.SystemMetaData().at("X-YSS-META-Size"));
    // Surrounding double quotes are stripped from the ETag on read.
    EXPECT_EQ("abc", meta.ETag());
    EXPECT_EQ(42, meta.ContentLength());
}

TEST(ObjectMetaTest, AnUnquotedETagIsKept)
{
    EXPECT_EQ("abc", ObjectMeta(HeaderMap{{"etag", "abc"}}).ETag());
}

TEST(ObjectMetaTest, AbsentHeadersReadAsDefaults)
{
    const ObjectMeta meta;
    // -1 marks an absent length; every other reader yields zero or empty.
    EXPECT_EQ(-1, meta.ContentLength());
    EXPECT_EQ(0u, meta.CRC64());
    EXPECT_TRUE(meta.ContentType().empty());
    EXPECT_TRUE(meta.ETag().empty());
    EXPECT_TRUE(meta.LastModified().empty());
    EXPECT_TRUE(meta.ObjectType().empty());
    EXPECT_TRUE(meta.VersionId().empty());
}

TEST(ObjectMetaTest, TypedReadersAndWriters)
{
    ObjectMeta meta;
    // Numbers are stored as decimal text in the system map, so both a negative length and the
    // largest 64-bit value survive the round trip.
    meta.SetContentLength(-5);
    meta.SetCRC64(std::numeric_limits<std::uint64_t>::max());
    meta.SetCacheControl("no-cache");
    meta.SetContentDisposition("inline");
    meta.SetContentEncoding("gzip");
    meta.SetContentMd5("md5");
    meta.SetContentType("text/plain");
    meta.SetETag("e");
    meta.SetExpires("never");

    EXPECT_EQ("-5", meta.SystemMetaData().at("Content-Length"));
    EXPECT_EQ(-5, meta.ContentLength());
    EXPECT_EQ("18446744073709551615", meta.SystemMetaData().at("x-yss-hash-crc64ecma"));
    EXPECT_EQ(std::numeric_limits<std::uint64_t>::max(), meta.CRC64());
    EXPECT_EQ("no-cache", meta.CacheControl());
    EXPECT_EQ("inline", meta.ContentDisposition());
    EXPECT_EQ("gzip", meta.ContentEncoding());
    EXPECT_EQ("md5", meta.ContentMd5());
    EXPECT_EQ("text/plain", meta.ContentType());
    EXPECT_EQ("e", meta.ETag());
    EXPECT_EQ("never", meta.Expires());
}

TEST(ObjectMetaTest, NonNumericNumbersReadAsZero)
{
    const ObjectMeta meta(HeaderMap{{"Content-Length", "abc"}, {"x-yss-hash-crc64ecma", "x1"}});
    // Text that is not a number reads as 0 rather than raising an error.
    EXPECT_EQ(0, meta.ContentLength());
    EXPECT_EQ(0u, meta.CRC64());
}

TEST(ObjectMetaTest, UserAndSystemContentTypeLiveSideBySide)
{
    ObjectMeta meta;
    meta.SetContentType("text/plain");
    meta.AddUserHeader("Content-Type", "mine");
    // A user key equal to a system key does not clash, because the user key is written out with
    // the x-yss-meta- prefix.
    EXPECT_EQ((HeaderMap{{"Content-Type", "text/plain"}, {"x-yss-meta-Content-Type", "mine"}}),
              meta.ToHeaderCollection());
}

TEST(ObjectMetaTest, UserEntryWinsOverAnEqualSystemName)
{
    ObjectMeta meta;
    meta.AddHeader("X-Yss-Meta-A", "system");
    meta.AddUserHeader("a", "user");
    // Once the prefix is added, user key "a" names the same header as "X-Yss-Meta-A"; the output
    // keeps one entry, holding the user value.
    EXPECT_EQ((HeaderMap{{"X-Yss-Meta-A", "user"}}), meta.ToHeaderCollection());
}

TEST(ObjectMetaTest, UserKeysDifferingInCaseAreOneEntry)
{
    ObjectMeta meta;
    meta.AddUserHeader("Key", "1");
    meta.AddUserHeader("KEY", "2");
    // The second write keeps the first spelling "Key" but takes the new value.
    EXPECT_EQ((HeaderMap{{"Key", "2"}}), meta.UserMetaData());
    EXPECT_TRUE(meta.HasUserHeader("key"));
    meta.RemoveUserHeader("kEy");
    EXPECT_FALSE(meta.HasUserHeader("key"));
    // Removing a key that is not there is allowed.
    meta.RemoveUserHeader("absent");
}

TEST(ObjectMetaTest, RemoveHeaderIgnoresCase)
{
    ObjectMeta meta;
    meta.AddHeader("x-yss-tagging", "a=b");
    meta.RemoveHeader("X-YSS-TAGGING");
    EXPECT_FALSE(meta.HasSystemHeader("x-yss-tagging"));
}

TEST(ObjectMetaTest, RoundTripRestoresThePrefixAndDropsETagQuotes)
{
    const HeaderMap headers{{"x-yss-meta-Owner", "me"}, {"ETag", "\"e1\""}, {"Last-Modified", "then"}};
    // The user key regains the lowercase prefix while keeping its own spelling "Owner".
    EXPECT_EQ((HeaderMap{{"x-yss-meta-Owner", "me"}, {"ETag", "e1"}, {"Last-Modified", "then"}}),
              ObjectMeta(headers).ToHeaderCollection());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
