#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace KuvTest {

// An HTTPS server on 127.0.0.1 whose certificate no authority signed: only a
// client that skips the verification would get a request through. It counts
// the requests that reach it and answers each with 200 and an empty JSON object.
class SelfSignedTlsServer
{
public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    // "https://127.0.0.1:<port>"
    std::string endpoint() const;
    int requests() const { return mRequests; }

private:
    struct KeyFree
    {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct CertFree
    {
        void operator()(X509* cert) const { X509_free(cert); }
    };

    std::unique_ptr<EVP_PKEY, KeyFree> mKey;
    std::unique_ptr<X509, CertFree> mCert;
    std::unique_ptr<httplib::SSLServer> mServer;
    std::atomic<int> mRequests{0};
    int mPort = -1;
    std::thread mThread;
};

} // namespace KuvTest
