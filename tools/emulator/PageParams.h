#pragma once

#include <cstdint>
#include <string>

namespace YssEmulator {

// Keys under prefix, those sharing the text up to the next delimiter rolled up
// into one common prefix, at most maxKeys entries and prefixes together.
struct PageParams {
    std::string prefix;
    std::string delimiter;
    std::string keyMarker;
    uint64_t maxKeys = 100;
};

}  // namespace YssEmulator
