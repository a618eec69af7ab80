#pragma once

#include <cstdint>

#include "VODUploader/VodUploadExport.h"

namespace KuvVodUpload {

class IVODUploadListener;

// One file's resumable upload, run on the uploader's own thread. Operations
// return false when refused; outcomes go to the listener. Call order: SetListener,
// SetFile, SetCheckpointDir, InitWithUploadAuth, Start; after an expiry
// ResumeWithUploadAuth; after a pause Resume; Stop before DestroyVodUploader.
// The operations are not synchronised with each other: call them from one
// thread at a time (a listener callback runs on one of the library's threads).
class KUV_VOD_UPLOADER_API VodUploader
{
public:
    VodUploader();
    VodUploader(const VodUploader& other);
    virtual ~VodUploader();
    VodUploader& operator=(const VodUploader& other);

    // Upload credential and upload address as the video service issues them
    // (Base64 of JSON); accelerate sends the upload to the acceleration endpoint.
    virtual bool InitWithUploadAuth(const char* uploadAuth, const char* uploadAddress,
                                    bool accelerate) = 0;
    virtual void SetListener(IVODUploadListener* listener) = 0;
    virtual bool SetFile(const wchar_t* filePath) = 0;
    virtual bool SetCheckpointDir(const wchar_t* checkpointDir) = 0;
    // Start, Resume and ResumeWithUploadAuth return false when they cannot post
    // the upload: no client, no file, or (Start and Resume) a Stop before them.
    // The listener then hears why through OnUploadFailed on the caller's thread,
    // and nothing more of that call. A credential that ResumeWithUploadAuth
    // cannot read is refused with false alone, as InitWithUploadAuth refuses one.
    virtual bool Start() = 0;
    // Reserved; does nothing and returns true.
    virtual bool ReservedCall(std::int32_t value) = 0;
    // Ends the job for good and waits for the running task.
    virtual bool Stop() = 0;
    // The running task ends without a callback; Resume continues from the checkpoint.
    virtual bool Pause() = 0;
    virtual bool Resume() = 0;
    // Continues after OnUploadTokenExpired with a fresh credential.
    virtual bool ResumeWithUploadAuth(const char* uploadAuth) = 0;

    static VodUploader* CreateVodUploader();
    // Null is ignored.
    static void DestroyVodUploader(VodUploader* uploader);
    // "1.0.0"
    static const char* getSDKVersion();
};

} // namespace KuvVodUpload
