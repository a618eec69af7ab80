#include "storage/model/TagSetXml.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

std::string TaggingBody(const TagSet& tags)
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "Tagging");
    body += XmlOpenLine(2, "TagSet");
    for (const Tag& tag : tags) {
        body += XmlOpenLine(4, "Tag");
        body += XmlElementLine(6, "Key", tag.Key());
        body += XmlElementLine(6, "Value", tag.Value());
        body += XmlCloseLine(4, "Tag");
    }
    body += XmlCloseLine(2, "TagSet");
    body += XmlCloseLine(0, "Tagging");
    return body;
}

int ValidateTags(const TagSet& tags)
{
    for (const Tag& tag : tags) {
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
