#include "VODUploader/UploadAuthDecoding.h"

#include "platform/Base64.h"
#include "platform/SysStrings.h"

namespace KuvVodUpload {

namespace {

constexpr size_t kParseStackCapacity = 1024;
// Far more than any credential or address the service issues.
constexpr size_t kMaxDecodedLength = 64 * 1024;
constexpr size_t kMaxEncodedLength = (kMaxDecodedLength + 2) / 3 * 4;

// Empty unless the root is an object with a string member of that name; the
// text ends at its first zero byte.
std::string StringMember(const rapidjson::Document& document, const std::wstring& name)
{
    if (!document.IsObject()) {
        return std::string();
    }
    const std::string key = WideToUtf8(name);
    const auto member = document.FindMember(key.c_str());
    if (member == document.MemberEnd() || !member->value.IsString()) {
        return std::string();
    }
    return std::string(member->value.GetString());
}

// Whatever the decoder leaves in its output is parsed; the strict decoder
// leaves nothing on bad input. The parse keeps its nesting on the heap, so
// that no text can exhaust the caller's stack; an oversize text is refused
// before it is decoded.
template <typename Record, typename Reader>
Record Decode(const std::string& text, Reader read)
{
    Record record;
    if (text.size() > kMaxEncodedLength) {
        return record;
    }
    std::string json;
    base::Base64Decode(text, &json);
    if (json.size() > kMaxDecodedLength) {
        return record;
    }
    rapidjson::Document document(nullptr, kParseStackCapacity);
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (!document.HasParseError()) {
        read(document, record);
    }
    return record;
}

} // namespace

UploadAuthInfo DecodeUploadAuth(const std::string& text)
{
    return Decode<UploadAuthInfo>(text, ReadUploadAuthJson);
}

UploadAddressInfo DecodeUploadAddress(const std::string& text)
{
    return Decode<UploadAddressInfo>(text, ReadUploadAddressJson);
}

void ReadUploadAuthJson(const rapidjson::Document& document, UploadAuthInfo& info)
{
    info.accessKeyId = StringMember(document, L"AccessKeyId");
    info.accessKeySecret = StringMember(document, L"AccessKeySecret");
    info.securityToken = StringMember(document, L"SecurityToken");
    info.expiration = StringMember(document, L"Expiration");
}

void ReadUploadAddressJson(const rapidjson::Document& document, UploadAddressInfo& info)
{
    info.endpoint = StringMember(document, L"Endpoint");
    info.bucket = StringMember(document, L"Bucket");
    info.fileName = StringMember(document, L"FileName");
}

std::string WideToUtf8(const std::wstring& text)
{
    return base::SysWideToUTF8(text);
}

} // namespace KuvVodUpload
