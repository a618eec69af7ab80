/*
 * Collects the keys named in a multi-object delete answer, passing each element and decode flag
 * from ParseDeleted to ReadDeletedKey.
 */
#include "storage/model/DeleteObjectsResult.h"

#include <tinyxml2.h>

#include "storage/model/DeleteLists.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectsResult::DeleteObjectsResult() = default;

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
    ParseDeleted(body, [this](const tinyxml2::XMLElement& deleted, bool decode) {
        std::string key;
        // An element whose key cannot be read adds nothing, so KeyList can be shorter than the
        // number of elements.
        if (ReadDeletedKey(deleted, decode, key)) {
            mKeyList.push_back(key);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
