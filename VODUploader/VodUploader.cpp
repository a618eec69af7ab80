/*
 * Factory and static helpers of the public uploader interface: creation returns the one
 * implementation, destruction deletes through the virtual destructor, and the version text is a
 * constant.
 */
#include "VODUploader/VodUploader.h"

#include "VODUploader/VodUploaderImpl.h"

namespace KuvVodUpload {

namespace {

constexpr char kSdkVersion[] = "1.0.0";

} // namespace

VodUploader::VodUploader() = default;

VodUploader::VodUploader(const VodUploader&) = default;

VodUploader::~VodUploader() = default;

VodUploader& VodUploader::operator=(const VodUploader&) = default;

VodUploader* VodUploader::CreateVodUploader()
{
    return new VodUploaderImpl();
}

void VodUploader::DestroyVodUploader(VodUploader* uploader)
{
    // Deleting a null pointer does nothing, so a null uploader is ignored.
    delete uploader;
}

const char* VodUploader::getSDKVersion()
{
    return kSdkVersion;
}

} // namespace KuvVodUpload
