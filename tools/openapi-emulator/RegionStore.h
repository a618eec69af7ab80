#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tools/openapi-emulator/OpenApiTypes.h"

namespace VodOpenApiEmulator {

// The lists each region serves; every region starts with its own default data.
class RegionStore {
public:
    explicit RegionStore(const std::string &bucket);

    RegionData Get(const std::string &region) const;
    void Set(const std::string &region, const RegionData &data);

    // Two template groups (one "NoTranscode"), two storage locations (the first the
    // default), one workflow and a small category tree; ids and names tell the region.
    static RegionData DefaultData(const std::string &region, const std::string &bucket);

private:
    mutable std::mutex mMutex;
    std::map<std::string, RegionData> mRegions;
};

}  // namespace VodOpenApiEmulator
