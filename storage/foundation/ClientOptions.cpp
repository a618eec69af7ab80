/*
 * Gives every `ClientOptions` its defaults, including a user agent of the form "name/version
 * (platform)". It also gives each a retry strategy of its own, which copies of that options object
 * then share.
 */
#include "storage/foundation/ClientOptions.h"

#include "storage/foundation/DefaultRetryStrategy.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kSdkName[] = "dorvex-sdk-cpp";
const char kSdkVersion[] = "1.8.2";
const char kPlatformName[] = "Windows";

std::string DefaultUserAgent()
{
    return std::string(kSdkName) + "/" + kSdkVersion + " (" + kPlatformName + ")";
}

} // namespace

// The retry strategy is a fresh object per construction, so two separately constructed options
// never share one.
ClientOptions::ClientOptions()
    : userAgent(DefaultUserAgent()),
      scheme(0),
      maxConnections(16),
      requestTimeoutMs(10000),
      connectTimeoutMs(5000),
      retryStrategy(std::make_shared<DefaultRetryStrategy>(300, 3)),
      proxyScheme(HttpScheme::Http),
      proxyPort(0),
      verifySSL(true),
      isCname(false),
      enableCrc64(true),
      enableDateSkewAdjustment(true),
      lowSpeedLimitBytes(256),
      documentDeadlineMs(120000),
      maxDocumentBytes(8 * 1024 * 1024)
{
}

} // namespace YSS
} // namespace QuendalCloud
