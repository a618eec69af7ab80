#pragma once

#include <string>

#include <rapidjson/document.h>

#include "VODUploader/UploadAddressInfo.h"
#include "VODUploader/UploadAuthInfo.h"

namespace KuvVodUpload {

// Base64 of a JSON object. Nothing fails here: bad Base64, bad JSON and members
// that are missing or not strings all leave their fields empty, which the
// uploader then refuses.
UploadAuthInfo DecodeUploadAuth(const std::string& text);
UploadAddressInfo DecodeUploadAddress(const std::string& text);

// Fill the record from the root object's string members (names case-sensitive).
void ReadUploadAuthJson(const rapidjson::Document& document, UploadAuthInfo& info);
void ReadUploadAddressJson(const rapidjson::Document& document, UploadAddressInfo& info);

std::string WideToUtf8(const std::wstring& text);

} // namespace KuvVodUpload
