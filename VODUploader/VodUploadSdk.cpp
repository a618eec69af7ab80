#include "VODUploader/VodUploadSdk.h"

#include "VODUploader/UploadLog.h"
#include "platform/AtExitManager.h"
#include "storage/client/SdkFunctions.h"

namespace KuvVodUpload {

namespace {

// Made by InitializeSdk when the library holds none; the caller starts and
// shuts the library down once, from one thread.
base::AtExitManager* gAtExitManager = nullptr;

} // namespace

void InitializeSdk()
{
    if (!gAtExitManager) {
        gAtExitManager = new base::AtExitManager();
    }
    QuendalCloud::YSS::InitializeSdk();
}

void ShutdownSdk()
{
    QuendalCloud::YSS::ShutdownSdk();
    delete gAtExitManager;
    gAtExitManager = nullptr;
}

bool IsSdkInitialized()
{
    return QuendalCloud::YSS::IsSdkInitialized();
}

void SetLogLevel(LogLevel level)
{
    QuendalCloud::YSS::SetLogLevel(static_cast<QuendalCloud::YSS::SdkLogLevel>(level));
}

void SetLogCallback(LogCallback callback)
{
    SetUploadLogCallback(callback);
    QuendalCloud::YSS::SetLogCallback(&YssLogAdapter);
}

} // namespace KuvVodUpload
