#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/Page.h"
#include "tools/emulator/PageParams.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlText.h"

// What the listings share: their query, their paging and their common elements.
namespace YssEmulator {

class IncomingRequest;
class Reply;

// Reads "prefix", "delimiter", the marker and the page size (0 to 1000, 100 by
// default) and "encoding-type"; answers 400 and returns false when they are not usable.
bool ReadPageParams(const IncomingRequest &request, Reply &reply, const char *markerName, const char *maxName,
                    PageParams &params, bool &urlEncoding);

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
