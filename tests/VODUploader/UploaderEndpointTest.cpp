/*
 * Checks how the uploader treats the Endpoint field of the upload address. Endpoints that do not
 * parse must fail validation before any request is sent. A URL inside the query must not be taken
 * for the host. Each case builds the address from the emulator's own URL through Prepare and reads
 * the result from StartAndWait.
 */
#include <string>

#include "tests/VODUploader/UploaderFixture.h"

namespace UploaderTest {

namespace {

using UploadEndpointTest = UploaderFixture;

// The emulator's address without its scheme: "127.0.0.1:port".
std::string HostAndPort(const std::string& url)
{
    return url.substr(url.find("://") + 3);
}

TEST_F(UploadEndpointTest, AnEndpointThatDoesNotParseFailsTheUploadBeforeAnyRequest)
{
    const std::string path = MakeFile("movie.mp4", 2 * kMiB);
    const std::string hostAndPort = HostAndPort(mEmulator.Url());
    // Each names the emulator closely enough that a lenient reading would reach it.
    for (const std::string& endpoint :
         {mEmulator.Url() + "abc", "://" + hostAndPort, "http://" + hostAndPort + ":1",
          "ht tp://" + hostAndPort}) {
        SCOPED_TRACE(endpoint);
        // The same uploader is prepared again on each pass. StartAndWait waits for an outcome
        // beyond the ones already recorded, so every endpoint gets its own result.
        Prepare(path, "video/movie.mp4", false, endpoint);
        const OutcomeEvent outcome = StartAndWait();
        EXPECT_EQ(outcome.outcome, Outcome::Failed);
        EXPECT_EQ(outcome.code, "ValidateError");
        EXPECT_EQ(outcome.message, "The endpoint is invalid.");
    }
    // Across all four endpoints, the emulator saw no request at all.
    EXPECT_TRUE(mEmulator.RequestLog().empty());
}

TEST_F(UploadEndpointTest, AUrlInTheEndpointsQueryIsNotTakenForItsHost)
{
    const std::string path = MakeFile("movie.mp4", 2 * kMiB);
    Prepare(path, "video/movie.mp4", false, HostAndPort(mEmulator.Url()) + "/?x=http://evil.invalid/");
    const OutcomeEvent outcome = StartAndWait();
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;
    ExpectStored("video/movie.mp4", path);
}

} // namespace

} // namespace UploaderTest
