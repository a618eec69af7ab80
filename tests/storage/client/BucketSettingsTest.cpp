/*
 * Checks each bucket setting of the client against the emulator through a table of rows, then
 * covers bucket life, the figures the service computes, and the defaults of settings that have no
 * delete. Each SettingCase row holds lambdas that write a setting through a YssClient, read it
 * back and compare it, and, when the row has a remove lambda, delete the setting and read once
 * more. SetGetDeleteRoundTrip runs these steps in that order, with one fresh emulator for each
 * row. CodeOf turns every outcome into a string, so success compares as "" and failure compares as
 * the service's error code. Builders such as OddCorsRule and OddLifecycleRules are called both to
 * write and to build the expected value, so both sides come from the same code.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EmulatorClientFixture.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Values with every character XML escapes, to see them come back unchanged.
const std::string kOdd = "a&b <c> \"d\" 'e'";

// Reduces an outcome to its error code, or to "" on success, so a row can check success and
// failure with one EXPECT_EQ. For example, a delete that succeeds yields "" and a read of a
// removed website yields "NoSuchWebsiteConfiguration". Any outcome type with isSuccess() and
// error().Code() fits.
template <typename O>
std::string CodeOf(const O& outcome)
{
    return outcome.isSuccess() ? std::string() : outcome.error().Code();
}

// One bucket setting: write it, read it back equal, delete it (when it can be),
// and what reading it answers then ("" for a default document).
struct SettingCase
{
    // Suffix of the test instance name, set by the name generator at INSTANTIATE_TEST_SUITE_P.
    // gtest requires it to be unique and made only of letters, digits or underscores.
    const char* name;
    // Writes the setting and returns its CodeOf; the round trip asserts that this is empty before
    // reading back.
    std::function<std::string(const YssClient&)> set;
    // Reads the setting back and checks it field by field. An ASSERT inside it returns only from
    // this lambda, not from the test.
    std::function<void(const YssClient&)> expectSet;
    // Deletes the setting. It is null for settings that have no delete, which ends the round trip
    // after expectSet, and then getCode and absentCode go unused.
    std::function<std::string(const YssClient&)> remove;
    // Reads the setting after the delete and returns its code, for comparison with absentCode.
    std::function<std::string(const YssClient&)> getCode;
    // Code that getCode must return after the delete: a service error code, or "" when the read
    // succeeds with a default document, as in the Logging row.
    std::string absentCode;
};

// Builds a CORS rule whose origin and header carry XML-special characters and whose method is
// padded with spaces, so a round trip shows whether they come back unchanged. The Cors row calls
// it both to write and to build the expected rule.
CorsRule OddCorsRule()
{
    CorsRule rule;
    rule.AddAllowedOrigin("http://x.com/?a=1&b=<2>");
    rule.AddAllowedOrigin("*");
    rule.AddAllowedMethod("GET");
    rule.AddAllowedMethod(" PUT ");
    rule.AddAllowedHeader(kOdd);
    rule.AddExposeHeader("x-yss-meta-a");
    rule.SetMaxAgeSeconds(600);
    return rule;
}

// Builds two rules that together fill many lifecycle fields. The first uses day counts, two
// transitions, a tag, and an escaped ID and prefix. The second is disabled and uses dates instead
// of days, plus the noncurrent-version fields. The Lifecycle row compares the read-back list with
// == against a fresh call, so a field the client drops or reorders fails the test.
LifecycleRuleList OddLifecycleRules()
{
    LifecycleRule first;
    first.SetID(kOdd);
    first.SetPrefix("logs/<a>&");
    first.Expiration().SetDays(30);
    first.TransitionList().push_back(LifecycleTransition(LifecycleExpiry(10), StorageClassType::IA));
    first.TransitionList().push_back(LifecycleTransition(LifecycleExpiry(20), StorageClassType::Archive));
    first.AbortMultipartUpload().SetDays(3);
    first.Tags().push_back(Tag("k&", "<v>"));
    LifecycleRule second;
    second.SetID("second");
    second.SetPrefix("tmp/");
    second.SetStatus(RuleStatus::Disabled);
    second.Expiration().SetCreatedBeforeDate("2026-01-01T00:00:00.000Z");
    second.AbortMultipartUpload().SetCreatedBeforeDate("2025-01-01T00:00:00.000Z");
    second.NoncurrentVersionExpiration().SetDays(7);
    second.NoncurrentVersionTransitionList().push_back(
        LifecycleTransition(LifecycleExpiry(5), StorageClassType::ColdArchive));
    return {first, second};
}

// Builds an inventory configuration with the given id and a CSV bucket destination under KMS
// encryption, with special characters in the account, role, prefix, filter and key id. The id is
// also the key that get and delete look it up by.
InventoryConfiguration OddInventory(const std::string& id)
{
    InventoryBucketDestination bucket;
    bucket.SetFormat(InventoryFormat::CSV);
    bucket.SetAccountId("acct&1");
    bucket.SetRoleArn("qrn:role/<r>");
    bucket.SetBucket("bucket");
    bucket.SetPrefix(kOdd);
    bucket.SetEncryption(InventoryEncryption(InventoryKmsEncryption("key'1")));
    InventoryConfiguration configuration;
    configuration.SetId(id);
    configuration.SetIsEnabled(true);
    configuration.SetFilter(InventoryFilter("photos/&"));
    configuration.SetDestination(InventoryDestination(bucket));
    configuration.SetSchedule(InventoryFrequency::Weekly);
    configuration.SetIncludedObjectVersions(InventoryIncludedObjectVersions::Current);
    configuration.SetOptionalFields({InventoryOptionalField::Size, InventoryOptionalField::ETag});
    return configuration;
}

// Compares two inventory configurations field by field, following the destination down to both
// encryption flags and the KMS key id. OddInventory does not set the service-encryption flag, so
// both sides must read back without it.
void ExpectSameInventory(const InventoryConfiguration& expected, const InventoryConfiguration& actual)
{
    EXPECT_EQ(expected.Id(), actual.Id());
    EXPECT_EQ(expected.IsEnabled(), actual.IsEnabled());
    EXPECT_EQ(expected.Filter().Prefix(), actual.Filter().Prefix());
    const InventoryBucketDestination& a = expected.Destination().BucketDestination();
    const InventoryBucketDestination& b = actual.Destination().BucketDestination();
    EXPECT_EQ(a.Format(), b.Format());
    EXPECT_EQ(a.AccountId(), b.AccountId());
    EXPECT_EQ(a.RoleArn(), b.RoleArn());
    EXPECT_EQ(a.Bucket(), b.Bucket());
    EXPECT_EQ(a.Prefix(), b.Prefix());
    EXPECT_EQ(a.Encryption().HasKmsEncryption(), b.Encryption().HasKmsEncryption());
    EXPECT_EQ(a.Encryption().KmsEncryption().KeyId(), b.Encryption().KmsEncryption().KeyId());
    EXPECT_EQ(a.Encryption().HasServiceEncryption(), b.Encryption().HasServiceEncryption());
    EXPECT_EQ(expected.Schedule(), actual.Schedule());
    EXPECT_EQ(expected.IncludedObjectVersions(), actual.IncludedObjectVersions());
    EXPECT_EQ(expected.OptionalFields(), actual.OptionalFields());
}

// Sets three of the limits and leaves the rest as a fresh QosConfiguration holds them. The QosInfo
// row compares the whole object with == against what the service returns.
QosConfiguration SomeLimits()
{
    QosConfiguration qos;
    qos.SetTotalUploadBandwidth(100);
    qos.SetExtranetDownloadBandwidth(7);
    qos.SetTotalQps(1000);
    return qos;
}

// Same name as the fixture's kBucket, which SetUp creates; every row works on it.
constexpr const char* kB = "bucket";

// One row per setting. Rows with a null remove (Referer, StorageCapacity, Payment, Versioning)
// stop after the read-back. Their untouched defaults are checked in
// SettingsWithoutADeleteAnswerTheirDefaults.
const SettingCase kSettingCases[] = {
    {"Logging", [](const YssClient& c) { return CodeOf(c.SetBucketLogging(kB, kB, "log-")); },
     [](const YssClient& c) {
         const auto got = c.GetBucketLogging(kB);
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_EQ(kB, got.result().TargetBucket());
         EXPECT_EQ("log-", got.result().TargetPrefix());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketLogging(kB)); },
     [](const YssClient& c) {
         const auto got = c.GetBucketLogging(kB);
         // This check accepts either a failed read or an empty target. The row's absentCode ""
         // then requires the read to succeed, so only an empty logging document passes the whole
         // round trip.
         EXPECT_TRUE(!got.isSuccess() || got.result().TargetBucket().empty());
         return CodeOf(got);
     },
     ""},
    {"Website", [](const YssClient& c) { return CodeOf(c.SetBucketWebsite(kB, "in&dex.html", "<err>.html")); },
     [](const YssClient& c) {
         const auto got = c.GetBucketWebsite(kB);
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_EQ("in&dex.html", got.result().IndexDocument());
         EXPECT_EQ("<err>.html", got.result().ErrorDocument());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketWebsite(kB)); },
     [](const YssClient& c) { return CodeOf(c.GetBucketWebsite(kB)); }, "NoSuchWebsiteConfiguration"},
    {"Referer", [](const YssClient& c) { return CodeOf(c.SetBucketReferer(kB, {kOdd, "http://*.x.com"}, false)); },
     [](const YssClient& c) {
         const auto got = c.GetBucketReferer(kB);
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         // The list must come back in the order it was written, with kOdd unescaped.
         // AllowEmptyReferer is written false, unlike the default true that the defaults test
         // reads.
         EXPECT_EQ((std::vector<std::string>{kOdd, "http://*.x.com"}), got.result().RefererList());
         EXPECT_FALSE(got.result().AllowEmptyReferer());
     },
     nullptr, nullptr, ""},
    {"Cors", [](const YssClient& c) { return CodeOf(c.SetBucketCors(kB, {OddCorsRule(), OddCorsRule()})); },
     [](const YssClient& c) {
         const auto got = c.GetBucketCors(kB);
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         // Two identical rules are written, so this count shows that neither was merged or
         // dropped. Only the second rule is compared in detail, and 600 is the MaxAgeSeconds that
         // OddCorsRule sets.
         ASSERT_EQ(2u, got.result().CORSRules().size());
         const CorsRule expected = OddCorsRule();
         const CorsRule& rule = got.result().CORSRules()[1];
         EXPECT_EQ(expected.AllowedOrigins(), rule.AllowedOrigins());
         EXPECT_EQ(expected.AllowedMethods(), rule.AllowedMethods());
         EXPECT_EQ(expected.AllowedHeaders(), rule.AllowedHeaders());
         EXPECT_EQ(expected.ExposeHeaders(), rule.ExposeHeaders());
         EXPECT_EQ(600, rule.MaxAgeSeconds());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketCors(kB)); },
     [](const YssClient& c) { return CodeOf(c.GetBucketCors(kB)); }, "NoSuchCORSConfiguration"},
    {"StorageCapacity", [](const YssClient& c) { return CodeOf(c.SetBucketStorageCapacity(kB, 1024)); },
     [](const YssClient& c) {
         const auto got = c.GetBucketStorageCapacity(kB);
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         // 1024 differs from the -1 that an untouched bucket reports in the defaults test, so this
         // shows that the write took effect.
         EXPECT_EQ(1024, got.result().StorageCapacity());
     },
     nullptr, nullptr, ""},
    {"Lifecycle",
     [](const YssClient& c) {
         SetBucketLifecycleRequest request(kB);
         request.SetLifecycleRules(OddLifecycleRules());
         return CodeOf(c.SetBucketLifecycle(request));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketLifecycle(kB);
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         // == over the whole list, so the order of both rules and of each nested transition list
         // must match.
         EXPECT_TRUE(OddLifecycleRules() == got.result().LifecycleRules());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketLifecycle(kB)); },
     [](const YssClient& c) { return CodeOf(c.GetBucketLifecycle(kB)); }, "NoSuchLifecycle"},
    {"Policy",
     [](const YssClient& c) {
         // The policy text is compared byte for byte on read, newlines and indentation included,
         // and it holds XML-special characters.
         return CodeOf(c.SetBucketPolicy(SetBucketPolicyRequest(kB, "{\n  \"Statement\": [\"<&>\"]\n}\n")));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketPolicy(GetBucketPolicyRequest(kB));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_EQ("{\n  \"Statement\": [\"<&>\"]\n}\n", got.result().Policy());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketPolicy(DeleteBucketPolicyRequest(kB))); },
     [](const YssClient& c) { return CodeOf(c.GetBucketPolicy(GetBucketPolicyRequest(kB))); },
     "NoSuchBucketPolicy"},
    {"Payment",
     [](const YssClient& c) {
         // Requester differs from the BucketOwner default that the defaults test reads.
         return CodeOf(c.SetBucketPayment(SetBucketPaymentRequest(kB, PayerType::Requester)));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketPayment(GetBucketPaymentRequest(kB));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_EQ(PayerType::Requester, got.result().Payer());
     },
     nullptr, nullptr, ""},
    {"Encryption",
     [](const YssClient& c) {
         // KMS with kOdd as the key id, so the key id also passes through XML escaping.
         SetBucketEncryptionRequest request(kB, SseAlgorithm::KMS);
         request.SetKMSMasterKeyID(kOdd);
         return CodeOf(c.SetBucketEncryption(request));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketEncryption(GetBucketEncryptionRequest(kB));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_EQ(SseAlgorithm::KMS, got.result().SSEAlgorithm());
         EXPECT_EQ(kOdd, got.result().KMSMasterKeyID());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketEncryption(DeleteBucketEncryptionRequest(kB))); },
     [](const YssClient& c) { return CodeOf(c.GetBucketEncryption(GetBucketEncryptionRequest(kB))); },
     "NoSuchServerSideEncryptionRule"},
    {"Tagging",
     [](const YssClient& c) {
         // Writes two tags: kOdd as both key and value, and "k" with an empty value. Only the key
         // of the second tag is checked below.
         return CodeOf(c.SetBucketTagging(SetBucketTaggingRequest(kB, {Tag(kOdd, kOdd), Tag("k", "")})));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketTagging(GetBucketTaggingRequest(kB));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         ASSERT_EQ(2u, got.result().Tags().size());
         EXPECT_EQ(kOdd, got.result().Tags()[0].Key());
         EXPECT_EQ(kOdd, got.result().Tags()[0].Value());
         EXPECT_EQ("k", got.result().Tags()[1].Key());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketTagging(DeleteBucketTaggingRequest(kB))); },
     [](const YssClient& c) { return CodeOf(c.GetBucketTagging(GetBucketTaggingRequest(kB))); }, "NoSuchTagSet"},
    {"QosInfo", [](const YssClient& c) { return CodeOf(c.SetBucketQosInfo(SetBucketQosInfoRequest(kB, SomeLimits()))); },
     [](const YssClient& c) {
         const auto got = c.GetBucketQosInfo(GetBucketQosInfoRequest(kB));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_TRUE(SomeLimits() == got.result().QosInfo());
     },
     [](const YssClient& c) { return CodeOf(c.DeleteBucketQosInfo(DeleteBucketQosInfoRequest(kB))); },
     [](const YssClient& c) { return CodeOf(c.GetBucketQosInfo(GetBucketQosInfoRequest(kB))); },
     "NoSuchQosConfiguration"},
    {"Versioning",
     [](const YssClient& c) {
         // Suspended differs from the NotSet that an untouched bucket reports.
         return CodeOf(c.SetBucketVersioning(SetBucketVersioningRequest(kB, VersioningStatus::Suspended)));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketVersioning(GetBucketVersioningRequest(kB));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         EXPECT_EQ(VersioningStatus::Suspended, got.result().Status());
     },
     nullptr, nullptr, ""},
    {"Inventory",
     [](const YssClient& c) {
         // The id "inv &<1>" names the configuration for set, get and delete, so all three lambdas
         // and the expected value must use the same string.
         return CodeOf(c.SetBucketInventoryConfiguration(
             SetBucketInventoryConfigurationRequest(kB, OddInventory("inv &<1>"))));
     },
     [](const YssClient& c) {
         const auto got = c.GetBucketInventoryConfiguration(GetBucketInventoryConfigurationRequest(kB, "inv &<1>"));
         ASSERT_TRUE(got.isSuccess()) << got.error().Code();
         ExpectSameInventory(OddInventory("inv &<1>"), got.result().Configuration());
     },
     [](const YssClient& c) {
         return CodeOf(c.DeleteBucketInventoryConfiguration(DeleteBucketInventoryConfigurationRequest(kB, "inv &<1>")));
     },
     [](const YssClient& c) {
         return CodeOf(c.GetBucketInventoryConfiguration(GetBucketInventoryConfigurationRequest(kB, "inv &<1>")));
     },
     "NoSuchInventory"},
};

// Parameterized on SettingCase. Each row gets its own fixture, so one row's settings cannot be
// seen by another.
class BucketSettingsTest : public EmulatorClientFixture, public ::testing::WithParamInterface<SettingCase>
{
};

// Runs one row: the write must succeed, then expectSet reads it back. Rows without remove end
// there; the others must delete successfully, and then the read must answer absentCode.
TEST_P(BucketSettingsTest, SetGetDeleteRoundTrip)
{
    const SettingCase& c = GetParam();
    const auto client = NewFacade();
    // ASSERT stops the row when the write fails, so the read-back checks do not pile up failures
    // over a setting that was never stored.
    ASSERT_EQ("", c.set(*client));
    // Failures inside expectSet are recorded but do not stop this test, since its ASSERTs return
    // only from the lambda.
    c.expectSet(*client);
    if (!c.remove) {
        return;
    }
    EXPECT_EQ("", c.remove(*client));
    EXPECT_EQ(c.absentCode, c.getCode(*client));
}

// Names each instance Settings/BucketSettingsTest.SetGetDeleteRoundTrip/<name>, for example
// .../Cors.
INSTANTIATE_TEST_SUITE_P(Settings, BucketSettingsTest, ::testing::ValuesIn(kSettingCases),
                         [](const ::testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

// Takes a new bucket through creation, an ACL change, statistics computed from what it holds, and
// info. It then checks the errors for a non-empty or unknown bucket and reads the user-level QoS.
TEST_F(EmulatorClientFixture, BucketLifeAndWhatTheServiceComputes)
{
    const auto client = NewFacade();
    // BucketExists answers false for a name that was never created and for "Not_Valid".
    EXPECT_TRUE(client->BucketExists(kBucket));
    EXPECT_FALSE(client->BucketExists("new-bucket"));
    EXPECT_FALSE(client->BucketExists("Not_Valid"));
    // A refused read counts as absent too.
    EXPECT_FALSE(YssClient(emulator->Url(), "ak-long", "wrong-secret", options).BucketExists(kBucket));

    ASSERT_TRUE(client->CreateBucket("new-bucket", StorageClassType::IA, AclType::PublicRead).isSuccess());
    EXPECT_TRUE(client->BucketExists("new-bucket"));
    // A second create of the same name fails with BucketAlreadyExists, even with a different
    // storage class.
    EXPECT_EQ("BucketAlreadyExists", CodeOf(client->CreateBucket("new-bucket", StorageClassType::Standard)));
    const auto acl = client->GetBucketAcl("new-bucket");
    ASSERT_TRUE(acl.isSuccess());
    EXPECT_EQ(AclType::PublicRead, acl.result().Acl());
    // The owner id is the access key id of the client that created the bucket.
    EXPECT_EQ("ak-long", acl.result().Owner().Id());
    ASSERT_TRUE(client->SetBucketAcl("new-bucket", AclType::Private).isSuccess());
    EXPECT_EQ(AclType::Private, client->GetBucketAcl("new-bucket").result().Acl());

    ASSERT_TRUE(emulator->PutObject("new-bucket", "a", "12345"));
    ASSERT_TRUE(emulator->PutObject("new-bucket", "b", "123"));
    // Objects of 5 and 3 bytes are stored straight in the emulator, plus one unfinished multipart
    // upload. The stat must then report Storage 5 + 3 = 8, ObjectCount 2 and MultipartUploadCount
    // 1, so the upload counts neither as an object nor as stored bytes.
    ASSERT_TRUE(client->InitiateMultipartUpload(InitiateMultipartUploadRequest("new-bucket", "c")).isSuccess());
    const auto stat = client->GetBucketStat("new-bucket");
    ASSERT_TRUE(stat.isSuccess()) << stat.error().Code();
    EXPECT_EQ(8, stat.result().Storage());
    EXPECT_EQ(2, stat.result().ObjectCount());
    EXPECT_EQ(1, stat.result().MultipartUploadCount());
    EXPECT_EQ("local", client->GetBucketLocation("new-bucket").result().Location());
    // Versioning is enabled before GetBucketInfo so that info shows a status other than the
    // default, while the ACL stays Private from above.
    ASSERT_TRUE(client->SetBucketVersioning(SetBucketVersioningRequest("new-bucket", VersioningStatus::Enabled))
                    .isSuccess());
    const auto info = client->GetBucketInfo("new-bucket");
    ASSERT_TRUE(info.isSuccess()) << info.error().Code();
    EXPECT_EQ("new-bucket", info.result().Name());
    EXPECT_EQ("local", info.result().Location());
    EXPECT_EQ(AclType::Private, info.result().Acl());
    EXPECT_EQ(VersioningStatus::Enabled, info.result().Versioning());
    EXPECT_FALSE(info.result().CreationDate().empty());

    // Delete refuses while objects remain. Both a read and a write on an unknown bucket answer
    // NoSuchBucket.
    EXPECT_EQ("BucketNotEmpty", CodeOf(client->DeleteBucket("new-bucket")));
    EXPECT_EQ("NoSuchBucket", CodeOf(client->GetBucketCors("no-such-bucket")));
    EXPECT_EQ("NoSuchBucket", CodeOf(client->SetBucketStorageCapacity("no-such-bucket", 5)));

    const auto user = client->GetUserQosInfo(GetUserQosInfoRequest());
    ASSERT_TRUE(user.isSuccess()) << user.error().Code();
    EXPECT_EQ("local", user.result().Region());
    // A fresh emulator's user-level QoS reports TotalQps -1, the same value as the
    // storage-capacity default read below.
    EXPECT_EQ(-1, user.result().QosInfo().TotalQps());
}

// Reads, on the untouched fixture bucket, the four settings whose rows have no remove. Each
// default here differs from what its row writes, so those round trips show that the write took
// effect.
TEST_F(EmulatorClientFixture, SettingsWithoutADeleteAnswerTheirDefaults)
{
    const auto client = NewFacade();
    const auto referer = client->GetBucketReferer(kBucket);
    ASSERT_TRUE(referer.isSuccess());
    EXPECT_TRUE(referer.result().AllowEmptyReferer());
    EXPECT_TRUE(referer.result().RefererList().empty());
    EXPECT_EQ(-1, client->GetBucketStorageCapacity(kBucket).result().StorageCapacity());
    EXPECT_EQ(PayerType::BucketOwner, client->GetBucketPayment(GetBucketPaymentRequest(kBucket)).result().Payer());
    const auto versioning = client->GetBucketVersioning(GetBucketVersioningRequest(kBucket));
    ASSERT_TRUE(versioning.isSuccess());
    EXPECT_EQ(VersioningStatus::NotSet, versioning.result().Status());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
