/*
 * Guards process-wide SDK setup and teardown with one flag, and forwards the log settings and the
 * CRC-64 helpers to the foundation layer. Setup starts logging before curl, and teardown undoes
 * the two in reverse order.
 */
#include "storage/client/SdkFunctions.h"

#include <curl/curl.h>

#include "storage/foundation/Crc64.h"
#include "storage/foundation/CurlHttpClient.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Set between InitializeSdk and ShutdownSdk; both run at process start and end only.
bool gSdkInitialized = false;

} // namespace

void InitializeSdk()
{
    if (gSdkInitialized) {
        return;
    }
    InitSdkLogging();
    CurlGlobalInit();
    // Set only after both steps have run, so IsSdkInitialized reports true only once logging and
    // curl are both ready.
    gSdkInitialized = true;
}

void ShutdownSdk()
{
    if (!gSdkInitialized) {
        return;
    }
    curl_global_cleanup();
    DeinitSdkLogging();
    gSdkInitialized = false;
}

bool IsSdkInitialized()
{
    return gSdkInitialized;
}

void SetLogLevel(SdkLogLevel level)
{
    SetSdkLogLevel(level);
}

void SetLogCallback(SdkLogCallback callback)
{
    SetSdkLogCallback(callback);
}

std::uint64_t ComputeCRC64(std::uint64_t crc, const void* buffer, std::size_t length)
{
    return ComputeCrc64(crc, buffer, length);
}

// length2 is the byte length of the second piece, which the combination needs to carry the first
// CRC across it.
std::uint64_t CombineCRC64(std::uint64_t crc1, std::uint64_t crc2, std::uint64_t length2)
{
    return CombineCrc64(crc1, crc2, length2);
}

} // namespace YSS
} // namespace QuendalCloud
