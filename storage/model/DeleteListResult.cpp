/*
 * Parses a multi-object delete answer on behalf of a derived result. An empty body marks the
 * result quiet and parsed. Otherwise each Deleted element goes to the caller's reader, together
 * with a flag saying whether its keys are URL-encoded.
 */
#include "storage/model/DeleteListResult.h"

#include <tinyxml2.h>

#include "storage/model/DeleteLists.h"

namespace QuendalCloud {
namespace YSS {

void DeleteListResult::ParseDeleted(const std::string& body, const DeletedReader& read)
{
    if (body.empty()) {
        mQuiet = true;
        SetParseDone(true);
        return;
    }
    ParseXml(body, "DeleteResult", ParseRule::WellFormed, [&read](const tinyxml2::XMLElement& root) {
        const bool decode = DeletedKeysAreUrlEncoded(root);
        for (const tinyxml2::XMLElement* deleted = root.FirstChildElement("Deleted"); deleted != nullptr;
             deleted = deleted->NextSiblingElement("Deleted")) {
            read(*deleted, decode);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
