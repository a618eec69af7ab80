/*
 * Checks the query parameters, headers, body and error that the head, delete, object-meta, copy,
 * delete-list and restore requests produce. Most checks are RequestCase rows run through the
 * shared RequestRendering parameterized suite; in each row a name and a builder are followed by
 * the expected query parameters, headers, body and error code, where 0 means no error. The
 * builders come from the OnObject, OnBucket and Make helpers, and kNothing leaves the request
 * untouched. Two plain tests then check request flags and that copy setters write into the
 * request's own metadata.
 */
#include <gtest/gtest.h>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/CopyObjectRequest.h"
#include "storage/model/DeleteObjectRequest.h"
#include "storage/model/DeleteObjectVersionsRequest.h"
#include "storage/model/DeleteObjectsRequest.h"
#include "storage/model/GetObjectMetaRequest.h"
#include "storage/model/HeadObjectRequest.h"
#include "storage/model/RestoreObjectRequest.h"
#include "tests/storage/model/RequestFactories.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// The expected delete body must match byte for byte, including the two-space indent and newlines;
// for example DeleteBody("false", "") gives the declaration, then "<Delete>\n
// <Quiet>false</Quiet>\n</Delete>\n".
std::string DeleteBody(const std::string& quiet, const std::string& objects)
{
    return std::string(kDeclaration) + "<Delete>\n  <Quiet>" + quiet + "</Quiet>\n" + objects + "</Delete>\n";
}

const RequestCase kObjectCases[] = {
    {"HeadPlain", OnObject<HeadObjectRequest>(kNothing), {}, kXmlType, "", 0},
    {"HeadVersionAndPayer",
     OnObject<HeadObjectRequest>([](HeadObjectRequest& r) {
         r.SetVersionId("v1");
         // A version id adds a versionId query parameter, and Requester adds the payer header to
         // the XML content type.
         r.SetRequestPayer(PayerType::Requester);
     }),
     {{"versionId", "v1"}},
     XmlPlus({{"x-yss-request-payer", "requester"}}),
     "",
     0},
    {"HeadBadBucket", Make<HeadObjectRequest>(kNothing, "B", "k"), {}, kXmlType, "", ModelErrorInvalidBucketName},
    {"DeletePlain", OnObject<DeleteObjectRequest>(kNothing), {}, kXmlType, "", 0},
    {"DeleteVersionBucketOwnerPays",
     OnObject<DeleteObjectRequest>([](DeleteObjectRequest& r) {
         r.SetVersionId("v2");
         // BucketOwner as payer sends no payer header, unlike Requester.
         r.SetRequestPayer(PayerType::BucketOwner);
     }),
     {{"versionId", "v2"}},
     kXmlType,
     "",
     0},
    {"DeleteBadKey", OnObject<DeleteObjectRequest>(kNothing, ""), {}, kXmlType, "", ModelErrorInvalidObjectKey},
    {"MetaPlain", OnObject<GetObjectMetaRequest>(kNothing), {{"objectMeta", ""}}, kXmlType, "", 0},
    {"MetaVersion", OnObject<GetObjectMetaRequest>([](GetObjectMetaRequest& r) { r.SetVersionId("v3"); }),
     {{"objectMeta", ""}, {"versionId", "v3"}}, kXmlType, "", 0},
    {"MetaBadKey", OnObject<GetObjectMetaRequest>(kNothing, ""), {{"objectMeta", ""}}, kXmlType, "",
     ModelErrorInvalidObjectKey},
};

// CaseName names each instance after its row.
INSTANTIATE_TEST_SUITE_P(HeadDeleteMeta, RequestRendering, ::testing::ValuesIn(kObjectCases), CaseName);

// Gives an explicit content type and one user header, to show that a given type overrides the type
// guessed from the key and that user headers are sent with the meta prefix.
ObjectMeta MetaWithTypeAndUser()
{
    ObjectMeta meta;
    meta.SetContentType("image/png");
    meta.AddUserHeader("owner", "me");
    return meta;
}

// The content type comes from the destination key, not the source's .bin, and the source key is
// percent-encoded, "/" to %2F and a space to %20. Without SetCopySource the header is still sent
// as "//", and a bad bucket name still renders while reporting the error.
const RequestCase kCopyCases[] = {
    {"TypeFromDestinationKey",
     OnObject<CopyObjectRequest>([](CopyObjectRequest& r) { r.SetCopySource("src-bucket", "dir/a b.bin"); }),
     {},
     {{"Content-Type", "text/plain"}, {"x-yss-copy-source", "/src-bucket/dir%2Fa%20b.bin"}},
     "",
     0},
    {"UnknownExtension",
     OnObject<CopyObjectRequest>([](CopyObjectRequest& r) { r.SetCopySource("s", "k"); }, "noext"),
     {},
     {{"Content-Type", "application/octet-stream"}, {"x-yss-copy-source", "/s/k"}},
     "",
     0},
    {"MetadataKeptVersionInSource",
     Make<CopyObjectRequest>(
         [](CopyObjectRequest& r) {
             r.SetCopySource("s", "k");
             // The version id is added to the source after "?versionId=" with its space left as
             // is.
             r.SetVersionId("v 1");
             r.SetRequestPayer(PayerType::Requester);
         },
         kBucket, "file.txt", MetaWithTypeAndUser()),
     {},
     {{"Content-Type", "image/png"},
      {"x-yss-meta-owner", "me"},
      {"x-yss-copy-source", "/s/k?versionId=v 1"},
      {"x-yss-request-payer", "requester"}},
     "",
     0},
    {"EverySetterLastValueWins",
     OnObject<CopyObjectRequest>([](CopyObjectRequest& r) {
         r.SetCopySource("s", "k");
         r.SetAcl(AclType::PublicRead);
         r.SetMetadataDirective(CopyDirective::Copy);
         // The second directive call replaces the first, so REPLACE is sent.
         r.SetMetadataDirective(CopyDirective::Replace);
         r.SetCopySourceIfMatch("e1");
         r.SetCopySourceIfNoneMatch("e2");
         r.SetCopySourceIfModifiedSince("m");
         r.SetCopySourceIfUnmodifiedSince("u");
         r.SetTagging("a=1");
         r.SetTaggingDirective(CopyDirective::Copy);
         // A traffic limit of 0 is still sent as "0".
         r.SetTrafficLimit(0);
     }),
     {},
     {{"Content-Type", "text/plain"},
      {"x-yss-copy-source", "/s/k"},
      {"x-yss-object-acl", "public-read"},
      {"x-yss-metadata-directive", "REPLACE"},
      {"x-yss-copy-source-if-match", "e1"},
      {"x-yss-copy-source-if-none-match", "e2"},
      {"x-yss-copy-source-if-modified-since", "m"},
      {"x-yss-copy-source-if-unmodified-since", "u"},
      {"x-yss-tagging", "a=1"},
      {"x-yss-tagging-directive", "COPY"},
      {"x-yss-traffic-limit", "0"}},
     "",
     0},
    {"CopySourceInMetadataIsReplaced",
     OnObject<CopyObjectRequest>([](CopyObjectRequest& r) {
         // The stale header is added in mixed case, yet only one copy-source header with the new
         // value comes out, so SetCopySource replaces it whatever its case.
         r.MetaData().AddHeader("X-Yss-Copy-Source", "/stale/x");
         r.SetCopySource("s", "k");
     }),
     {},
     {{"Content-Type", "text/plain"}, {"x-yss-copy-source", "/s/k"}},
     "",
     0},
    {"PayerInMetadataWins",
     OnObject<CopyObjectRequest>([](CopyObjectRequest& r) {
         r.MetaData().AddHeader("x-yss-request-payer", "other");
         // The payer header already in the metadata wins over SetRequestPayer, so "other" is sent.
         r.SetRequestPayer(PayerType::Requester);
         r.SetCopySource("s", "k");
     }),
     {},
     {{"Content-Type", "text/plain"}, {"x-yss-copy-source", "/s/k"}, {"x-yss-request-payer", "other"}},
     "",
     0},
    {"EmptySourceIsSent", OnObject<CopyObjectRequest>(kNothing), {},
     {{"Content-Type", "text/plain"}, {"x-yss-copy-source", "//"}}, "", 0},
    {"CopyBadBucket", Make<CopyObjectRequest>(kNothing, "x", "k"), {},
     {{"Content-Type", "application/octet-stream"}, {"x-yss-copy-source", "//"}}, "", ModelErrorInvalidBucketName},
};

INSTANTIATE_TEST_SUITE_P(CopyObject, RequestRendering, ::testing::ValuesIn(kCopyCases), CaseName);

// Every delete list carries the "delete" query parameter and a body, even when no key remains.
const RequestCase kDeleteListCases[] = {
    {"QuietKeysEscapedInOrder",
     OnBucket<DeleteObjectsRequest>([](DeleteObjectsRequest& r) {
         r.SetQuiet(true);
         // Keys keep their order and "&" is XML-escaped as &amp;.
         r.AddKey("a&b");
         r.AddKey("c");
     }),
     {{"delete", ""}},
     kXmlType,
     DeleteBody("true", "  <Object>\n    <Key>a&amp;b</Key>\n  </Object>\n  <Object>\n    <Key>c</Key>\n  </Object>\n"),
     0},
    {"UrlEncodingKeysOnlyXmlEscaped",
     OnBucket<DeleteObjectsRequest>([](DeleteObjectsRequest& r) {
         r.SetEncodingType("url");
         // Both copies of a duplicate key are kept; the url encoding type only adds a query
         // parameter, and keys are XML-escaped, not URL-encoded, with CR written as &#13;.
         r.SetKeyList({"x y<\"'>\r", "x y<\"'>\r"});
         r.SetRequestPayer(PayerType::BucketOwner);
     }),
     {{"delete", ""}, {"encoding-type", "url"}},
     kXmlType,
     DeleteBody("false", "  <Object>\n    <Key>x y&lt;&quot;&apos;&gt;&#13;</Key>\n  </Object>\n"
                         "  <Object>\n    <Key>x y&lt;&quot;&apos;&gt;&#13;</Key>\n  </Object>\n"),
     0},
    {"EmptyListRequesterPays",
     OnBucket<DeleteObjectsRequest>([](DeleteObjectsRequest& r) {
         r.AddKey("gone");
         // ClearKeyList drops the earlier key, so the body has no Object entries.
         r.ClearKeyList();
         r.SetRequestPayer(PayerType::Requester);
     }),
     {{"delete", ""}},
     XmlPlus({{"x-yss-request-payer", "requester"}}),
     DeleteBody("false", ""),
     0},
    {"DeleteListBadBucket", OnBucket<DeleteObjectsRequest>(kNothing, "-bad"), {{"delete", ""}}, kXmlType,
     DeleteBody("false", ""), ModelErrorInvalidBucketName},
    {"VersionsWithAndWithoutId",
     OnBucket<DeleteObjectVersionsRequest>([](DeleteObjectVersionsRequest& r) {
         // VersionId is written only for a non-empty id, and it is XML-escaped like the key.
         r.SetObjects({{"a&b", "v<1>"}, {"c", ""}});
         r.SetEncodingType("url");
         r.SetRequestPayer(PayerType::Requester);
     }),
     {{"delete", ""}, {"encoding-type", "url"}},
     XmlPlus({{"x-yss-request-payer", "requester"}}),
     DeleteBody("false", "  <Object>\n    <Key>a&amp;b</Key>\n    <VersionId>v&lt;1&gt;</VersionId>\n  </Object>\n"
                         "  <Object>\n    <Key>c</Key>\n  </Object>\n"),
     0},
    {"VersionsQuietEmpty", OnBucket<DeleteObjectVersionsRequest>([](DeleteObjectVersionsRequest& r) {
         // Quiet true with no objects still sends a body.
         r.SetQuiet(true);
     }),
     {{"delete", ""}}, kXmlType, DeleteBody("true", ""), 0},
};

INSTANTIATE_TEST_SUITE_P(DeleteLists, RequestRendering, ::testing::ValuesIn(kDeleteListCases), CaseName);

// Expected restore body with a fixed layout; days and tier are spliced in as text.
std::string RestoreBody(const char* days, const char* tier)
{
    return std::string(kDeclaration) + "<RestoreRequest>\n<Days>" + days + "</Days>\n<JobParameters><Tier>" + tier +
           "</Tier></JobParameters>\n</RestoreRequest>\n";
}

// Without a tier no body is sent, even when days are set.
const RequestCase kRestoreCases[] = {
    {"NoTierNoBody", OnObject<RestoreObjectRequest>([](RestoreObjectRequest& r) { r.SetDays(5); }),
     {{"restore", ""}}, kXmlType, "", 0},
    {"BulkThreeDays",
     OnObject<RestoreObjectRequest>([](RestoreObjectRequest& r) {
         r.SetTier(RestoreTier::Bulk);
         r.SetDays(3);
     }),
     {{"restore", ""}},
     kXmlType,
     RestoreBody("3", "Bulk"),
     0},
    {"DefaultDaysVersionPayer",
     OnObject<RestoreObjectRequest>([](RestoreObjectRequest& r) {
         // Without SetDays the body carries 1 day.
         r.SetTier(RestoreTier::Expedited);
         r.SetVersionId("v9");
         r.SetRequestPayer(PayerType::Requester);
     }),
     {{"restore", ""}, {"versionId", "v9"}},
     XmlPlus({{"x-yss-request-payer", "requester"}}),
     RestoreBody("1", "Expedited"),
     0},
    {"LargestDays",
     OnObject<RestoreObjectRequest>([](RestoreObjectRequest& r) {
         r.SetTier(RestoreTier::Standard);
         // The largest unsigned 32-bit day count is written in full without wrapping.
         r.SetDays(4294967295u);
     }),
     {{"restore", ""}},
     kXmlType,
     RestoreBody("4294967295", "Standard"),
     0},
    {"RestoreBadKey", OnObject<RestoreObjectRequest>(kNothing, ""), {{"restore", ""}}, kXmlType, "",
     ModelErrorInvalidObjectKey},
};

INSTANTIATE_TEST_SUITE_P(RestoreObject, RequestRendering, ::testing::ValuesIn(kRestoreCases), CaseName);

// Only the two delete-list requests report SendContentMd5; every other request reports no flags.
TEST(DeleteCopyRestoreFlagsTest, OnlyTheDeleteListsAskForContentMd5)
{
    EXPECT_EQ(RequestFlag::SendContentMd5, DeleteObjectsRequest(kBucket).Flags());
    EXPECT_EQ(RequestFlag::SendContentMd5, DeleteObjectVersionsRequest(kBucket).Flags());
    EXPECT_EQ(0, CopyObjectRequest(kBucket, "k").Flags());
    EXPECT_EQ(0, RestoreObjectRequest(kBucket, "k").Flags());
    EXPECT_EQ(0, HeadObjectRequest(kBucket, "k").Flags());
    EXPECT_EQ(0, GetObjectMetaRequest(kBucket, "k").Flags());
    EXPECT_EQ(0, DeleteObjectRequest(kBucket, "k").Flags());
}

// The traffic limit lands in the system metadata that MetaData returns, next to the user header
// given to the constructor.
TEST(CopyObjectRequestTest, SettersWriteTheMetadataNotACopy)
{
    CopyObjectRequest request(kBucket, "k", MetaWithTypeAndUser());
    request.SetTrafficLimit(8192);
    EXPECT_EQ("8192", request.MetaData().SystemMetaData().at("x-yss-traffic-limit"));
    EXPECT_EQ("me", request.MetaData().UserMetaData().at("owner"));
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
