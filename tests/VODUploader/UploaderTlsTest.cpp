#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "tests/VODUploader/UploaderFixture.h"

namespace UploaderTest {

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free
{
    void operator()(X509* cert) const { X509_free(cert); }
};

// A certificate that no authority signed: only a client that skips the
// verification would talk to its server.
std::unique_ptr<X509, X509Free> SelfSignedCertificate(EVP_PKEY* key)
{
    std::unique_ptr<X509, X509Free> cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509_sign(cert.get(), key, EVP_sha256());
    return cert;
}

using UploaderTlsTest = UploaderFixture;

TEST_F(UploaderTlsTest, RefusesAServerWhoseCertificateCannotBeVerified)
{
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    ASSERT_TRUE(key);
    auto cert = SelfSignedCertificate(key.get());
    httplib::SSLServer server(cert.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    std::atomic<int> requests{0};
    server.Put(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_header("ETag", "\"00000000000000000000000000000000\"");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // Bound and listening already: connections wait for the accept loop.
    std::thread serving([&] { server.listen_after_bind(); });

    const std::string endpoint = "https://127.0.0.1:" + std::to_string(port);
    Prepare(MakeFile("tls.mp4", 1000), "video/tls.mp4", false, endpoint);
    const OutcomeEvent outcome = StartAndWait();
    server.stop();
    serving.join();

    EXPECT_EQ(outcome.outcome, Outcome::Failed);
    EXPECT_EQ(outcome.code.rfind("ClientError:2000", 0), 0u) << outcome.code << " " << outcome.message;
    EXPECT_EQ(requests, 0);
}

} // namespace

} // namespace UploaderTest
