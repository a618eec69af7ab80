/*
 * Tests the object result types that read an XML body (delete-objects, delete-versions, copy,
 * object ACL) and those that read only headers (delete, append, symlink, restore, set-ACL). Each
 * body-reading type runs over a parameterised table. Every table row is checked against each
 * constructor the type offers: from text, from a stream and, where present, from headers plus a
 * stream. All of these must agree. The header-only types are checked for which headers they read
 * and for when ParseDone is set.
 */
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "storage/model/AppendObjectResult.h"
#include "storage/model/CopyObjectResult.h"
#include "storage/model/CreateSymlinkResult.h"
#include "storage/model/DeleteObjectResult.h"
#include "storage/model/DeleteObjectVersionsResult.h"
#include "storage/model/DeleteObjectsResult.h"
#include "storage/model/GetObjectAclResult.h"
#include "storage/model/GetSymlinkResult.h"
#include "storage/model/RestoreObjectResult.h"
#include "storage/model/SetObjectAclResult.h"

namespace QuendalCloud {
namespace YSS {
namespace {

// Wraps text in a fresh stringstream, so each result reads its own stream.
std::shared_ptr<std::iostream> Stream(const std::string& text)
{
    return std::make_shared<std::stringstream>(text);
}

// Uses a case's name field as the test name, so names must be unique and made of letters, digits
// or underscores.
template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// ---- delete-objects ----

struct DeleteKeysCase
{
    const char* name;
    const char* body;
    // Whether the body was accepted as a delete result.
    bool parsed;
    // Set only for an empty body, which is read as a quiet-mode answer.
    bool quiet;
    std::vector<std::string> keys;
};

class DeleteObjectsResultFixtures : public ::testing::TestWithParam<DeleteKeysCase>
{
};

TEST_P(DeleteObjectsResultFixtures, ReadsTheDeletedKeys)
{
    const DeleteKeysCase& c = GetParam();
    const DeleteObjectsResult fromText(c.body);
    const DeleteObjectsResult fromStream(Stream(c.body));
    // The text and stream constructors must give the same result for each body.
    for (const DeleteObjectsResult* result : {&fromText, &fromStream}) {
        EXPECT_EQ(c.parsed, result->ParseDone());
        EXPECT_EQ(c.quiet, result->Quiet());
        EXPECT_EQ(c.keys, result->KeyList());
    }
}

// A root whose name starts with DeleteResult is accepted. A foreign root such as Error still
// counts as parsed but yields no keys. Keys are URL-decoded only when EncodingType reads URL,
// while XML entities such as &amp; are always decoded. Deleted elements without a non-empty Key
// add nothing, other elements are ignored, and duplicates are kept in order.
const DeleteKeysCase kDeleteKeysCases[] = {
    {"Good", "<DeleteResult><Deleted><Key>a&amp;b</Key></Deleted><Deleted><Key>c</Key></Deleted></DeleteResult>",
     true, false, {"a&b", "c"}},
    {"EmptyBodyIsQuiet", "", true, true, {}},
    {"NotXml", "not xml", false, false, {}},
    {"ForeignRootStillParsed", "<Error><Deleted><Key>x</Key></Deleted></Error>", true, false, {}},
    {"RootPrefix", "<DeleteResultV2><Deleted><Key>x</Key></Deleted></DeleteResultV2>", true, false, {"x"}},
    {"UrlEncodingInCapitals",
     "<DeleteResult><EncodingType>URL</EncodingType><Deleted><Key>a%2Fb</Key></Deleted></DeleteResult>", true, false,
     {"a/b"}},
    {"NoEncodingKeepsKey", "<DeleteResult><Deleted><Key>a%2Fb</Key></Deleted></DeleteResult>", true, false,
     {"a%2Fb"}},
    {"OtherEncodingKeepsKey",
     "<DeleteResult><EncodingType>base64</EncodingType><Deleted><Key>a%2Fb</Key></Deleted></DeleteResult>", true,
     false, {"a%2Fb"}},
    {"DeletedWithoutKeyAddsNothing",
     "<DeleteResult><Deleted/><Deleted><Key></Key></Deleted><Other><Key>o</Key></Other>"
     "<Deleted><Key>k</Key></Deleted></DeleteResult>",
     true, false, {"k"}},
    {"DuplicatesKept", "<DeleteResult><Deleted><Key>k</Key></Deleted><Deleted><Key>k</Key></Deleted></DeleteResult>",
     true, false, {"k", "k"}},
};

INSTANTIATE_TEST_SUITE_P(Bodies, DeleteObjectsResultFixtures, ::testing::ValuesIn(kDeleteKeysCases),
                         NameOf<DeleteKeysCase>);

// ---- delete-versions ----

struct Version
{
    std::string key;
    std::string versionId;
    std::string markerVersionId;
    // Whether the entry is a delete marker.
    bool marker;
};

struct DeleteVersionsCase
{
    const char* name;
    const char* body;
    bool parsed;
    bool quiet;
    std::vector<Version> versions;
};

class DeleteObjectVersionsResultFixtures : public ::testing::TestWithParam<DeleteVersionsCase>
{
};

TEST_P(DeleteObjectVersionsResultFixtures, ReadsOneRecordPerDeletedElement)
{
    const DeleteVersionsCase& c = GetParam();
    const DeleteObjectVersionsResult fromText(c.body);
    const DeleteObjectVersionsResult fromStream(Stream(c.body));
    for (const DeleteObjectVersionsResult* result : {&fromText, &fromStream}) {
        EXPECT_EQ(c.parsed, result->ParseDone());
        EXPECT_EQ(c.quiet, result->Quiet());
        // ASSERT stops the test before indexing when the record counts differ.
        ASSERT_EQ(c.versions.size(), result->DeletedObjects().size());
        for (std::size_t i = 0; i < c.versions.size(); ++i) {
            const DeletedVersion& got = result->DeletedObjects()[i];
            EXPECT_EQ(c.versions[i].key, got.Key()) << i;
            EXPECT_EQ(c.versions[i].versionId, got.VersionId()) << i;
            EXPECT_EQ(c.versions[i].markerVersionId, got.DeleteMarkerVersionId()) << i;
            EXPECT_EQ(c.versions[i].marker, got.DeleteMarker()) << i;
        }
    }
}

// With url encoding only the Key is decoded; VersionId and DeleteMarkerVersionId keep their
// escapes. Every Deleted element yields one record, even an empty one, which gets empty fields and
// a false marker. The cases show the marker reading true only when its text begins with lowercase
// "true": "True" and "1" read false, while "trueish" reads true. An unclosed root is not parsed.
const DeleteVersionsCase kDeleteVersionsCases[] = {
    {"Good",
     "<DeleteResult><EncodingType>url</EncodingType>"
     "<Deleted><Key>a%2Fb</Key><VersionId>v%2F1</VersionId><DeleteMarker>true</DeleteMarker>"
     "<DeleteMarkerVersionId>m%2F1</DeleteMarkerVersionId></Deleted>"
     "<Deleted><Key>c</Key></Deleted></DeleteResult>",
     true,
     false,
     {{"a/b", "v%2F1", "m%2F1", true}, {"c", "", "", false}}},
    {"OnlyVersionAndMarker",
     "<DeleteResult><Deleted><VersionId>v1</VersionId><DeleteMarker>true</DeleteMarker></Deleted></DeleteResult>",
     true,
     false,
     {{"", "v1", "", true}}},
    {"MarkerPrefixReading",
     "<DeleteResult><Deleted><DeleteMarker>True</DeleteMarker></Deleted>"
     "<Deleted><DeleteMarker>trueish</DeleteMarker></Deleted><Deleted><DeleteMarker>1</DeleteMarker></Deleted>"
     "</DeleteResult>",
     true,
     false,
     {{"", "", "", false}, {"", "", "", true}, {"", "", "", false}}},
    {"EmptyDeletedStillCounts", "<DeleteResult><Deleted/></DeleteResult>", true, false, {{"", "", "", false}}},
    {"EmptyBodyIsQuiet", "", true, true, {}},
    {"NotXml", "<DeleteResult>", false, false, {}},
    {"ForeignRootStillParsed", "<Error><Deleted><Key>x</Key></Deleted></Error>", true, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Bodies, DeleteObjectVersionsResultFixtures, ::testing::ValuesIn(kDeleteVersionsCases),
                         NameOf<DeleteVersionsCase>);

// ---- copy ----

struct CopyCase
{
    const char* name;
    const char* body;
    bool parsed;
    // The expected ETag, with any surrounding quotes removed.
    const char* eTag;
    const char* lastModified;
};

class CopyObjectResultFixtures : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P(CopyObjectResultFixtures, ReadsTheBodyAndKeepsTheHeaders)
{
    const CopyCase& c = GetParam();
    // Only the headers-plus-stream constructor sees these headers; the source version header is
    // matched despite its capitals.
    const HeaderMap headers{{"x-yss-request-id", "r"},
                            {"x-yss-version-id", "v"},
                            {"X-YSS-Copy-Source-Version-Id", "sv"}};
    const CopyObjectResult fromText(c.body);
    const CopyObjectResult fromStream(Stream(c.body));
    const CopyObjectResult fromBoth(headers, Stream(c.body));
    for (const CopyObjectResult* result : {&fromText, &fromStream, &fromBoth}) {
        EXPECT_EQ(c.parsed, result->ParseDone());
        EXPECT_EQ(c.eTag, result->ETag());
        EXPECT_EQ(c.lastModified, result->LastModified());
    }
    EXPECT_EQ("r", fromBoth.RequestId());
    EXPECT_EQ("v", fromBoth.VersionId());
    EXPECT_EQ("sv", fromBoth.SourceVersionId());
    // Without headers, the source version id stays empty.
    EXPECT_EQ("", fromText.SourceVersionId());
}

// Unlike the delete results, an empty body, non-XML text or a foreign root leaves the copy result
// unparsed. A root whose name starts with CopyObjectResult is accepted, and empty elements give
// empty fields.
const CopyCase kCopyCases[] = {
    {"Good",
     "<CopyObjectResult><LastModified>2024-01-01T00:00:00.000Z</LastModified><ETag>\"abc\"</ETag></CopyObjectResult>",
     true, "abc", "2024-01-01T00:00:00.000Z"},
    {"Empty", "", false, "", ""},
    {"NotXml", "{\"ETag\":\"abc\"}", false, "", ""},
    {"ForeignRoot", "<Error><ETag>abc</ETag></Error>", false, "", ""},
    {"RootPrefix", "<CopyObjectResultX><ETag>abc</ETag></CopyObjectResultX>", true, "abc", ""},
    {"EmptyElements", "<CopyObjectResult><ETag/><LastModified></LastModified></CopyObjectResult>", true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Bodies, CopyObjectResultFixtures, ::testing::ValuesIn(kCopyCases), NameOf<CopyCase>);

TEST(CopyObjectResultTest, EveryFieldIsSettable)
{
    CopyObjectResult result;
    result.SetRequestId("r");
    result.SetVersionId("v");
    result.SetETag("e");
    result.SetLastModified("t");
    result.SetSourceVersionId("s");
    EXPECT_EQ("r", result.RequestId());
    EXPECT_EQ("v", result.VersionId());
    EXPECT_EQ("e", result.ETag());
    EXPECT_EQ("t", result.LastModified());
    EXPECT_EQ("s", result.SourceVersionId());
    // Setters alone do not mark the result as parsed.
    EXPECT_FALSE(result.ParseDone());
}

// ---- object ACL ----

struct AclCase
{
    const char* name;
    const char* body;
    bool parsed;
    const char* ownerId;
    const char* ownerName;
    AclType acl;
};

class GetObjectAclResultFixtures : public ::testing::TestWithParam<AclCase>
{
};

TEST_P(GetObjectAclResultFixtures, ReadsOwnerAndFirstGrant)
{
    const AclCase& c = GetParam();
    const GetObjectAclResult fromText(c.body);
    const GetObjectAclResult fromBoth(HeaderMap{{"x-yss-request-id", "r"}}, Stream(c.body));
    for (const GetObjectAclResult* result : {&fromText, &fromBoth}) {
        EXPECT_EQ(c.parsed, result->ParseDone());
        EXPECT_EQ(c.ownerId, result->Owner().Id());
        EXPECT_EQ(c.ownerName, result->Owner().DisplayName());
        EXPECT_EQ(c.acl, result->Acl());
    }
    EXPECT_EQ("r", fromBoth.RequestId());
}

// Only the first Grant decides the ACL, and it is matched in any letter case. An unknown grant, or
// no grant at all, leaves AclType::Default. The owner is read even when no grant follows.
const AclCase kAclCases[] = {
    {"Good",
     "<AccessControlPolicy><Owner><ID>id1</ID><DisplayName>n1</DisplayName></Owner>"
     "<AccessControlList><Grant>public-read</Grant><Grant>private</Grant></AccessControlList></AccessControlPolicy>",
     true, "id1", "n1", AclType::PublicRead},
    {"GrantInCapitals",
     "<AccessControlPolicy><AccessControlList><Grant>PUBLIC-READ-WRITE</Grant></AccessControlList>"
     "</AccessControlPolicy>",
     true, "", "", AclType::PublicReadWrite},
    {"UnknownGrant",
     "<AccessControlPolicy><AccessControlList><Grant>everyone</Grant></AccessControlList></AccessControlPolicy>", true,
     "", "", AclType::Default},
    {"NoGrant", "<AccessControlPolicy><Owner><ID>id1</ID></Owner></AccessControlPolicy>", true, "id1", "",
     AclType::Default},
    {"Empty", "", false, "", "", AclType::Default},
    {"NotXml", "<<", false, "", "", AclType::Default},
    {"ForeignRoot", "<Error><Owner><ID>x</ID></Owner></Error>", false, "", "", AclType::Default},
};

INSTANTIATE_TEST_SUITE_P(Bodies, GetObjectAclResultFixtures, ::testing::ValuesIn(kAclCases), NameOf<AclCase>);

// ---- header-only results ----

TEST(DeleteObjectResultTest, MarkerIsThePresenceOfTheHeader)
{
    const DeleteObjectResult withFalse(
        HeaderMap{{"X-Yss-Delete-Marker", "false"}, {"x-yss-request-id", "r"}, {"x-yss-version-id", "v"}});
    // The header's presence alone sets the marker, so the text "false" still reads as true.
    EXPECT_TRUE(withFalse.DeleteMarker());
    EXPECT_EQ("r", withFalse.RequestId());
    EXPECT_EQ("v", withFalse.VersionId());
    EXPECT_FALSE(withFalse.ParseDone());
    // Without the header, and on a default result, the marker is false.
    EXPECT_FALSE(DeleteObjectResult(HeaderMap{{"x-yss-version-id", "v"}}).DeleteMarker());
    EXPECT_FALSE(DeleteObjectResult().DeleteMarker());
}

struct AppendCase
{
    const char* name;
    HeaderMap headers;
    bool parsed;
    std::uint64_t position;
    std::uint64_t crc64;
};

class AppendObjectResultHeaders : public ::testing::TestWithParam<AppendCase>
{
};

TEST_P(AppendObjectResultHeaders, ParsedOnlyWithBothHeaders)
{
    const AppendCase& c = GetParam();
    const AppendObjectResult result(c.headers);
    // ParseDone reflects whether both headers are present, not whether their values are numbers.
    EXPECT_EQ(c.parsed, result.ParseDone());
    EXPECT_EQ(c.position, result.NextAppendPosition());
    EXPECT_EQ(c.crc64, result.CRC64());
}

// Each header is read on its own: a lone header still fills its value while ParseDone stays false.
// Header names match in any case, and non-numeric or empty values read as 0.
const AppendCase kAppendCases[] = {
    {"Both", {{"x-yss-next-append-position", "1024"}, {"x-yss-hash-crc64ecma", "18446744073709551615"}}, true, 1024,
     18446744073709551615u},
    {"OnlyPosition", {{"X-Yss-Next-Append-Position", "7"}}, false, 7, 0},
    {"OnlyCrc", {{"x-yss-hash-crc64ecma", "9"}}, false, 0, 9},
    {"Neither", {}, false, 0, 0},
    {"NotNumbers", {{"x-yss-next-append-position", "abc"}, {"x-yss-hash-crc64ecma", ""}}, true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Headers, AppendObjectResultHeaders, ::testing::ValuesIn(kAppendCases), NameOf<AppendCase>);

TEST(AppendObjectResultTest, DefaultIsZeroAndUnparsed)
{
    const AppendObjectResult result;
    EXPECT_FALSE(result.ParseDone());
    EXPECT_EQ(0u, result.NextAppendPosition());
    EXPECT_EQ(0u, result.CRC64());
}

TEST(SymlinkResultTest, TargetAsSentETagUnquoted)
{
    // The symlink target is returned exactly as sent, spaces and quotes included, while the ETag
    // taken from headers loses its quotes.
    const GetSymlinkResult got(
        HeaderMap{{"x-yss-symlink-target", " dir/\"t\" "}, {"etag", "\"e1\""}, {"x-yss-request-id", "r"}});
    EXPECT_EQ(" dir/\"t\" ", got.SymlinkTarget());
    EXPECT_EQ("e1", got.ETag());
    EXPECT_EQ("r", got.RequestId());
    EXPECT_FALSE(got.ParseDone());

    // The two-string constructor keeps the ETag as given, quotes included.
    const GetSymlinkResult given("t", "\"e\"");
    EXPECT_EQ("t", given.SymlinkTarget());
    EXPECT_EQ("\"e\"", given.ETag());

    EXPECT_EQ("e2", CreateSymlinkResult(HeaderMap{{"ETag", "\"e2\""}}).ETag());
    // CreateSymlinkResult strips the quotes from a given ETag string, just as it does from the
    // header.
    EXPECT_EQ("e3", CreateSymlinkResult("\"e3\"").ETag());
    // A missing ETag header gives an empty string.
    EXPECT_EQ("", CreateSymlinkResult(HeaderMap{}).ETag());
}

TEST(PlainObjectResultsTest, CarryRequestAndVersionIds)
{
    const HeaderMap headers{{"x-yss-request-id", "r"}, {"x-yss-version-id", "v"}};
    const RestoreObjectResult restore(headers);
    const SetObjectAclResult acl(headers);
    EXPECT_EQ("r", restore.RequestId());
    EXPECT_EQ("v", restore.VersionId());
    EXPECT_EQ("r", acl.RequestId());
    EXPECT_EQ("v", acl.VersionId());
    // These results read only headers, so ParseDone stays false.
    EXPECT_FALSE(restore.ParseDone());
    EXPECT_FALSE(acl.ParseDone());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
