/*
 * Small lookups: a parameter by name and the fixed region list.
 */
#include "tools/openapi-emulator/OpenApiTypes.h"

namespace VodOpenApiEmulator {

std::string ApiRequestRecord::Param(const std::string &name) const
{
    for (const auto &param : params) {
        if (param.first == name) return param.second;
    }
    return std::string();
}

const std::vector<std::string> &RegionIds()
{
    // A function-local static is built once, on the first call, even when callers race.
    static const std::vector<std::string> kRegions = {
        "cn-shanghai",    "cn-beijing", "cn-shenzhen",    "ap-southeast-1", "ap-southeast-5",
        "ap-south-1",     "eu-central-1", "ap-northeast-1", "us-west-1"};
    return kRegions;
}

}  // namespace VodOpenApiEmulator
