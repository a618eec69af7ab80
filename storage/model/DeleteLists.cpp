/*
 * Helpers shared by both multi-object deletes. ComposeDeleteBody writes the outgoing XML. On the
 * way back, DeletedKeysAreUrlEncoded reads the answer's encoding type once, and ReadDeletedKey
 * then applies it to each key.
 */
#include "storage/model/DeleteLists.h"

#include <tinyxml2.h>

#include "storage/foundation/Encoding.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

std::string ComposeDeleteBody(bool quiet, const std::vector<VersionedKey>& objects)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Delete>\n";
    body += std::string("  <Quiet>") + (quiet ? "true" : "false") + "</Quiet>\n";
    // An empty list still yields a well-formed document holding only the Quiet line.
    for (const VersionedKey& object : objects) {
        body += "  <Object>\n";
        body += "    <Key>" + XmlEscape(object.Key()) + "</Key>\n";
        if (!object.VersionId().empty()) {
            // Escaped like the key: a raw id could close the element and name other objects.
            body += "    <VersionId>" + XmlEscape(object.VersionId()) + "</VersionId>\n";
        }
        body += "  </Object>\n";
    }
    body += "</Delete>\n";
    return body;
}

bool DeletedKeysAreUrlEncoded(const tinyxml2::XMLElement& root)
{
    std::string encodingType;
    // A missing EncodingType element means keys are taken as written.
    return ReadChildText(root, "EncodingType", encodingType) && IsUrlEncodingType(encodingType);
}

bool ReadDeletedKey(const tinyxml2::XMLElement& deleted, bool urlDecode, std::string& key)
{
    std::string text;
    if (!ReadChildText(deleted, "Key", text)) {
        return false;
    }
    // The key is written only on success, so a missing Key leaves the caller's string untouched.
    key = urlDecode ? UrlDecode(text) : text;
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
