#pragma once

#include <string>

#include "storage/foundation/ParameterMap.h"

namespace QuendalCloud {
namespace YSS {

// The response headers a reader can ask the service to answer with.
enum class ResponseHeaderOverride
{
    ContentType = 0,
    ContentLanguage = 1,
    Expires = 2,
    CacheControl = 3,
    ContentDisposition = 4,
    ContentEncoding = 5,
};

// The query parameter of an override ("response-content-type", ...); "" outside the enumeration.
const char* ResponseHeaderParameterName(ResponseHeaderOverride header);

// Stores the value under the override's parameter, replacing an earlier one.
void SetResponseHeaderOverride(ParameterMap& overrides, ResponseHeaderOverride header, const std::string& value);

} // namespace YSS
} // namespace QuendalCloud
