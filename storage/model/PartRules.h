#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/ParameterMap.h"

namespace QuendalCloud {
namespace YSS {

// The largest part a multipart upload accepts, 5 GiB.
constexpr std::uint64_t kMaxPartSize = 5368709120ULL;

// Part numbers run from 1 to 10000.
inline bool IsValidPartNumber(std::int32_t partNumber)
{
    return partNumber >= 1 && partNumber <= 10000;
}

// The query of a part request: "partNumber" and "uploadId", never "versionId".
inline ParameterMap PartParameters(std::int32_t partNumber, const std::string& uploadId)
{
    ParameterMap parameters;
    parameters["partNumber"] = std::to_string(partNumber);
    parameters["uploadId"] = uploadId;
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
