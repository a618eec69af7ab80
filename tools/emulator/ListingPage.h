#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlText.h"

// What the listings share: their query, their paging and their common elements.
namespace YssEmulator {

class IncomingRequest;
class Reply;

// Keys under prefix, those sharing the text up to the next delimiter rolled up
// into one common prefix, at most maxKeys entries and prefixes together.
struct PageParams {
    std::string prefix;
    std::string delimiter;
    std::string keyMarker;
    uint64_t maxKeys = 100;
};

// Reads "prefix", "delimiter", the marker and the page size (0 to 1000, 100 by
// default) and "encoding-type"; answers 400 and returns false when they are not usable.
bool ReadPageParams(const IncomingRequest &request, Reply &reply, const char *markerName, const char *maxName,
                    PageParams &params, bool &urlEncoding);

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

// Key-like texts as the listing sends them: URL-encoded when the caller asked for it.
inline std::function<std::string(const std::string &)> ListingEncoder(bool urlEncoding)
{
    return [urlEncoding](const std::string &text) { return urlEncoding ? UrlEncode(text) : text; };
}

inline const std::string &KeyOfObject(const StoredObject &object) { return object.key; }

void AddOwner(XmlText &xml, const std::string &owner);
// The elements a bucket has in a listing and in its info; host names both endpoints.
void AddBucketFields(XmlText &xml, const StoredBucket &bucket, const std::string &host);
// The elements an object entry of a listing carries, its owner's included.
void AddObjectEntry(XmlText &xml, const StoredObject &object, const std::string &owner,
                    const std::function<std::string(const std::string &)> &encode);
void AddCommonPrefixes(XmlText &xml, const std::vector<std::string> &prefixes,
                       const std::function<std::string(const std::string &)> &encode);

}  // namespace YssEmulator
