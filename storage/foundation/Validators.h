#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// All checks are ASCII-only and match the whole text.
bool IsValidBucketName(const std::string& name);    // 3-63 of [a-z0-9-], no '-' at either end
bool IsValidObjectKey(const std::string& key);      // 1-1023 bytes, no leading '\'
bool IsValidChannelName(const std::string& name);   // 1-1023 bytes, no '/'
bool IsValidLoggingPrefix(const std::string& prefix); // empty, or a letter then <= 31 of [A-Za-z0-9-]
bool IsValidPlaylistName(const std::string& name);  // 6-128 bytes ending in ".m3u8" (any case)
bool IsValidTagKey(const std::string& key);         // 1-128 bytes
bool IsValidTagValue(const std::string& value);     // at most 256 bytes
bool IsIpv4Address(const std::string& text);        // dotted quad, no leading zeros, nothing more

// "qrn:yss:::" + name.
std::string BucketNameToArn(const std::string& name);
// The text after a case-insensitive "qrn:yss:::" prefix, case kept; "" without the prefix.
std::string BucketNameFromArn(const char* arn);

} // namespace YSS
} // namespace QuendalCloud
