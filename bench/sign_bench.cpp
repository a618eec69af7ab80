/*
 * Measures the cost of signing one request. Each iteration builds a canonical string from a fixed
 * method, path, date, header set and parameter set, then signs it with HMAC-SHA1 under the secret.
 * The signer and every input are built once, outside the loop, so only building the string and
 * signing it are timed.
 */
#include <benchmark/benchmark.h>

#include "storage/foundation/CanonicalStringBuilder.h"
#include "storage/foundation/HmacSha1Signer.h"

using namespace QuendalCloud::YSS;

// Signing one part upload of a temporary credential: canonical string plus
// HMAC-SHA1, as the storage client does for every attempt.
static void BM_SignPartUpload(benchmark::State& state)
{
    // The security token header is 600 characters long, so the canonical string is as large as one
    // a temporary credential would produce.
    const HeaderMap headers = {
        {"Content-Length", "8388608"},
        {"Content-MD5", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"Content-Type", "application/octet-stream"},
        {"Date", "Wed, 21 Oct 2015 07:28:00 GMT"},
        {"User-Agent", "dorvex-sdk-cpp/1.8.2 (Windows)"},
        {"x-yss-meta-client", "vod"},
        {"x-yss-security-token", std::string(600, 't')},
    };
    const ParameterMap parameters = {{"partNumber", "17"}, {"uploadId", "0004B9895DBBB6EC98E36"}};
    const HmacSha1Signer signer;
    const std::string secret = "AccessKeySecretExample";
    for (auto _ : state) {
        CanonicalStringBuilder builder(signer.version());
        builder.build("PUT", "/bucket/sv/2bd2d6b0-18c7e1e8a0d/2bd2d6b0-18c7e1e8a0d.mp4",
                      "Wed, 21 Oct 2015 07:28:00 GMT", headers, parameters);
        // DoNotOptimize keeps the signature in use, so the compiler cannot drop the signing call
        // as dead code.
        benchmark::DoNotOptimize(signer.generate(builder.canonicalString(), secret));
    }
}
BENCHMARK(BM_SignPartUpload);

BENCHMARK_MAIN();
