#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/ListingPage.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;

// One page of a bucket's objects, as ListObjects and ListObjectVersions answer it.
// The page points into the objects, so the whole is neither copied nor moved.
struct ObjectPage {
    ObjectPage() = default;
    ObjectPage(const ObjectPage &) = delete;
    ObjectPage &operator=(const ObjectPage &) = delete;

    // Reads the query (the marker under markerName) and lists the request's bucket;
    // answers the error and returns false when either fails.
    bool Read(ObjectStore &store, IncomingRequest &request, Reply &reply, const char *markerName);

    // Each listed object in an element entryName that lead opens with, then the common prefixes.
    void AddEntries(XmlText &xml, const char *entryName, const std::function<void(XmlText &)> &lead) const;

    PageParams params;
    bool urlEncoding = false;
    std::function<std::string(const std::string &)> encode;
    std::string owner;
    std::vector<StoredObject> objects;
    Page<StoredObject> page;
};

}  // namespace YssEmulator
