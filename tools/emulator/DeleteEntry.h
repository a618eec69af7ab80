/*
 * One object to delete: its key and a version id.
 */
#pragma once

#include <string>

namespace YssEmulator {

struct DeleteEntry {
    std::string key;
    std::string versionId;
};

}  // namespace YssEmulator
