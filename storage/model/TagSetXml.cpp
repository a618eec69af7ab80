#include "storage/model/TagSetXml.h"

#include "storage/foundation/Encoding.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::size_t kMaxTags = 10;

} // namespace

std::string TaggingBody(const TagSet& tags)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tagging>\n  <TagSet>\n";
    for (const Tag& tag : tags) {
        body += "    <Tag>\n";
        body += "      <Key>" + XmlEscape(tag.Key()) + "</Key>\n";
        body += "      <Value>" + XmlEscape(tag.Value()) + "</Value>\n";
        body += "    </Tag>\n";
    }
    body += "  </TagSet>\n</Tagging>\n";
    return body;
}

int ValidateTagSet(const TagSet& tags)
{
    if (tags.size() > kMaxTags) {
        return ModelErrorTooManyObjectTags;
    }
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
