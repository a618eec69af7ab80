#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/emulator/PageParams.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

// The entries and common prefixes of one listing page, and where the next one starts.
template <typename Entry>
struct Page {
    std::vector<const Entry *> entries;
    std::vector<std::string> prefixes;
    bool truncated = false;
    // The last entry or prefix listed: where the next page starts.
    const Entry *lastEntry = nullptr;
    std::string lastPrefix;

    template <typename KeyOf>
    std::string NextKeyMarker(KeyOf keyOf) const
    {
        return lastEntry ? keyOf(*lastEntry) : lastPrefix;
    }
};

// One page of the entries sorted by key; afterMarker tells which lie beyond the
// caller's marker. A prefix is never repeated, neither on one page nor once it was
// the marker of an earlier page.
template <typename Entry>
Page<Entry> BuildPage(const std::vector<Entry> &sorted, const PageParams &params,
                      const std::function<const std::string &(const Entry &)> &keyOf,
                      const std::function<bool(const Entry &)> &afterMarker)
{
    Page<Entry> page;
    for (const Entry &entry : sorted) {
        const std::string &key = keyOf(entry);
        if (!afterMarker(entry) || !StartsWith(key, params.prefix)) continue;
        std::string commonPrefix;
        if (!params.delimiter.empty()) {
            size_t at = key.find(params.delimiter, params.prefix.size());
            if (at != std::string::npos) commonPrefix = key.substr(0, at + params.delimiter.size());
        }
        if (!commonPrefix.empty() && ((!page.prefixes.empty() && page.prefixes.back() == commonPrefix) ||
                                      commonPrefix <= params.keyMarker)) {
            continue;
        }
        if (page.entries.size() + page.prefixes.size() >= params.maxKeys) {
            page.truncated = true;
            break;
        }
        if (commonPrefix.empty()) {
            page.entries.push_back(&entry);
            page.lastEntry = &entry;
            page.lastPrefix.clear();
        } else {
            page.prefixes.push_back(commonPrefix);
            page.lastEntry = nullptr;
            page.lastPrefix = commonPrefix;
        }
    }
    return page;
}

}  // namespace YssEmulator
