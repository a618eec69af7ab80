/*
 * Checks emulator pieces against references, then a few object-side requests. The references cover
 * the CRC-32 routine against zlib and the framing of select output. The requests are a GET with
 * plain signed-URL parameters, multi-delete validation, and a select answer split at a configured
 * frame size. The frame tests count each frame as a 12-byte prefix, an 8-byte field ahead of the
 * data, the data, and a 4-byte CRC.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "tests/tools/emulator/EmulatorFixture.h"
#include "tools/emulator/Crc32.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/SelectFrameWriter.h"

namespace YssEmulatorTest {
namespace {

TEST(EmulatorCrc32Test, AgreesWithZlib)
{
    const std::string data = "The quick brown fox jumps over the lazy dog, 0123456789 times.";
    // Lengths 0, 1, 9 and the whole string are tried, each from a zero start value.
    for (size_t length : {size_t{0}, size_t{1}, size_t{9}, data.size()}) {
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(length)),
                  YssEmulator::Crc32Update(0, data.data(), length));
    }
    // 0xCBF43926 is the standard CRC-32 check value of "123456789".
    EXPECT_EQ(0xCBF43926u, YssEmulator::Crc32Update(0, "123456789", 9));
}

TEST(SelectFrameWriterTest, FramesCarryTheirLengthAndThePayloadsCrc)
{
    const std::string frame = YssEmulator::SelectFrameWriter::DataFrame(5, "rows\n", true);
    // A 12-byte prefix, 8 bytes plus the 5 data bytes of payload, and a 4-byte CRC make 29 bytes.
    ASSERT_EQ(12u + 8 + 5 + 4, frame.size());
    EXPECT_EQ(std::string("\x01\x80\x00\x01\x00\x00\x00\x0d", 8), frame.substr(0, 8));
    // The CRC covers only the 13 payload bytes after the prefix.
    const std::string payload = frame.substr(12, 13);
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef *>(payload.data()), 13);
    // The stored CRC is read big-endian from bytes 25 to 28.
    EXPECT_EQ(crc, (static_cast<uint32_t>(static_cast<unsigned char>(frame[25])) << 24) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(frame[26])) << 16) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(frame[27])) << 8) |
                       static_cast<unsigned char>(frame[28]));
    const std::string unchecked = YssEmulator::SelectFrameWriter::DataFrame(5, "rows\n", false);
    // With checking off, the CRC slot is four zero bytes.
    EXPECT_EQ(std::string(4, '\0'), unchecked.substr(unchecked.size() - 4));
}

using ObjectSideEmulatorTest = EmulatorFixture;

TEST_F(ObjectSideEmulatorTest, PlainParametersOfASignedUrlSelectNoOperation)
{
    ASSERT_TRUE(emulator->PutObject(kBucket, "file.txt", "content"));
    // None of these query parameters may turn the GET into another operation. The traffic limit
    // gets a number and the others get "requester".
    for (const char *name : {"x-yss-traffic-limit", "x-yss-request-payer", "callback"}) {
        RawRequest request;
        request.bucket = kBucket;
        request.key = "file.txt";
        request.params[name] = name == std::string("x-yss-traffic-limit") ? "819200" : "requester";
        const RawResponse response = client->Send(request);
        EXPECT_EQ(200, response.status) << name << ": " << response.body;
        EXPECT_EQ("content", response.body);
    }
}

TEST_F(ObjectSideEmulatorTest, MultiDeleteChecksItsDigestAndItsDocument)
{
    RawRequest request;
    request.method = "POST";
    request.bucket = kBucket;
    request.params["delete"] = "";
    request.body = "<Delete><Quiet>false</Quiet></Delete>";
    // A Delete document with no Object entry is MalformedXML.
    EXPECT_EQ("MalformedXML", client->Send(request).XmlElement("Code"));
    request.body = "<Delete><Object><Key>a</Key></Object></Delete>";
    // With a well-formed document, the test expects this Content-MD5 to be refused as
    // InvalidDigest.
    request.headers = {{"Content-MD5", "AAAAAAAAAAAAAAAAAAAAAA=="}};
    EXPECT_EQ("InvalidDigest", client->Send(request).XmlElement("Code"));
}

TEST_F(ObjectSideEmulatorTest, SelectAnswersFramesOfTheConfiguredSize)
{
    ASSERT_TRUE(emulator->PutObject(kBucket, "d.csv", "a,b\nc,d\n"));
    // Each data frame may carry at most 3 result bytes.
    emulator->SetSelectFrameSize(3);
    RawRequest request;
    request.method = "POST";
    request.bucket = kBucket;
    request.key = "d.csv";
    request.params["x-yss-process"] = "csv/select";
    // The select expression travels Base64-encoded inside the XML.
    request.body = "<SelectRequest><Expression>" + YssEmulator::Base64Encode("select * from x") +
                   "</Expression><InputSerialization><CSV/></InputSerialization>"
                   "<OutputSerialization><CSV/></OutputSerialization></SelectRequest>";
    const RawResponse response = client->Send(request);
    ASSERT_EQ(206, response.status) << response.body;
    // Three data frames of 3, 3 and 2 result bytes, then the end frame (8 + 4 bytes of its own).
    EXPECT_EQ(3 * (12 + 8 + 4) + 8 + (12 + 8 + 12 + 4), static_cast<int>(response.body.size()));
}

}  // namespace
}  // namespace YssEmulatorTest
