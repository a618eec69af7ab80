#include "storage/foundation/Validators.h"

#include <algorithm>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kArnPrefix[] = "qrn:yss:::";
const std::size_t kArnPrefixLength = sizeof(kArnPrefix) - 1;
const std::size_t kMaxKeyLength = 1023;

bool IsBucketNameChar(char c) { return IsAsciiLower(c) || IsAsciiDigit(c) || c == '-'; }
bool IsLoggingPrefixChar(char c) { return IsAsciiAlnum(c) || c == '-'; }

// One dotted-quad component: 0-255 without a leading zero.
bool IsIpv4Octet(const std::string& text, std::size_t begin, std::size_t end)
{
    const std::size_t length = end - begin;
    if (length == 0 || length > 3 || (length > 1 && text[begin] == '0')) {
        return false;
    }
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsAsciiDigit(text[i])) {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value <= 255;
}

} // namespace

bool IsValidBucketName(const std::string& name)
{
    if (name.size() < 3 || name.size() > 63 || name.front() == '-' || name.back() == '-') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), IsBucketNameChar);
}

bool IsValidObjectKey(const std::string& key)
{
    return !key.empty() && key.size() <= kMaxKeyLength && key.front() != '\\';
}

bool IsValidChannelName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxKeyLength && name.find('/') == std::string::npos;
}

bool IsValidLoggingPrefix(const std::string& prefix)
{
    if (prefix.empty()) {
        return true;
    }
    if (prefix.size() > 32 || !IsAsciiAlpha(prefix.front())) {
        return false;
    }
    return std::all_of(prefix.begin() + 1, prefix.end(), IsLoggingPrefixChar);
}

bool IsValidPlaylistName(const std::string& name)
{
    if (name.empty() || !IsValidObjectKey(name) || name.size() < 6 || name.size() > 128) {
        return false;
    }
    const std::size_t lastDot = name.rfind('.');
    if (lastDot == std::string::npos || lastDot == 0) {
        return false;
    }
    if (name.find('/') != std::string::npos || name[lastDot - 1] == '.') {
        return false;
    }
    return ToLower(name.c_str() + lastDot) == ".m3u8";
}

bool IsValidTagKey(const std::string& key)
{
    return !key.empty() && key.size() <= 128;
}

bool IsValidTagValue(const std::string& value)
{
    return value.size() <= 256;
}

bool IsIpv4Address(const std::string& text)
{
    std::size_t begin = 0;
    for (int octet = 0; octet < 4; ++octet) {
        std::size_t end = text.find('.', begin);
        if (octet == 3) {
            end = text.size();
        } else if (end == std::string::npos) {
            return false;
        }
        if (!IsIpv4Octet(text, begin, end)) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

std::string BucketNameToArn(const std::string& name)
{
    return kArnPrefix + name;
}

std::string BucketNameFromArn(const char* arn)
{
    if (arn == nullptr || ToLower(arn).compare(0, kArnPrefixLength, kArnPrefix) != 0) {
        return std::string();
    }
    return std::string(arn + kArnPrefixLength);
}

} // namespace YSS
} // namespace QuendalCloud
