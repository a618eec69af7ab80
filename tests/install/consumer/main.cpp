// Starts the library, makes and refuses a job, and prints the version.
#include <cstdio>
#include <cstring>

#include "VODUploader/VodUploadSdk.h"

int main()
{
    KuvVodUpload::InitializeSdk();
    KuvVodUpload::VodUploader* uploader = KuvVodUpload::VodUploader::CreateVodUploader();
    // No credential was given: the library must refuse to start.
    const bool started = uploader && uploader->Start();
    KuvVodUpload::VodUploader::DestroyVodUploader(uploader);
    KuvVodUpload::ShutdownSdk();
    if (!uploader || started) {
        std::fprintf(stderr, "uploader: %s\n", uploader ? "started without credential" : "not created");
        return 1;
    }
    std::printf("%s\n", KuvVodUpload::VodUploader::getSDKVersion());
    return 0;
}
