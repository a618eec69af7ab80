/*
 * Turns a response-header override enum into its query parameter name, and stores an override
 * value under that name.
 */
#include "storage/model/ResponseHeaderOverride.h"

namespace QuendalCloud {
namespace YSS {

const char* ResponseHeaderParameterName(ResponseHeaderOverride header)
{
    static const char* const kNames[] = {
        "response-content-type",  "response-content-language",    "response-expires",
        "response-cache-control", "response-content-disposition", "response-content-encoding",
    };
    // The enum's integer value indexes kNames, so the enumerator order must match the table.
    const int index = static_cast<int>(header);
    if (index < 0 || index >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) {
        // An out-of-range value gives an empty name, which SetResponseHeaderOverride skips,
        // leaving the map unchanged.
        return "";
    }
    return kNames[index];
}

void SetResponseHeaderOverride(ParameterMap& overrides, ResponseHeaderOverride header, const std::string& value)
{
    const std::string name = ResponseHeaderParameterName(header);
    if (!name.empty()) {
        // Setting the same header again replaces the earlier value.
        overrides[name] = value;
    }
}

} // namespace YSS
} // namespace QuendalCloud
