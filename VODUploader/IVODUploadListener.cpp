/*
 * Defines the listener interface's constructors and assignments out of line, all defaulted; the
 * interface holds no data, so each one does nothing beyond the language's default.
 */
#include "VODUploader/IVODUploadListener.h"

namespace KuvVodUpload {

IVODUploadListener::IVODUploadListener() = default;

IVODUploadListener::IVODUploadListener(const IVODUploadListener&) = default;

IVODUploadListener::IVODUploadListener(IVODUploadListener&&) noexcept = default;

IVODUploadListener& IVODUploadListener::operator=(const IVODUploadListener&) = default;

IVODUploadListener& IVODUploadListener::operator=(IVODUploadListener&&) noexcept = default;

} // namespace KuvVodUpload
