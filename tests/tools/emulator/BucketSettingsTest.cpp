/*
 * Checks bucket subresource settings (cors, lifecycle, policy, inventory and others) on an
 * emulator from EmulatorFixture. Setting turns a subresource name into an empty-valued query
 * parameter and sends the request. The tests cover validation before storing, inventory id
 * matching, settings dying with their bucket, and refused deletes.
 */
#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

const char kCors[] = "<CORSConfiguration><CORSRule><AllowedOrigin>*</AllowedOrigin></CORSRule></CORSConfiguration>";

class BucketSettingsTest : public EmulatorFixture {
protected:
    // Params is taken by value, so adding the subresource never changes the caller's map. An empty
    // subresource addresses the bucket itself, which is how the bucket is deleted below.
    RawResponse Setting(const std::string &method, const std::string &subresource, const std::string &body = "",
                        const Fields &headers = Fields(), Params params = Params(),
                        const std::string &bucket = kBucket) const
    {
        RawRequest request;
        request.method = method;
        request.bucket = bucket;
        if (!subresource.empty()) params[subresource] = "";
        request.params = params;
        request.headers = headers;
        request.body = body;
        return client->Send(request);
    }
};

TEST_F(BucketSettingsTest, DocumentsAreCheckedBeforeTheyAreKept)
{
    struct Case {
        const char *name;
        const char *subresource;
        std::string body;
        Fields headers;
        const char *code;
    };
    // Each case fails a different check: the Content-MD5 does not match, the digest is not base64,
    // the XML is unclosed, the root element is wrong, or the body is empty.
    const Case cases[] = {
        {"DigestMismatch", "cors", kCors, {{"Content-MD5", RawClient::Base64Md5("other")}}, "InvalidDigest"},
        {"DigestNotBase64", "cors", kCors, {{"Content-MD5", "***"}}, "InvalidDigest"},
        {"NotXml", "cors", "<CORSConfiguration>", {}, "MalformedXML"},
        {"AnotherRoot", "cors", "<LifecycleConfiguration/>", {}, "MalformedXML"},
        {"Empty", "lifecycle", "", {}, "MalformedXML"},
        {"EmptyPolicy", "policy", "", {}, "MalformedXML"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RawResponse put = Setting("PUT", c.subresource, c.body, c.headers);
        EXPECT_EQ(put.status, 400);
        EXPECT_EQ(put.XmlElement("Code"), c.code);
    }
    // None of the refused documents was kept, so no CORS setting exists yet.
    EXPECT_EQ(Setting("GET", "cors").XmlElement("Code"), "NoSuchCORSConfiguration");
    EXPECT_EQ(Setting("GET", "lifecycle").status, 404);

    RawResponse good = Setting("PUT", "cors", kCors, {{"Content-MD5", RawClient::Base64Md5(kCors)}});
    EXPECT_EQ(good.status, 200);
    // The stored document comes back byte for byte.
    EXPECT_EQ(Setting("GET", "cors").body, kCors);
    // A non-empty policy is kept even though it is not valid JSON, so policies are not parsed.
    EXPECT_EQ(Setting("PUT", "policy", "{not json, still kept}").status, 200);
}

TEST_F(BucketSettingsTest, InventoryIdMustMatchItsDocument)
{
    const std::string body = "<InventoryConfiguration><Id>a</Id></InventoryConfiguration>";
    EXPECT_EQ(Setting("PUT", "inventory", body, {}, {{"inventoryId", "b"}}).XmlElement("Code"), "InvalidArgument");
    // A missing inventoryId parameter is refused the same way as a mismatched one.
    EXPECT_EQ(Setting("PUT", "inventory", body).XmlElement("Code"), "InvalidArgument");
    EXPECT_EQ(Setting("PUT", "inventory", body, {}, {{"inventoryId", "a"}}).status, 200);
    EXPECT_EQ(Setting("GET", "inventory", "", {}, {{"inventoryId", "a"}}).body, body);
    EXPECT_EQ(Setting("GET", "inventory", "", {}, {{"inventoryId", "b"}}).XmlElement("Code"), "NoSuchInventory");
}

TEST_F(BucketSettingsTest, SettingsGoWithTheirBucket)
{
    ASSERT_TRUE(emulator->CreateBucket("other"));
    ASSERT_EQ(Setting("PUT", "cors", kCors, {}, {}, "other").status, 200);
    ASSERT_EQ(Setting("DELETE", "", "", {}, {}, "other").status, 204);
    EXPECT_EQ(Setting("GET", "cors", "", {}, {}, "other").XmlElement("Code"), "NoSuchBucket");
    ASSERT_TRUE(emulator->CreateBucket("other"));
    // A bucket recreated under the same name starts without the old bucket's CORS setting.
    EXPECT_EQ(Setting("GET", "cors", "", {}, {}, "other").XmlElement("Code"), "NoSuchCORSConfiguration");
    EXPECT_EQ(Setting("PUT", "tagging", "<Tagging/>", {}, {}, "missing").XmlElement("Code"), "NoSuchBucket");
}

TEST_F(BucketSettingsTest, SettingsWithoutADeleteRefuseOne)
{
    for (const char *subresource : {"referer", "qos", "requestPayment", "versioning"}) {
        SCOPED_TRACE(subresource);
        // These subresources answer DELETE with 501 rather than removing anything.
        EXPECT_EQ(Setting("DELETE", subresource).status, 501);
    }
}

}  // namespace
}  // namespace YssEmulatorTest
