#include "storage/model/DeleteObjectVersionsResult.h"

#include <tinyxml2.h>

#include "storage/model/DeleteLists.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

namespace {

DeletedVersion ReadDeletedVersion(const tinyxml2::XMLElement& deleted, bool decode)
{
    DeletedVersion entry;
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
    bool marker = false;
    ReadChildPrefixBool(deleted, "DeleteMarker", marker);
    entry.SetDeleteMarker(marker);
    return entry;
}

} // namespace

DeleteObjectVersionsResult::DeleteObjectVersionsResult() : mQuiet(false)
{
}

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
    if (body.empty()) {
        mQuiet = true;
        SetParseDone(true);
        return;
    }
    ParseXml(body, "DeleteResult", ParseRule::WellFormed, [this](const tinyxml2::XMLElement& root) {
        const bool decode = DeletedKeysAreUrlEncoded(root);
        for (const tinyxml2::XMLElement* deleted = root.FirstChildElement("Deleted"); deleted != nullptr;
             deleted = deleted->NextSiblingElement("Deleted")) {
            mDeletedObjects.push_back(ReadDeletedVersion(*deleted, decode));
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
