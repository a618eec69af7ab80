/*
 * Groups the entries of one delete request with a quiet flag.
 */
#pragma once

#include <vector>

#include "tools/emulator/DeleteEntry.h"

namespace YssEmulator {

struct DeleteDocument {
    bool quiet = false;
    std::vector<DeleteEntry> objects;
};

}  // namespace YssEmulator
