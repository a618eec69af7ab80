#pragma once

// The exported interface of the upload library KuvVODUploader.

#include "VODUploader/IVODUploadListener.h"
#include "VODUploader/VodUploadExport.h"
#include "VODUploader/VodUploader.h"

namespace KuvVodUpload {

enum LogLevel {
    LogLevelOff = 0,
    LogLevelFatal = 1,
    LogLevelError = 2,
    LogLevelWarn = 3,
    LogLevelInfo = 4,
    LogLevelDebug = 5,
    LogLevelTrace = 6,
    LogLevelAll = 7,
};

// Called on whichever thread logs, possibly on several at once; the text is one
// line of at most 2046 characters and lives only for the call.
typedef void (*LogCallback)(LogLevel level, const char* text);

// Once before the first uploader exists, and after the last one is destroyed.
KUV_VOD_UPLOADER_API void InitializeSdk();
KUV_VOD_UPLOADER_API void ShutdownSdk();
KUV_VOD_UPLOADER_API bool IsSdkInitialized();

// Filters the storage client's lines; the uploader's own lines always pass.
KUV_VOD_UPLOADER_API void SetLogLevel(LogLevel level);
// Null drops every line. Set it while no upload runs.
KUV_VOD_UPLOADER_API void SetLogCallback(LogCallback callback);

} // namespace KuvVodUpload
