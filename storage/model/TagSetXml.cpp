/*
 * Shared by bucket and object tagging. One function renders a tag list as the Tagging document;
 * the other checks the list tag by tag.
 */
#include "storage/model/TagSetXml.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

std::string TaggingBody(const TagSet& tags)
{
    // An empty list still yields an empty TagSet element inside the document.
    std::string lines = XmlOpenLine(2, "TagSet");
    for (const Tag& tag : tags) {
        lines += XmlOpenLine(4, "Tag");
        lines += XmlElementLine(6, "Key", tag.Key());
        lines += XmlElementLine(6, "Value", tag.Value());
        lines += XmlCloseLine(4, "Tag");
    }
    lines += XmlCloseLine(2, "TagSet");
    return XmlDocument("Tagging", lines);
}

int ValidateTags(const TagSet& tags)
{
    for (const Tag& tag : tags) {
        // The key is checked before the value, so a tag that is bad in both reports the key code.
        if (!IsValidTagKey(tag.Key())) {
            return ModelErrorInvalidTagKey;
        }
        if (!IsValidTagValue(tag.Value())) {
            return ModelErrorInvalidTagValue;
        }
    }
    return 0;
}

} // namespace YSS
} // namespace QuendalCloud
