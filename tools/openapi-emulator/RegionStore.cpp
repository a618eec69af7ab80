/*
 * Holds one RegionData per region behind a mutex. The constructor fills each of the nine region
 * ids with defaults, and Get and Set copy whole values under the lock.
 */
#include "tools/openapi-emulator/RegionStore.h"

namespace VodOpenApiEmulator {

RegionStore::RegionStore(const std::string &bucket)
{
    for (const std::string &region : RegionIds()) mRegions[region] = DefaultData(region, bucket);
}

RegionData RegionStore::Get(const std::string &region) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mRegions.find(region);
    // A region never set yields empty lists rather than an error.
    return it == mRegions.end() ? RegionData() : it->second;
}

void RegionStore::Set(const std::string &region, const RegionData &data)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRegions[region] = data;
}

RegionData RegionStore::DefaultData(const std::string &region, const std::string &bucket)
{
    RegionData data;
    data.templateGroups = {{"tg-" + region + "-default", "Default " + region, true},
                           {"tg-" + region + "-none", "NoTranscode", false}};
    data.storages = {{"sg-" + region + "-1", "outin-1-" + region + ".vod-storage.example", region, true, 1, bucket},
                     {"sg-" + region + "-2", "outin-2-" + region + ".vod-storage.example", region, false, 2, bucket}};
    data.workflows = {{"wf-" + region + "-1", "Workflow " + region, "app-1000000"}};
    // Ids 1001 and 1002 sit under 1000. With subTotal -1 the real child counts are reported, so
    // 1000 shows 2 and 2000 shows 0.
    data.categories = {{1000, "Movies " + region, -1, 1, -1},
                       {1001, "Action", 1000, 2, -1},
                       {1002, "Drama", 1000, 2, -1},
                       {2000, "Music " + region, -1, 1, -1}};
    return data;
}

}  // namespace VodOpenApiEmulator
