/*
 * Reads single response headers into output arguments. Each reader returns false and leaves out
 * untouched when the header is absent, so callers can keep a default value.
 */
#include "storage/model/ResultHeaders.h"

#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/NumberText.h"

namespace QuendalCloud {
namespace YSS {

bool ReadHeader(const HeaderMap& headers, const char* name, std::string& out)
{
    auto it = headers.find(name);
    if (it == headers.end()) {
        return false;
    }
    out = it->second;
    return true;
}

bool ReadUint64Header(const HeaderMap& headers, const char* name, std::uint64_t& out)
{
    std::string text;
    if (!ReadHeader(headers, name, text)) {
        return false;
    }
    // A present header always returns true, with out set from TextToUint64 even when the text
    // holds no digits.
    out = TextToUint64(text);
    return true;
}

bool ReadETagHeader(const HeaderMap& headers, std::string& out)
{
    std::string value;
    if (!ReadHeader(headers, Http::ETAG, value)) {
        return false;
    }
    out = TrimQuotes(value.c_str());
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
