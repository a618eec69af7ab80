/*
 * Turns a multi-version delete answer into one DeletedVersion per element that ParseDeleted hands
 * back. ParseDeleted walks the body and calls the lambda with each element and a decode flag;
 * ReadDeletedVersion then copies the key, both version ids and the marker into a fresh entry.
 */
#include "storage/model/DeleteObjectVersionsResult.h"

#include <tinyxml2.h>

#include "storage/model/DeleteLists.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Only the key takes the decode flag; the version fields are copied as text.
DeletedVersion ReadDeletedVersion(const tinyxml2::XMLElement& deleted, bool decode)
{
    DeletedVersion entry;
    // The buffer is shared by the three reads, so each value is stored only when its own read
    // succeeds, and text left from an earlier read is never stored for a missing field.
    std::string text;
    if (ReadDeletedKey(deleted, decode, text)) {
        entry.SetKey(text);
    }
    // Version ids are never decoded.
    if (ReadChildText(deleted, "VersionId", text)) {
        entry.SetVersionId(text);
    }
    if (ReadChildText(deleted, "DeleteMarkerVersionId", text)) {
        entry.SetDeleteMarkerVersionId(text);
    }
    // Starts at false, so the value passed to SetDeleteMarker is defined whatever the read does.
    bool marker = false;
    ReadChildPrefixBool(deleted, "DeleteMarker", marker);
    entry.SetDeleteMarker(marker);
    return entry;
}

} // namespace

DeleteObjectVersionsResult::DeleteObjectVersionsResult() = default;

DeleteObjectVersionsResult::DeleteObjectVersionsResult(const std::string& body) : DeleteObjectVersionsResult()
{
    Parse(body);
}

DeleteObjectVersionsResult::DeleteObjectVersionsResult(const std::shared_ptr<std::iostream>& body)
    : DeleteObjectVersionsResult(ReadWholeStream(body))
{
}

DeleteObjectVersionsResult::~DeleteObjectVersionsResult() = default;

void DeleteObjectVersionsResult::Parse(const std::string& body)
{
    ParseDeleted(body, [this](const tinyxml2::XMLElement& deleted, bool decode) {
        // Entries are appended, so the list follows the order of the callbacks.
        mDeletedObjects.push_back(ReadDeletedVersion(deleted, decode));
    });
}

} // namespace YSS
} // namespace QuendalCloud
