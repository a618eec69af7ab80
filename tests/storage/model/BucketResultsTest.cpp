/*
 * Checks how each bucket result class turns a response body into values. One parameterized suite
 * runs every result type through the same rules for which root element counts as a parsed
 * document. The other tests feed hand-written XML to single results and check field values,
 * defaults for missing or unreadable text, clamping of oversized numbers and the order of repeated
 * elements. A result is built either from a fresh stream made by Stream or straight from a string,
 * and ParseDone reports whether the body was accepted.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/model/GetBucketAclResult.h"
#include "storage/model/GetBucketCorsResult.h"
#include "storage/model/GetBucketEncryptionResult.h"
#include "storage/model/GetBucketInfoResult.h"
#include "storage/model/GetBucketInventoryConfigurationResult.h"
#include "storage/model/GetBucketLifecycleResult.h"
#include "storage/model/GetBucketLocationResult.h"
#include "storage/model/GetBucketLoggingResult.h"
#include "storage/model/GetBucketPaymentResult.h"
#include "storage/model/GetBucketPolicyResult.h"
#include "storage/model/GetBucketQosInfoResult.h"
#include "storage/model/GetBucketRefererResult.h"
#include "storage/model/GetBucketStatResult.h"
#include "storage/model/GetBucketStorageCapacityResult.h"
#include "storage/model/GetBucketTaggingResult.h"
#include "storage/model/GetBucketVersioningResult.h"
#include "storage/model/GetBucketWebsiteResult.h"
#include "storage/model/GetUserQosInfoResult.h"
#include "storage/model/ListBucketInventoryConfigurationsResult.h"
#include "storage/model/ListBucketsResult.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Value that oversized 64-bit fields are expected to clamp to, such as a 20-digit Storage or
// ExtranetQps.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Each call wraps the text in its own stringstream behind a shared_ptr<iostream>, the form the
// stream constructors take, so no two results share a read position.
std::shared_ptr<std::iostream> Stream(const std::string& text)
{
    return std::make_shared<std::stringstream>(text);
}

// Which bodies each result accepts as parsed: its own root (also with more letters
// behind it), and for the listing any well-formed document.
struct WholeDocumentCase
{
    // Used both as the printed case and as the gtest name suffix, so each entry needs a distinct
    // name that is a valid identifier.
    const char* name;
    // Builds one result type from the body and returns its ParseDone.
    bool (*parsed)(const std::string& body);
    // Root element the result expects; the test also derives a longer and a shorter name from it.
    const char* root;
    // True where a shortened root or an error document still counts as parsed.
    bool anyWellFormed;
};

// Printing only the name keeps gtest failure output readable instead of dumping the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const WholeDocumentCase& c)
{
    return out << c.name;
}

// One instantiation per result type lets the table hold plain function pointers; R needs a
// constructor taking the stream and a ParseDone method.
template <typename R>
bool Parsed(const std::string& body)
{
    return R(Stream(body)).ParseDone();
}

// Both QoS results share the root QoSConfiguration, which is why names and roots are kept in
// separate fields.
const WholeDocumentCase kWholeDocumentCases[] = {
    {"ListBuckets", Parsed<ListBucketsResult>, "ListAllMyBucketsResult", true},
    {"Acl", Parsed<GetBucketAclResult>, "AccessControlPolicy", false},
    {"Location", Parsed<GetBucketLocationResult>, "LocationConstraint", false},
    {"Info", Parsed<GetBucketInfoResult>, "BucketInfo", false},
    {"Logging", Parsed<GetBucketLoggingResult>, "BucketLoggingStatus", false},
    {"Website", Parsed<GetBucketWebsiteResult>, "WebsiteConfiguration", false},
    {"Referer", Parsed<GetBucketRefererResult>, "RefererConfiguration", false},
    {"Lifecycle", Parsed<GetBucketLifecycleResult>, "LifecycleConfiguration", false},
    {"Stat", Parsed<GetBucketStatResult>, "BucketStat", false},
    {"Cors", Parsed<GetBucketCorsResult>, "CORSConfiguration", false},
    {"Capacity", Parsed<GetBucketStorageCapacityResult>, "BucketUserQos", false},
    {"Payment", Parsed<GetBucketPaymentResult>, "RequestPaymentConfiguration", false},
    {"Encryption", Parsed<GetBucketEncryptionResult>, "ServerSideEncryptionRule", false},
    {"Tagging", Parsed<GetBucketTaggingResult>, "Tagging", false},
    {"BucketQos", Parsed<GetBucketQosInfoResult>, "QoSConfiguration", false},
    {"UserQos", Parsed<GetUserQosInfoResult>, "QoSConfiguration", false},
    {"Versioning", Parsed<GetBucketVersioningResult>, "VersioningConfiguration", false},
    {"Inventory", Parsed<GetBucketInventoryConfigurationResult>, "InventoryConfiguration", false},
    {"InventoryList", Parsed<ListBucketInventoryConfigurationsResult>, "ListInventoryConfigurationsResult", false},
};

class WholeDocumentRules : public ::testing::TestWithParam<WholeDocumentCase>
{
};

TEST_P(WholeDocumentRules, RootPrefixAcceptedForeignRootOnlyWhereAnyDocumentCounts)
{
    const WholeDocumentCase& c = GetParam();
    const std::string root = c.root;
    // A self-closing root with nothing inside must still parse, so no child is required.
    EXPECT_TRUE(c.parsed("<" + root + "/>"));
    // Adds an XML declaration and an unknown child on top of the lengthened root; neither may stop
    // parsing.
    EXPECT_TRUE(c.parsed("<?xml version=\"1.0\"?><" + root + "Extra><X/></" + root + "Extra>"));
    // Dropping the last letter, for example "Taggin" for "Tagging", must fail everywhere except
    // the listing.
    EXPECT_EQ(c.anyWellFormed, c.parsed("<" + root.substr(0, root.size() - 1) + "/>"));
    // An error document is accepted only by the result whose anyWellFormed is true.
    EXPECT_EQ(c.anyWellFormed, c.parsed("<Error><Code>NoSuchBucket</Code></Error>"));
    // Empty text, plain text, a cut-off tag and a mismatched close must fail for every result, the
    // listing included.
    for (const char* bad : {"", "not xml", "<", "<a><b></a>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(c.parsed(bad));
    }
}

// The lambda names each instance after the case, for example
// Results/WholeDocumentRules.RootPrefixAcceptedForeignRootOnlyWhereAnyDocumentCounts/Acl.
INSTANTIATE_TEST_SUITE_P(Results, WholeDocumentRules, ::testing::ValuesIn(kWholeDocumentCases),
                         [](const ::testing::TestParamInfo<WholeDocumentCase>& info) { return info.param.name; });

TEST(BucketResultsTest, PolicyKeepsAnyBodyByteForByte)
{
    // Empty text, JSON with CR, LF, tabs and trailing whitespace, and broken XML must all come
    // back unchanged, so the policy result neither parses XML nor trims.
    for (const std::string body : {std::string(), std::string("{\r\n  \"a\" : [1, 2]\n}\n\t"), std::string("<x")}) {
        const GetBucketPolicyResult result(Stream(body));
        EXPECT_TRUE(result.ParseDone());
        EXPECT_EQ(body, result.Policy());
    }
    // A default-constructed result has no body and reports not parsed, while an empty body counts
    // as parsed.
    EXPECT_FALSE(GetBucketPolicyResult().ParseDone());
}

TEST(BucketResultsTest, ListingCopiesTheOwnerIntoEveryBucketAndVisitsEveryElement)
{
    const ListBucketsResult result(std::string(R"(<ListAllMyBucketsResult>
  <Prefix>p</Prefix><Marker>m</Marker><MaxKeys>x</MaxKeys><IsTruncated>trueish</IsTruncated><NextMarker>n</NextMarker>
  <Owner><ID>1</ID><DisplayName>a</DisplayName></Owner>
  <Buckets>
    <Bucket><Name>b1</Name><Location>l</Location><CreationDate>c</CreationDate><StorageClass>aRcHiVe</StorageClass>
      <ExtranetEndpoint>e</ExtranetEndpoint><IntranetEndpoint>i</IntranetEndpoint><Owner><ID>9</ID></Owner></Bucket>
    <Other/>
    <Bucket><Name>b2</Name><StorageClass>Cold</StorageClass></Bucket>
  </Buckets>
</ListAllMyBucketsResult>)"));
    ASSERT_TRUE(result.ParseDone());
    EXPECT_EQ("p", result.Prefix());
    EXPECT_EQ("m", result.Marker());
    // MaxKeys text "x" is not a number and reads as 0.
    EXPECT_EQ(0, result.MaxKeys());
    // "trueish" still reads as true.
    EXPECT_TRUE(result.IsTruncated());
    EXPECT_EQ("n", result.NextMarker());
    // The unknown Other element inside Buckets also yields an entry, so there are three, not two.
    ASSERT_EQ(3u, result.Buckets().size());
    const ListedBucket& first = result.Buckets()[0];
    EXPECT_EQ("b1", first.Name());
    EXPECT_EQ("l", first.Location());
    EXPECT_EQ("c", first.CreationDate());
    EXPECT_EQ("e", first.ExtranetEndpoint());
    EXPECT_EQ("i", first.IntranetEndpoint());
    // The storage class word is matched without regard to case: "aRcHiVe" gives Archive.
    EXPECT_EQ(StorageClassType::Archive, first.StorageClass());
    // Every entry carries the top-level Owner; the bucket's own Owner with ID 9 does not replace
    // it, and the nameless entry gets it too.
    for (const ListedBucket& bucket : result.Buckets()) {
        EXPECT_EQ("1", bucket.Owner().Id());
        EXPECT_EQ("a", bucket.Owner().DisplayName());
    }
    // The entry made from Other has no name.
    EXPECT_TRUE(result.Buckets()[1].Name().empty());
    // "Cold" is not read as a known class and falls back to Standard.
    EXPECT_EQ(StorageClassType::Standard, result.Buckets()[2].StorageClass());
}

TEST(BucketResultsTest, AclInfoLocationLoggingWebsiteReferer)
{
    // The second Grant does not override the first, and "PUBLIC-READ" in capitals with a hyphen
    // still maps to PublicRead.
    const GetBucketAclResult acl(std::string(
        "<AccessControlPolicy><Owner><ID>o</ID></Owner><AccessControlList><Grant>PUBLIC-READ</Grant>"
        "<Grant>private</Grant></AccessControlList></AccessControlPolicy>"));
    EXPECT_EQ("o", acl.Owner().Id());
    EXPECT_EQ(AclType::PublicRead, acl.Acl());
    // A body without any Grant and a default-constructed result both give Default.
    EXPECT_EQ(AclType::Default, GetBucketAclResult(std::string("<AccessControlPolicy/>")).Acl());
    EXPECT_EQ(AclType::Default, GetBucketAclResult().Acl());

    // Only the first Bucket is read; "second" never shows up as the name.
    const GetBucketInfoResult info(std::string(R"(<BucketInfo><Bucket>
  <Name>b</Name><StorageClass>IA</StorageClass><AccessControlList><Grant>odd</Grant></AccessControlList>
  <DataRedundancyType>zrs</DataRedundancyType><Comment>&lt;c&gt;</Comment><Versioning>Enabled</Versioning>
  <ServerSideEncryptionRule><SSEAlgorithm>kms</SSEAlgorithm><KMSMasterKeyID>k</KMSMasterKeyID></ServerSideEncryptionRule>
  <Owner><DisplayName>d</DisplayName></Owner></Bucket><Bucket><Name>second</Name></Bucket></BucketInfo>)"));
    ASSERT_TRUE(info.ParseDone());
    EXPECT_EQ("b", info.Name());
    EXPECT_EQ(StorageClassType::IA, info.StorageClass());
    // The unknown grant "odd" gives Default, not an error.
    EXPECT_EQ(AclType::Default, info.Acl());
    // Lowercase "zrs" and "kms" still map to their enum values, and the entity-escaped comment is
    // decoded to "<c>".
    EXPECT_EQ(RedundancyType::ZRS, info.DataRedundancyType());
    EXPECT_EQ("<c>", info.Comment());
    EXPECT_EQ(VersioningStatus::Enabled, info.Versioning());
    EXPECT_EQ(SseAlgorithm::KMS, info.SSEAlgorithm());
    EXPECT_EQ("k", info.KMSMasterKeyID());
    EXPECT_EQ("d", info.Owner().DisplayName());
    // An empty BucketInfo parses and leaves every field at its default: Standard, Default, NotSet.
    const GetBucketInfoResult empty(std::string("<BucketInfo/>"));
    EXPECT_TRUE(empty.ParseDone());
    EXPECT_EQ(StorageClassType::Standard, empty.StorageClass());
    EXPECT_EQ(AclType::Default, empty.Acl());
    EXPECT_EQ(SseAlgorithm::NotSet, empty.SSEAlgorithm());
    EXPECT_EQ(VersioningStatus::NotSet, empty.Versioning());

    EXPECT_EQ("local", GetBucketLocationResult(std::string("<LocationConstraint>local</LocationConstraint>")).Location());
    // An empty LocationConstraint is a parsed document with an empty location.
    const GetBucketLocationResult noLocation(std::string("<LocationConstraint></LocationConstraint>"));
    EXPECT_TRUE(noLocation.ParseDone());
    EXPECT_TRUE(noLocation.Location().empty());

    // Without LoggingEnabled the target bucket stays empty, yet the body still parses.
    const GetBucketLoggingResult off(std::string("<BucketLoggingStatus/>"));
    EXPECT_TRUE(off.ParseDone());
    EXPECT_TRUE(off.TargetBucket().empty());
    const GetBucketLoggingResult on(std::string(
        "<BucketLoggingStatus><LoggingEnabled><TargetBucket>t</TargetBucket><TargetPrefix>p</TargetPrefix>"
        "</LoggingEnabled></BucketLoggingStatus>"));
    EXPECT_EQ("t", on.TargetBucket());
    EXPECT_EQ("p", on.TargetPrefix());

    const GetBucketWebsiteResult website(std::string(
        "<WebsiteConfiguration><IndexDocument><Suffix>i.html</Suffix></IndexDocument>"
        "<ErrorDocument><Key>e.html</Key></ErrorDocument></WebsiteConfiguration>"));
    EXPECT_EQ("i.html", website.IndexDocument());
    EXPECT_EQ("e.html", website.ErrorDocument());

    // Capitalized "True" reads as false; further down "true1" reads as true.
    const GetBucketRefererResult referer(std::string(
        "<RefererConfiguration><AllowEmptyReferer>True</AllowEmptyReferer><RefererList><Other>x</Other>"
        "<Referer>a</Referer><Referer/><Other>b</Other></RefererList></RefererConfiguration>"));
    EXPECT_FALSE(referer.AllowEmptyReferer());
    // Every child of RefererList with text is taken in order, whatever its name, so Other
    // contributes "b"; the empty Referer adds nothing.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), referer.RefererList());
    EXPECT_FALSE(GetBucketRefererResult(std::string("<RefererConfiguration/>")).AllowEmptyReferer());
    EXPECT_TRUE(GetBucketRefererResult(std::string(
                    "<RefererConfiguration><AllowEmptyReferer>true1</AllowEmptyReferer></RefererConfiguration>"))
                    .AllowEmptyReferer());
}

TEST(BucketResultsTest, NumbersSaturateAndMissingLimitsStayMinusOne)
{
    // A 20-digit count clamps to the 64-bit maximum, its negative to the minimum, and "12abc"
    // keeps its leading 12.
    const GetBucketStatResult stat(std::string(
        "<BucketStat><Storage>99999999999999999999</Storage><ObjectCount>-99999999999999999999</ObjectCount>"
        "<MultipartUploadCount>12abc</MultipartUploadCount></BucketStat>"));
    EXPECT_EQ(kMax64, stat.Storage());
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), stat.ObjectCount());
    EXPECT_EQ(12, stat.MultipartUploadCount());
    const GetBucketStatResult storageOnly(std::string("<BucketStat><Storage>1024</Storage></BucketStat>"));
    EXPECT_EQ(1024, storageOnly.Storage());
    // A missing ObjectCount reads 0 here, unlike the capacity and QoS limits below, which default
    // to -1.
    EXPECT_EQ(0, storageOnly.ObjectCount());

    // A missing capacity, an explicit -1 and a default-constructed result all give -1.
    EXPECT_EQ(-1, GetBucketStorageCapacityResult(std::string("<BucketUserQos/>")).StorageCapacity());
    EXPECT_EQ(-1, GetBucketStorageCapacityResult(std::string(
                      "<BucketUserQos><StorageCapacity>-1</StorageCapacity></BucketUserQos>"))
                      .StorageCapacity());
    EXPECT_EQ(-1, GetBucketStorageCapacityResult().StorageCapacity());

    // Absent QoS fields stay -1, and ExtranetQps clamps to the 64-bit maximum.
    const GetBucketQosInfoResult qos(std::string("<QoSConfiguration><TotalQps>100</TotalQps>"
                                                 "<ExtranetQps>99999999999999999999</ExtranetQps></QoSConfiguration>"));
    EXPECT_EQ(100, qos.QosInfo().TotalQps());
    EXPECT_EQ(kMax64, qos.QosInfo().ExtranetQps());
    EXPECT_EQ(-1, qos.QosInfo().TotalUploadBandwidth());
    EXPECT_EQ(-1, qos.QosInfo().IntranetQps());
    const GetUserQosInfoResult user(std::string("<QoSConfiguration><Region>r</Region></QoSConfiguration>"));
    EXPECT_EQ("r", user.Region());
    // A user QoS body with only a Region equals a default QosConfiguration, so every limit is left
    // at its default.
    EXPECT_TRUE(QosConfiguration() == user.QosInfo());
}

TEST(BucketResultsTest, CorsRulesTakeNamesByPrefixAndKeepOrder)
{
    // AllowedOriginX counts as an AllowedOrigin and duplicates are kept, the empty AllowedMethod
    // adds nothing, the later MaxAgeSeconds replaces the first, and Other is ignored.
    const GetBucketCorsResult result(std::string(R"(<CORSConfiguration>
  <CORSRule>
    <AllowedOrigin>a</AllowedOrigin><AllowedMethod/><AllowedOriginX>b</AllowedOriginX><AllowedOrigin>a</AllowedOrigin>
    <ExposeHeaders>e</ExposeHeaders><MaxAgeSeconds>5</MaxAgeSeconds><MaxAgeSeconds>99999999999</MaxAgeSeconds>
    <AllowedHeader>h</AllowedHeader><Other>o</Other>
  </CORSRule>
  <CORSRule/>
</CORSConfiguration>)"));
    ASSERT_TRUE(result.ParseDone());
    ASSERT_EQ(2u, result.CORSRules().size());
    const CorsRule& rule = result.CORSRules()[0];
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a"}), rule.AllowedOrigins());
    EXPECT_TRUE(rule.AllowedMethods().empty());
    EXPECT_EQ((std::vector<std::string>{"h"}), rule.AllowedHeaders());
    EXPECT_EQ((std::vector<std::string>{"e"}), rule.ExposeHeaders());
    // The later MaxAgeSeconds, 99999999999, clamps to the 32-bit maximum.
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), rule.MaxAgeSeconds());
    const CorsRule& empty = result.CORSRules()[1];
    EXPECT_TRUE(empty.AllowedOrigins().empty());
    // A rule with no MaxAgeSeconds reports -1.
    EXPECT_EQ(-1, empty.MaxAgeSeconds());
}

TEST(BucketResultsTest, PaymentEncryptionTaggingVersioningDefaultsAndWords)
{
    // A default result has no payer; lowercase "requester" gives Requester, while the unknown "me"
    // gives NotSet.
    EXPECT_EQ(PayerType::NotSet, GetBucketPaymentResult().Payer());
    EXPECT_EQ(PayerType::Requester,
              GetBucketPaymentResult(std::string("<RequestPaymentConfiguration><Payer>requester</Payer>"
                                                 "</RequestPaymentConfiguration>"))
                  .Payer());
    EXPECT_EQ(PayerType::NotSet,
              GetBucketPaymentResult(std::string("<RequestPaymentConfiguration><Payer>me</Payer>"
                                                 "</RequestPaymentConfiguration>"))
                  .Payer());

    EXPECT_EQ(SseAlgorithm::NotSet, GetBucketEncryptionResult().SSEAlgorithm());
    // An SSEAlgorithm placed directly under the root is not read: the body parses but the
    // algorithm stays NotSet.
    const GetBucketEncryptionResult noDefault(std::string("<ServerSideEncryptionRule><SSEAlgorithm>KMS</SSEAlgorithm>"
                                                          "</ServerSideEncryptionRule>"));
    EXPECT_TRUE(noDefault.ParseDone());
    EXPECT_EQ(SseAlgorithm::NotSet, noDefault.SSEAlgorithm());

    // Only Tag elements inside TagSet count, so the "outside" tag is dropped; a missing Key or
    // Value reads as empty.
    const GetBucketTaggingResult tags(std::string(
        "<Tagging><Tag><Key>outside</Key></Tag><TagSet><Tag><Key>k</Key></Tag><Tag><Value>v</Value></Tag></TagSet>"
        "</Tagging>"));
    ASSERT_EQ(2u, tags.Tags().size());
    EXPECT_EQ("k", tags.Tags()[0].Key());
    EXPECT_EQ("", tags.Tags()[0].Value());
    EXPECT_EQ("v", tags.Tags()[1].Value());

    // Lowercase "suspended" gives Suspended; a body without Status gives NotSet.
    EXPECT_EQ(VersioningStatus::Suspended,
              GetBucketVersioningResult(std::string("<VersioningConfiguration><Status>suspended</Status>"
                                                    "</VersioningConfiguration>"))
                  .Status());
    EXPECT_EQ(VersioningStatus::NotSet, GetBucketVersioningResult(std::string("<VersioningConfiguration/>")).Status());
}

TEST(LifecycleResultTest, ReadsEveryPartOfARule)
{
    const GetBucketLifecycleResult result(std::string(R"(<LifecycleConfiguration>
  <Rule>
    <ID>r1</ID><Prefix>p/</Prefix><Status>ENABLED</Status>
    <Expiration><Days>30</Days><CreatedBeforeDate>2026-01-01</CreatedBeforeDate><ExpiredObjectDeleteMarker>TRUE</ExpiredObjectDeleteMarker></Expiration>
    <Transition><Days> 10x</Days><StorageClass>ia</StorageClass></Transition>
    <Transition><CreatedBeforeDate>d</CreatedBeforeDate></Transition>
    <AbortMultipartUpload><Days>+3</Days></AbortMultipartUpload>
    <Tag><Key>k</Key><Value>v</Value></Tag><Tag/>
    <Filter><Tag><Key>nested</Key></Tag></Filter>
    <NoncurrentVersionExpiration><NoncurrentDays>-7</NoncurrentDays><CreatedBeforeDate>x</CreatedBeforeDate></NoncurrentVersionExpiration>
    <NoncurrentVersionTransition><NoncurrentDays>4</NoncurrentDays><StorageClass>ColdArchive</StorageClass></NoncurrentVersionTransition>
  </Rule>
  <Rule><Status>off</Status><Expiration><ExpiredObjectDeleteMarker>true</ExpiredObjectDeleteMarker></Expiration>
    <NoncurrentVersionExpiration/></Rule>
  <Rule><Status></Status></Rule>
</LifecycleConfiguration>)"));
    ASSERT_TRUE(result.ParseDone());
    ASSERT_EQ(3u, result.LifecycleRules().size());
    const LifecycleRule& rule = result.LifecycleRules()[0];
    EXPECT_EQ("r1", rule.ID());
    // "ENABLED" in capitals maps to Enabled.
    EXPECT_EQ(RuleStatus::Enabled, rule.Status());
    // Days 30 comes first and the date after it; setting the date clears the day count, as the
    // setter test below also shows.
    EXPECT_EQ(0, rule.Expiration().Days());
    EXPECT_EQ("2026-01-01", rule.Expiration().CreatedBeforeDate());
    // In this Expiration the marker reads false despite the text TRUE.
    EXPECT_FALSE(rule.ExpiredObjectDeleteMarker());
    ASSERT_EQ(2u, rule.TransitionList().size());
    // " 10x" with a leading space and trailing letters still gives 10.
    EXPECT_EQ(10, rule.TransitionList()[0].Expiry().Days());
    EXPECT_EQ(StorageClassType::IA, rule.TransitionList()[0].StorageClass());
    EXPECT_EQ("d", rule.TransitionList()[1].Expiry().CreatedBeforeDate());
    // A transition with only a date gets Standard as its class.
    EXPECT_EQ(StorageClassType::Standard, rule.TransitionList()[1].StorageClass());
    // A leading plus sign is accepted: "+3" gives 3.
    EXPECT_EQ(3, rule.AbortMultipartUpload().Days());
    // Both direct Tag elements are kept, the empty one with an empty key; the Tag inside Filter is
    // not added.
    ASSERT_EQ(2u, rule.Tags().size());
    EXPECT_EQ("k", rule.Tags()[0].Key());
    EXPECT_EQ("", rule.Tags()[1].Key());
    // Negative noncurrent days are kept as -7, and the CreatedBeforeDate inside
    // NoncurrentVersionExpiration is not read.
    EXPECT_EQ(-7, rule.NoncurrentVersionExpiration().Days());
    EXPECT_TRUE(rule.NoncurrentVersionExpiration().CreatedBeforeDate().empty());
    ASSERT_EQ(1u, rule.NoncurrentVersionTransitionList().size());
    EXPECT_EQ(StorageClassType::ColdArchive, rule.NoncurrentVersionTransitionList()[0].StorageClass());

    const LifecycleRule& marker = result.LifecycleRules()[1];
    // "off" gives Disabled; the marker alone makes HasExpiry true, while an empty
    // NoncurrentVersionExpiration does not count.
    EXPECT_EQ(RuleStatus::Disabled, marker.Status());
    EXPECT_TRUE(marker.HasExpiry());
    EXPECT_FALSE(marker.HasNoncurrentExpiry());
    const LifecycleRule& bare = result.LifecycleRules()[2];
    // An empty Status gives Enabled, and the whole rule equals a default LifecycleRule.
    EXPECT_EQ(RuleStatus::Enabled, bare.Status());
    EXPECT_TRUE(bare == LifecycleRule());
    EXPECT_FALSE(bare.HasExpiry() || bare.HasTransitions() || bare.HasAbortUpload() || bare.HasNoncurrentExpiry() ||
                 bare.HasNoncurrentTransitions());
}

// A day count that is no 32-bit number makes the whole body unparsed; nothing throws.
TEST(LifecycleResultTest, UnreadableDayCountsLeaveTheResultUnparsed)
{
    // Each non-empty value fails a 32-bit read: no digits, a lone sign, 20 digits, one above the
    // 32-bit maximum and one below the minimum.
    for (const char* days : {"", "abc", " -", "99999999999999999999", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(days);
        for (const std::string element :
             {std::string("<Expiration><Days>") + days + "</Days></Expiration>",
              std::string("<Transition><Days>") + days + "</Days></Transition>",
              std::string("<NoncurrentVersionExpiration><NoncurrentDays>") + days +
                  "</NoncurrentDays></NoncurrentVersionExpiration>"}) {
            // The first rule is valid, so an empty rule list proves a bad day count drops the
            // whole body, not just its own rule.
            const GetBucketLifecycleResult result(
                "<LifecycleConfiguration><Rule><ID>a</ID></Rule><Rule>" + element + "</Rule></LifecycleConfiguration>");
            // An empty element has no text: it is skipped, not unreadable.
            EXPECT_EQ(*days == '\0', result.ParseDone());
            // A parsed body holds both rules; an unparsed one holds none, not even the valid first
            // rule.
            EXPECT_EQ(*days == '\0' ? 2u : 0u, result.LifecycleRules().size());
        }
    }
    // Exactly the 32-bit maximum is still accepted.
    const GetBucketLifecycleResult edge(std::string(
        "<LifecycleConfiguration><Rule><Expiration><Days>2147483647</Days></Expiration></Rule></LifecycleConfiguration>"));
    ASSERT_TRUE(edge.ParseDone());
    EXPECT_EQ(2147483647, edge.LifecycleRules()[0].Expiration().Days());
}

TEST(LifecycleRuleTest, EqualityLooksAtEveryField)
{
    LifecycleRule a;
    a.TransitionList().push_back(LifecycleTransition(LifecycleExpiry(1), StorageClassType::IA));
    a.TransitionList().push_back(LifecycleTransition(LifecycleExpiry(2), StorageClassType::IA));
    LifecycleRule b = a;
    EXPECT_TRUE(a == b);
    // Changing only the second transition's class makes the rules unequal, so equality compares
    // each list element.
    b.TransitionList()[1].SetStorageClass(StorageClassType::Archive);
    EXPECT_FALSE(a == b);
    LifecycleRule c = a;
    c.Tags().push_back(Tag("k", "v"));
    EXPECT_FALSE(a == c);
    LifecycleRule d = a;
    // A date without days changes equality but does not make HasNoncurrentExpiry true.
    d.NoncurrentVersionExpiration().SetCreatedBeforeDate("x");
    EXPECT_FALSE(a == d);
    EXPECT_FALSE(d.HasNoncurrentExpiry());

    // Setting a date clears the days to 0 and setting days clears the date, so the last setter
    // called decides.
    LifecycleExpiry expiry(5);
    expiry.SetCreatedBeforeDate("d");
    EXPECT_EQ(0, expiry.Days());
    expiry.SetDays(3);
    EXPECT_TRUE(expiry.CreatedBeforeDate().empty());
}

// Shared by the single-result and list tests, so a change here alters both.
const char kFullInventory[] = R"(<InventoryConfiguration>
  <Id>report1</Id><IsEnabled>true1</IsEnabled>
  <Filter><Prefix>f/</Prefix></Filter>
  <Destination><YSSBucketDestination>
    <Format>csv</Format><AccountId>a</AccountId><RoleArn>r</RoleArn><Bucket>QRN:YSS:::DestBucket</Bucket><Prefix>p</Prefix>
    <Encryption><SSE-KMS><KeyId>k</KeyId></SSE-KMS><SSE-YSS/></Encryption>
  </YSSBucketDestination></Destination>
  <Schedule><Frequency>WEEKLY</Frequency></Schedule>
  <IncludedObjectVersions>current</IncludedObjectVersions>
  <OptionalFields><Skipped>Size</Skipped><Field>Size</Field><Field>ETag</Field><Other>Size</Other><Field>bogus</Field></OptionalFields>
</InventoryConfiguration>)";

TEST(InventoryResultTest, ReadsEveryPartOfAConfiguration)
{
    const GetBucketInventoryConfigurationResult result(std::string{kFullInventory});
    ASSERT_TRUE(result.ParseDone());
    const InventoryConfiguration& c = result.Configuration();
    EXPECT_EQ("report1", c.Id());
    // "true1" reads as enabled; below, "True" reads as not enabled.
    EXPECT_TRUE(c.IsEnabled());
    EXPECT_EQ("f/", c.Filter().Prefix());
    const InventoryBucketDestination& d = c.Destination().BucketDestination();
    EXPECT_EQ(InventoryFormat::CSV, d.Format());
    EXPECT_EQ("a", d.AccountId());
    EXPECT_EQ("r", d.RoleArn());
    // Only the part after the colons is kept; a bare bucket name without the prefix reads as
    // empty, as plainBucket shows.
    EXPECT_EQ("DestBucket", d.Bucket());
    EXPECT_EQ("p", d.Prefix());
    EXPECT_TRUE(d.Encryption().HasKmsEncryption());
    EXPECT_EQ("k", d.Encryption().KmsEncryption().KeyId());
    // An empty SSE-YSS element is enough to report service encryption.
    EXPECT_TRUE(d.Encryption().HasServiceEncryption());
    // "WEEKLY" and "current" map to their enum values whatever their case.
    EXPECT_EQ(InventoryFrequency::Weekly, c.Schedule());
    EXPECT_EQ(InventoryIncludedObjectVersions::Current, c.IncludedObjectVersions());
    // Only Field children count, in order and with duplicates; Skipped and Other are ignored even
    // though they hold Size, and "bogus" becomes NotSet.
    EXPECT_EQ((InventoryOptionalFields{InventoryOptionalField::Size, InventoryOptionalField::ETag,
                                       InventoryOptionalField::Size, InventoryOptionalField::NotSet}),
              c.OptionalFields());

    const GetBucketInventoryConfigurationResult plain(std::string(
        "<InventoryConfiguration><IsEnabled>True</IsEnabled><Destination><Other/></Destination>"
        "<Filter/></InventoryConfiguration>"));
    EXPECT_FALSE(plain.Configuration().IsEnabled());
    // A Destination without the bucket destination child leaves the format NotSet and reports no
    // KMS encryption.
    EXPECT_EQ(InventoryFormat::NotSet, plain.Configuration().Destination().BucketDestination().Format());
    EXPECT_FALSE(plain.Configuration().Destination().BucketDestination().Encryption().HasKmsEncryption());
    const GetBucketInventoryConfigurationResult plainBucket(std::string(
        "<InventoryConfiguration><Destination><YSSBucketDestination><Bucket>dest</Bucket>"
        "<Encryption><SSE-KMS/></Encryption></YSSBucketDestination></Destination></InventoryConfiguration>"));
    const InventoryBucketDestination& e = plainBucket.Configuration().Destination().BucketDestination();
    EXPECT_TRUE(e.Bucket().empty());
    // An empty SSE-KMS still reports KMS encryption, with an empty key id.
    EXPECT_TRUE(e.Encryption().HasKmsEncryption());
    EXPECT_TRUE(e.Encryption().KmsEncryption().KeyId().empty());
}

TEST(InventoryResultTest, ListStartsEachConfigurationFresh)
{
    // The full configuration is placed before and after a bare one, so leftovers from the first
    // would show up in the second.
    const ListBucketInventoryConfigurationsResult list(
        std::string("<ListInventoryConfigurationsResult>") + (kFullInventory) +
        "<InventoryConfiguration><Id>second</Id></InventoryConfiguration>" + kFullInventory +
        "<IsTruncated>true</IsTruncated><NextContinuationToken>t</NextContinuationToken>"
        "</ListInventoryConfigurationsResult>");
    ASSERT_TRUE(list.ParseDone());
    ASSERT_EQ(3u, list.InventoryConfigurations().size());
    const InventoryConfiguration& second = list.InventoryConfigurations()[1];
    EXPECT_EQ("second", second.Id());
    // The bare entry keeps defaults instead of fields from the previous one, so each configuration
    // starts fresh.
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_TRUE(second.Filter().Prefix().empty());
    EXPECT_TRUE(second.OptionalFields().empty());
    EXPECT_EQ("report1", list.InventoryConfigurations()[2].Id());
    EXPECT_TRUE(list.IsTruncated());
    EXPECT_EQ("t", list.NextContinuationToken());

    const ListBucketInventoryConfigurationsResult empty(std::string(
        "<ListInventoryConfigurationsResult><IsTruncated>false</IsTruncated></ListInventoryConfigurationsResult>"));
    EXPECT_TRUE(empty.ParseDone());
    EXPECT_TRUE(empty.InventoryConfigurations().empty());
    EXPECT_FALSE(empty.IsTruncated());
    EXPECT_TRUE(empty.NextContinuationToken().empty());
    // A default-constructed list reports not truncated.
    EXPECT_FALSE(ListBucketInventoryConfigurationsResult().IsTruncated());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
