/*
 * Implements EmulatorFixture. Each test gets a fresh emulator with one credential and one bucket,
 * plus a RawClient signed with that credential. The file also holds the helpers the multipart
 * tests share: deterministic data, completion documents, and signed initiate, part, complete and
 * list-parts requests.
 */
#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {

void EmulatorFixture::SetUp() { StartEmulator(Options()); }

void EmulatorFixture::TearDown()
{
    // The guard lets TearDown run even if no emulator was ever made.
    if (emulator) emulator->Stop();
}

YssEmulator::EmulatorOptions EmulatorFixture::Options() const
{
    YssEmulator::EmulatorOptions options;
    // The credential uses the fixture's key id and secret, with an empty third field.
    options.credentials.push_back(YssEmulator::Credential{kKeyId, kSecret, ""});
    options.buckets.push_back(kBucket);
    options.threads = 8;
    return options;
}

void EmulatorFixture::StartEmulator(const YssEmulator::EmulatorOptions &options)
{
    // A test may call StartEmulator again, as FaultRuleTest does once per case. The old emulator
    // is stopped first, and then the reset destroys it.
    if (emulator) emulator->Stop();
    emulator.reset(new YssEmulator::Emulator(options));
    // ASSERT returns from this void method on failure, so the client is not recreated then.
    ASSERT_TRUE(emulator->Start()) << emulator->LastError();
    // The client is rebuilt from the new emulator's endpoint, so it never talks to one already
    // stopped.
    client.reset(new RawClient(emulator->Endpoint(), kKeyId, kSecret));
}

std::string EmulatorFixture::Pattern(size_t size, unsigned seed)
{
    std::string data(size, '\0');
    // Unsigned arithmetic wraps modulo 2^32, so the seed mixing and the linear congruential step
    // are well defined.
    uint32_t state = seed * 2654435761u + 1;
    for (char &c : data) {
        state = state * 1664525u + 1013904223u;
        // Each output byte is the top byte of the state, because the low bits of such a generator
        // cycle quickly. For seed 0 the state starts at 1 and steps to 1015568748, so the first
        // byte is 60.
        c = static_cast<char>(state >> 24);
    }
    return data;
}

std::string EmulatorFixture::CompleteBody(const std::vector<std::pair<int, std::string>> &parts)
{
    std::string body = "<CompleteMultipartUpload>\n";
    for (const auto &part : parts) {
        // ETags are pasted in verbatim, so callers add the surrounding quotes themselves, as
        // BodyCutShortChangesNothing does.
        body += "<Part>\n  <PartNumber>" + std::to_string(part.first) + "</PartNumber>\n  <ETag>" + part.second +
                "</ETag>\n</Part>";
    }
    return body + "</CompleteMultipartUpload>";
}

RawResponse EmulatorFixture::Initiate(const std::string &key) const
{
    RawRequest request;
    request.method = "POST";
    request.bucket = kBucket;
    request.key = key;
    request.params = {{"uploads", ""}};
    request.headers = {{"Content-Type", "application/octet-stream"}};
    return client->Send(request);
}

std::string EmulatorFixture::InitiateId(const std::string &key) const
{
    RawResponse response = Initiate(key);
    // EXPECT does not stop the test, so a failed initiate returns whatever UploadId the body
    // holds, often an empty string.
    EXPECT_EQ(response.status, 200) << response.body;
    return response.XmlElement("UploadId");
}

RawResponse EmulatorFixture::UploadPart(const std::string &key, const std::string &uploadId,
                                        const std::string &partNumber, const std::string &data) const
{
    RawRequest request;
    request.method = "PUT";
    request.bucket = kBucket;
    request.key = key;
    request.params = {{"partNumber", partNumber}, {"uploadId", uploadId}};
    request.body = data;
    return client->Send(request);
}

RawResponse EmulatorFixture::Complete(const std::string &key, const std::string &uploadId, const std::string &body,
                                      const Fields &headers) const
{
    RawRequest request;
    request.method = "POST";
    request.bucket = kBucket;
    request.key = key;
    request.params = {{"uploadId", uploadId}};
    request.headers = headers;
    // Content-Type is appended after the caller's headers.
    request.headers.emplace_back("Content-Type", "application/xml");
    request.body = body;
    return client->Send(request);
}

RawResponse EmulatorFixture::ListParts(const std::string &key, const std::string &uploadId, const Params &extra) const
{
    RawRequest request;
    request.bucket = kBucket;
    request.key = key;
    request.params = extra;
    // Set after copying extra, so this uploadId replaces any uploadId given in extra.
    request.params["uploadId"] = uploadId;
    return client->Send(request);
}

}  // namespace YssEmulatorTest
