/*
 * Live channel settings as they are put and read back; status starts as "enabled" and both counts
 * start at zero.
 */
#pragma once

#include <cstdint>
#include <string>

namespace YssEmulator {

struct LiveChannelConfig {
    std::string description;
    std::string status = "enabled";
    std::string type;
    uint64_t fragDuration = 0;
    uint64_t fragCount = 0;
    std::string playlistName;
};

}  // namespace YssEmulator
