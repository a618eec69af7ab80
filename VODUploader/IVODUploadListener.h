#pragma once

#include <cstdint>

#include "VODUploader/VodUploadExport.h"

namespace KuvVodUpload {

class VodUploader;

// Implemented by the caller and told of an upload's outcome. Success, failure
// and expiry arrive on the uploader's thread, progress on the upload's part
// thread (or the uploader's thread for a file of one part). The code and
// message texts live only for the call. The outcome callbacks may stop or
// destroy the uploader; a progress callback may pause it but not stop or
// destroy it, since it runs inside the upload that Stop waits for.
class KUV_VOD_UPLOADER_API IVODUploadListener
{
public:
    IVODUploadListener();
    IVODUploadListener(const IVODUploadListener& other);
    IVODUploadListener(IVODUploadListener&& other) noexcept;
    IVODUploadListener& operator=(const IVODUploadListener& other);
    IVODUploadListener& operator=(IVODUploadListener&& other) noexcept;

    virtual void OnUploadSucceed(VodUploader* uploader) = 0;
    virtual void OnUploadFailed(VodUploader* uploader, const char* code, const char* message) = 0;
    virtual void OnUploadProgress(VodUploader* uploader, std::int64_t uploadedBytes,
                                  std::int64_t totalBytes) = 0;
    // The upload credential expired or was rejected: hand a fresh one to
    // ResumeWithUploadAuth.
    virtual void OnUploadTokenExpired(VodUploader* uploader) = 0;
    // Reserved slots; never called by the library.
    virtual void OnReservedEvent4(VodUploader* uploader, std::int64_t value) = 0;
    virtual void OnReservedEvent5(VodUploader* uploader) = 0;
    virtual void OnReservedEvent6(std::int32_t first, std::int32_t second) = 0;

protected:
    // The library never deletes a listener.
    ~IVODUploadListener() = default;
};

} // namespace KuvVodUpload
