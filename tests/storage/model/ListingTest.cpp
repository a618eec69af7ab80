/*
 * Checks how bucket listing requests render into query parameters and headers, and how
 * ListObjectsResult and ListObjectVersionsResult read listing XML. The request half is a table of
 * cases fed to the RequestRendering parameterized fixture. The result half builds result objects
 * straight from XML text and checks each accessor. Those tests pin lenient reading: key-like
 * fields are percent-decoded only when EncodingType asks for it, numbers are read from leading
 * digits and saturate, and bodies that are well-formed but have another root still count as
 * parsed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/model/ListObjectVersionsRequest.h"
#include "storage/model/ListObjectVersionsResult.h"
#include "storage/model/ListObjectsRequest.h"
#include "storage/model/ListObjectsResult.h"
#include "tests/storage/model/RequestFactories.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Each row gives a case name, a request factory, the expected query parameters, the expected
// headers, the expected body and the expected error code, where 0 means none. Only the Requester
// payer adds x-yss-request-payer; BucketOwner renders exactly like no payer. Version listings
// always carry an empty-valued versions parameter, even when the bucket name is rejected with
// 101001.
const RequestCase kListingCases[] = {
    {"ObjectsNothingSet", OnBucket<ListObjectsRequest>(kNothing), {}, kXmlType, "", 0},
    {"ObjectsEverySetValue",
     OnBucket<ListObjectsRequest>([](ListObjectsRequest& r) {
         r.SetDelimiter("/");
         // The ampersand is expected back unchanged in the parameter value.
         r.SetMarker("a&b");
         // A negative count is neither rejected nor clamped: -5 renders as "-5". The next case
         // shows that 5000 also passes through unchanged.
         r.SetMaxKeys(-5);
         // Setting an empty prefix still emits prefix with an empty value, so a field that is set
         // but empty renders differently from one that is unset.
         r.SetPrefix("");
         r.SetEncodingType("url");
     }),
     {{"delimiter", "/"}, {"marker", "a&b"}, {"max-keys", "-5"}, {"prefix", ""}, {"encoding-type", "url"}},
     kXmlType,
     "",
     0},
    {"ObjectsMaxKeysAboveThePageLimit",
     OnBucket<ListObjectsRequest>([](ListObjectsRequest& r) { r.SetMaxKeys(5000); }), {{"max-keys", "5000"}},
     kXmlType, "", 0},
    {"ObjectsRequesterPays",
     OnBucket<ListObjectsRequest>([](ListObjectsRequest& r) { r.SetRequestPayer(PayerType::Requester); }), {},
     XmlPlus({{"x-yss-request-payer", "requester"}}), "", 0},
    {"ObjectsBucketOwnerPays",
     OnBucket<ListObjectsRequest>([](ListObjectsRequest& r) { r.SetRequestPayer(PayerType::BucketOwner); }), {},
     kXmlType, "", 0},
    {"ObjectsBadBucket", OnBucket<ListObjectsRequest>(kNothing, "Bad_Bucket"), {}, kXmlType, "", 101001},
    {"VersionsNothingSet", OnBucket<ListObjectVersionsRequest>(kNothing), {{"versions", ""}}, kXmlType, "", 0},
    {"VersionsEverySetValue",
     OnBucket<ListObjectVersionsRequest>([](ListObjectVersionsRequest& r) {
         r.SetDelimiter("/");
         r.SetKeyMarker("k");
         // Zero is rendered as "0" rather than dropped.
         r.SetMaxKeys(0);
         r.SetPrefix("p");
         r.SetEncodingType("url");
         r.SetVersionIdMarker("v");
     }),
     {{"versions", ""},
      {"delimiter", "/"},
      {"key-marker", "k"},
      {"max-keys", "0"},
      {"prefix", "p"},
      {"encoding-type", "url"},
      {"version-id-marker", "v"}},
     kXmlType,
     "",
     0},
    {"VersionsBadBucket", OnBucket<ListObjectVersionsRequest>(kNothing, "ab"), {{"versions", ""}}, kXmlType, "",
     101001},
};

// Turns each table row into one instance of the RequestRendering tests, named by CaseName.
INSTANTIATE_TEST_SUITE_P(Listings, RequestRendering, ::testing::ValuesIn(kListingCases), CaseName);

TEST(ListObjectsResultTest, ReadsAPageAndDecodesOnlyKeyLikeFields)
{
    // The root ListBucketResultV2 is accepted. EncodingType "URLx" still turns decoding on for
    // Prefix, Marker, Delimiter, NextMarker, common prefixes and keys, while Name stays encoded.
    const ListObjectsResult result(std::string(R"(<ListBucketResultV2>
  <Name>a%2Fb</Name>
  <Prefix>p%2F</Prefix>
  <Marker>m%2F</Marker>
  <Delimiter>%2F</Delimiter>
  <NextMarker>n%2F</NextMarker>
  <EncodingType>URLx</EncodingType>
  <IsTruncated>trueish</IsTruncated>
  <MaxKeys>12abc</MaxKeys>
  <CommonPrefixes><Prefix>c%2F1</Prefix></CommonPrefixes>
  <CommonPrefixes/>
  <CommonPrefixes><Prefix>c%2F1</Prefix></CommonPrefixes>
  <Contents>
    <Key>k%20%261</Key><ETag>"abc"</ETag><Size>99999999999</Size><LastModified>t</LastModified>
    <StorageClass>Archive</StorageClass><Type>Normal</Type><Owner><ID>1</ID><DisplayName>a</DisplayName></Owner>
  </Contents>
  <Contents><Key>k2</Key><StorageClass>Cold</StorageClass></Contents>
</ListBucketResultV2>)"));
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("a%2Fb", result.Name());
    EXPECT_EQ("p/", result.Prefix());
    EXPECT_EQ("m/", result.Marker());
    EXPECT_EQ("/", result.Delimiter());
    EXPECT_EQ("n/", result.NextMarker());
    EXPECT_EQ("URLx", result.EncodingType());
    // "trueish" reads as true here, while the next test shows "True" reading as false.
    EXPECT_TRUE(result.IsTruncated());
    // "12abc" yields 12: the leading digits are taken and the trailing text is ignored.
    EXPECT_EQ(12, result.MaxKeys());
    // The empty CommonPrefixes element adds nothing, while the repeated "c%2F1" is kept twice, so
    // entries are neither deduplicated nor sorted.
    EXPECT_EQ((std::vector<std::string>{"c/1", "c/1"}), result.CommonPrefixes());
    ASSERT_EQ(2u, result.Objects().size());
    const ListedObject& first = result.Objects()[0];
    EXPECT_EQ("k &1", first.Key());
    // The quotes around the ETag are removed.
    EXPECT_EQ("abc", first.ETag());
    // 99999999999 does not fit in 32 bits, so Size has to hold a 64-bit value.
    EXPECT_EQ(99999999999, first.Size());
    EXPECT_EQ("t", first.LastModified());
    EXPECT_EQ(StorageClassType::Archive, first.StorageClass());
    EXPECT_EQ("Normal", first.Type());
    EXPECT_EQ("1", first.Owner().Id());
    EXPECT_EQ("a", first.Owner().DisplayName());
    const ListedObject& second = result.Objects()[1];
    // "Cold" comes back as Standard, and an absent Size or Owner gives 0 and empty strings.
    EXPECT_EQ(StorageClassType::Standard, second.StorageClass());
    EXPECT_EQ(0, second.Size());
    EXPECT_TRUE(second.Owner().Id().empty());
    EXPECT_TRUE(second.Owner().DisplayName().empty());
}

// Malformed or foreign bodies never throw: numbers saturate, wrong words read as false.
TEST(ListObjectsResultTest, OddBodiesGiveDefaultsOrSaturatedValues)
{
    // EncodingType "ur" does not enable decoding, so Prefix stays "a%2Fb".
    const ListObjectsResult odd(std::string(
        "<ListBucketResult><EncodingType>ur</EncodingType><Prefix>a%2Fb</Prefix><IsTruncated>True</IsTruncated>"
        "<MaxKeys>99999999999999999999</MaxKeys><Contents><Size>-99999999999999999999</Size></Contents>"
        "<Contents><Size>x</Size></Contents></ListBucketResult>"));
    EXPECT_TRUE(odd.ParseDone());
    EXPECT_EQ("a%2Fb", odd.Prefix());
    EXPECT_FALSE(odd.IsTruncated());
    // 99999999999999999999 overflows int32 and clamps to INT32_MAX. The negative size clamps to
    // INT64_MIN, and "x" gives 0.
    EXPECT_EQ(INT32_MAX, odd.MaxKeys());
    ASSERT_EQ(2u, odd.Objects().size());
    EXPECT_EQ(INT64_MIN, odd.Objects()[0].Size());
    EXPECT_EQ(0, odd.Objects()[1].Size());

    // An Error root is well-formed, so parsing succeeds, but no listing field is filled.
    const ListObjectsResult foreign(std::string("<Error><Name>x</Name></Error>"));
    EXPECT_TRUE(foreign.ParseDone());
    EXPECT_TRUE(foreign.Name().empty());
    // Empty text, a lone "<", plain text and an unclosed root all fail to parse for both result
    // types.
    for (const char* bad : {"", "<", "not xml", "<ListBucketResult>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ListObjectsResult(std::string(bad)).ParseDone());
        EXPECT_FALSE(ListObjectVersionsResult(std::string(bad)).ParseDone());
    }
}

TEST(ListObjectVersionsResultTest, ReadsVersionsThenDeleteMarkers)
{
    // The DeleteMarker comes first in the body and a CommonPrefixes block sits between the
    // versions, yet each entry lands in its own list in document order.
    const ListObjectVersionsResult result(std::string(R"(<ListVersionsResult>
  <Name>b</Name><Prefix>p%2F</Prefix><KeyMarker>k%2F</KeyMarker><NextKeyMarker>n%2F</NextKeyMarker>
  <VersionIdMarker>a%2Fb</VersionIdMarker><NextVersionIdMarker>c%2Fd</NextVersionIdMarker>
  <Delimiter>%2F</Delimiter><EncodingType>url</EncodingType><IsTruncated>true</IsTruncated><MaxKeys>2</MaxKeys>
  <DeleteMarker><Key>d%2F1</Key><VersionId>v%2F3</VersionId><IsLatest>true</IsLatest><LastModified>t3</LastModified></DeleteMarker>
  <Version><Key>v%2F1</Key><VersionId>v1</VersionId><IsLatest>true</IsLatest><ETag>"e1"</ETag><Size>5</Size>
    <StorageClass>IA</StorageClass><Type>Multipart</Type><Owner><ID>o</ID></Owner></Version>
  <CommonPrefixes><Prefix>c%2F</Prefix></CommonPrefixes>
  <Version><Key>v2</Key><IsLatest>True</IsLatest></Version>
</ListVersionsResult>)"));
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("p/", result.Prefix());
    EXPECT_EQ("k/", result.KeyMarker());
    EXPECT_EQ("n/", result.NextKeyMarker());
    // Version id markers stay encoded under url encoding; only key-like fields and prefixes are
    // decoded.
    EXPECT_EQ("a%2Fb", result.VersionIdMarker());
    EXPECT_EQ("c%2Fd", result.NextVersionIdMarker());
    EXPECT_EQ("/", result.Delimiter());
    EXPECT_TRUE(result.IsTruncated());
    EXPECT_EQ(2, result.MaxKeys());
    EXPECT_EQ((std::vector<std::string>{"c/"}), result.CommonPrefixes());
    ASSERT_EQ(2u, result.ObjectVersions().size());
    const ListedObjectVersion& version = result.ObjectVersions()[0];
    EXPECT_EQ("v/1", version.Key());
    EXPECT_EQ("v1", version.VersionId());
    EXPECT_TRUE(version.IsLatest());
    EXPECT_EQ("e1", version.ETag());
    EXPECT_EQ(5, version.Size());
    EXPECT_EQ(StorageClassType::IA, version.StorageClass());
    EXPECT_EQ("Multipart", version.Type());
    EXPECT_EQ("o", version.Owner().Id());
    // "True" with a capital T reads as false.
    EXPECT_FALSE(result.ObjectVersions()[1].IsLatest());
    ASSERT_EQ(1u, result.DeleteMarkers().size());
    EXPECT_EQ("d/1", result.DeleteMarkers()[0].Key());
    // The delete marker's VersionId stays encoded while its Key is decoded.
    EXPECT_EQ("v%2F3", result.DeleteMarkers()[0].VersionId());
    EXPECT_TRUE(result.DeleteMarkers()[0].IsLatest());
    EXPECT_EQ("t3", result.DeleteMarkers()[0].LastModified());

    // The version listing parser also accepts a ListBucketResult root.
    EXPECT_TRUE(ListObjectVersionsResult(std::string("<ListBucketResult/>")).ParseDone());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
