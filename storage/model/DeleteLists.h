#pragma once

#include <string>
#include <vector>

#include "storage/model/VersionedKey.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// The bodies of the two multi-object deletes, on the way out and on the way back.

// The "Delete" document: keys and version ids XML-escaped, a "VersionId" line only
// where one is given.
std::string ComposeDeleteBody(bool quiet, const std::vector<VersionedKey>& objects);

// True when the answer's "EncodingType" asks for URL-decoded keys.
bool DeletedKeysAreUrlEncoded(const tinyxml2::XMLElement& root);

// The "Key" text of one "Deleted" element, decoded when asked; false without key text.
bool ReadDeletedKey(const tinyxml2::XMLElement& deleted, bool urlDecode, std::string& key);

} // namespace YSS
} // namespace QuendalCloud
