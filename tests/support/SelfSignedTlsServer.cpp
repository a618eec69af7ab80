#include "tests/support/SelfSignedTlsServer.h"

#include <stdexcept>

namespace KuvTest {

SelfSignedTlsServer::SelfSignedTlsServer()
    : mKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")), mCert(X509_new())
{
    if (!mKey || !mCert)
        throw std::runtime_error("cannot make a test key");
    // Version value 2 means X.509 v3. The certificate is valid from now for 3600 seconds.
    X509_set_version(mCert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(mCert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(mCert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(mCert.get()), 3600);
    X509_set_pubkey(mCert.get(), mKey.get());
    X509_NAME* name = X509_get_subject_name(mCert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the subject itself, and the key signs its own certificate, which is what makes
    // it self-signed.
    X509_set_issuer_name(mCert.get(), name);
    X509_sign(mCert.get(), mKey.get(), EVP_sha256());

    mServer = std::make_unique<httplib::SSLServer>(mCert.get(), mKey.get());
    if (!mServer->is_valid())
        throw std::runtime_error("cannot set up the test TLS server");
    // The handler runs on the server's worker threads, which is why the counter is atomic.
    const auto count = [this](const httplib::Request&, httplib::Response& response) {
        ++mRequests;
        response.set_content("{}", "application/json");
    };
    mServer->Get(".*", count);
    mServer->Put(".*", count);
    mServer->Post(".*", count);
    mPort = mServer->bind_to_any_port("127.0.0.1");
    if (mPort <= 0)
        throw std::runtime_error("cannot bind the test TLS server");
    // Bound and listening already: connections wait for the accept loop.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer()
{
    mServer->stop();
    mThread.join();
}

std::string SelfSignedTlsServer::endpoint() const
{
    return "https://127.0.0.1:" + std::to_string(mPort);
}

} // namespace KuvTest
