/*
 * Checks that an upload to an endpoint with a self-signed certificate fails with a code starting
 * ClientError:2000, and that the server records no request.
 */
#include <string>

#include "tests/VODUploader/UploaderFixture.h"
#include "tests/support/SelfSignedTlsServer.h"

namespace UploaderTest {

namespace {

using UploaderTlsTest = UploaderFixture;

TEST_F(UploaderTlsTest, RefusesAServerWhoseCertificateCannotBeVerified)
{
    KuvTest::SelfSignedTlsServer server;
    Prepare(MakeFile("tls.mp4", 1000), "video/tls.mp4", false, server.endpoint());
    const OutcomeEvent outcome = StartAndWait();

    EXPECT_EQ(outcome.outcome, Outcome::Failed);
    EXPECT_EQ(outcome.code.rfind("ClientError:2000", 0), 0u) << outcome.code << " " << outcome.message;
    EXPECT_EQ(server.requests(), 0);
}

} // namespace

} // namespace UploaderTest
