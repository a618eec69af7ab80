#pragma once

#include <string>

#include "VODUploader/VodUploadSdk.h"
#include "storage/foundation/SdkLog.h"

namespace KuvVodUpload {

// The process-wide callback that every line of the library goes to.
void SetUploadLogCallback(LogCallback callback);
LogCallback GetUploadLogCallback();

// Formats one line (cut to 2046 characters) and hands it to the callback on the
// calling thread, whatever the log level; without a callback it is dropped.
void LogToCallback(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The storage client's sink: its lines, already filtered by level, go to the
// same callback as plain text, cut to 2046 characters.
void YssLogAdapter(QuendalCloud::YSS::SdkLogLevel level, const std::string& line);

// Wide paths as they appear in log lines.
std::string WideToUtf8Codecvt(const std::wstring& text);

} // namespace KuvVodUpload
