#include "storage/model/DeleteObjectsResult.h"

#include <tinyxml2.h>

#include "storage/model/DeleteLists.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectsResult::DeleteObjectsResult() : mQuiet(false)
{
}

DeleteObjectsResult::DeleteObjectsResult(const std::string& body) : DeleteObjectsResult()
{
    Parse(body);
}

DeleteObjectsResult::DeleteObjectsResult(const std::shared_ptr<std::iostream>& body)
    : DeleteObjectsResult(ReadWholeStream(body))
{
}

DeleteObjectsResult::~DeleteObjectsResult() = default;

void DeleteObjectsResult::Parse(const std::string& body)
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
            std::string key;
            if (ReadDeletedKey(*deleted, decode, key)) {
                mKeyList.push_back(key);
            }
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
