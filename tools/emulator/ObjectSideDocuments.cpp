/*
 * Parses the XML bodies and the tagging header of object-side requests into plain structures. Each
 * reader takes the raw body, checks the root element by name, and fills its output only from the
 * children it knows. Unknown elements are ignored, and optional ones keep what the caller put in
 * the output. The output may be partly filled even when a reader returns false.
 */
#include "tools/emulator/ObjectSideDocuments.h"

#include <tinyxml2.h>

#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"

namespace YssEmulator {

namespace {

// A multi-delete document must list between 1 and this many objects.
constexpr size_t kMaxDeleteObjects = 1000;
constexpr size_t kMaxTags = 10;

// Returns the root only when the body parses and its root element has exactly this name. An empty
// body is refused without parsing. doc owns the returned element, so it must outlive any use of
// the result.
const tinyxml2::XMLElement *RootNamed(tinyxml2::XMLDocument &doc, const std::string &body, const char *name)
{
    if (body.empty() || !ParseBody(doc, body)) return nullptr;
    const tinyxml2::XMLElement *root = doc.RootElement();
    return root && std::string(root->Name()) == name ? root : nullptr;
}

bool ChildBool(const tinyxml2::XMLElement *parent, const char *name, bool &value)
{
    std::string text;
    // Only the trimmed text "true" sets true; "TRUE", "1" or any other text sets false. An absent
    // element keeps the caller's default.
    if (ChildText(parent, name, text)) value = TrimSpaces(text) == "true";
    // Never fails, so callers may ignore its result.
    return true;
}

// A Base64 element: absent keeps the default, present must decode.
bool ChildBase64(const tinyxml2::XMLElement *parent, const char *name, std::string &value)
{
    std::string text;
    if (!ChildText(parent, name, text)) return true;
    // An empty element clears the value rather than keeping the default; otherwise the trimmed
    // text must be valid Base64.
    return text.empty() ? (value.clear(), true) : Base64Decode(TrimSpaces(text), value);
}

// Fills the input format from an InputSerialization element. CSV is tested first, so CSV wins when
// both are present. Returns false when the element is missing or has neither format.
bool ReadInput(const tinyxml2::XMLElement *input, SelectDocument &document)
{
    if (!input) return false;
    if (const tinyxml2::XMLElement *csv = input->FirstChildElement("CSV")) {
        document.inputKind = "csv";
        return ChildBase64(csv, "RecordDelimiter", document.recordDelimiter) &&
               ChildBase64(csv, "FieldDelimiter", document.fieldDelimiter);
    }
    if (const tinyxml2::XMLElement *json = input->FirstChildElement("JSON")) {
        document.inputKind = "json";
        std::string type;
        ChildText(json, "Type", type);
        // Any Type other than "LINES", including an absent one, reads as whole-document JSON.
        document.jsonLines = TrimSpaces(type) == "LINES";
        return true;
    }
    return false;
}

}  // namespace

// Rejects the document when any Object has a missing or empty Key, or when the count is not within
// 1 to kMaxDeleteObjects.
bool ParseDeleteDocument(const std::string &body, DeleteDocument &document)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement *root = RootNamed(doc, body, "Delete");
    if (!root) return false;
    ChildBool(root, "Quiet", document.quiet);
    for (const tinyxml2::XMLElement *object = root->FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        DeleteEntry entry;
        if (!ChildText(object, "Key", entry.key) || entry.key.empty()) return false;
        // VersionId is optional and stays empty when absent.
        ChildText(object, "VersionId", entry.versionId);
        document.objects.push_back(entry);
    }
    // Entries are parsed before the count check, so 1001 objects are all read before the document
    // is refused.
    return !document.objects.empty() && document.objects.size() <= kMaxDeleteObjects;
}

bool ParseTaggingDocument(const std::string &body, TagList &tags)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement *root = RootNamed(doc, body, "Tagging");
    const tinyxml2::XMLElement *set = root ? root->FirstChildElement("TagSet") : nullptr;
    // A Tagging root without a TagSet is refused, but an empty TagSet is accepted and adds no
    // tags.
    if (!set) return false;
    for (const tinyxml2::XMLElement *tag = set->FirstChildElement("Tag"); tag; tag = tag->NextSiblingElement("Tag")) {
        std::string key, value;
        // A Tag without Key fails the whole document; a missing Value gives an empty value. Limits
        // are left to AreValidTags.
        if (!ChildText(tag, "Key", key)) return false;
        ChildText(tag, "Value", value);
        tags.emplace_back(key, value);
    }
    return true;
}

// Splits on '&' and then on the first '=' of each pair. For example, "a=1&b" gives ("a","1") and
// ("b",""). "a=1&&b=2" also yields an empty pair ("",""), which AreValidTags later rejects. A
// trailing '&' adds nothing, because the loop stops at the end of the string.
bool ParseTaggingHeader(const std::string &header, TagList &tags)
{
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find('&', start);
        if (end == std::string::npos) end = header.size();
        const std::string pair = header.substr(start, end - start);
        // Only the first '=' splits the pair, so "k=x=y" gives key "k" and value "x=y" (after
        // decoding).
        const size_t equals = pair.find('=');
        std::string key, value;
        if (!UrlDecode(pair.substr(0, equals), key) ||
            (equals != std::string::npos && !UrlDecode(pair.substr(equals + 1), value))) {
            return false;
        }
        tags.emplace_back(key, value);
        // end is at most size(), so start passes the end after the last pair and the loop stops.
        start = end + 1;
    }
    return true;
}

// Reverses ParseTaggingHeader: {("a","1"),("b","")} becomes "a=1&b=". An empty list gives an empty
// string.
std::string TaggingHeader(const TagList &tags)
{
    std::string header;
    for (const auto &tag : tags) {
        if (!header.empty()) header += "&";
        header += UrlEncode(tag.first) + "=" + UrlEncode(tag.second);
    }
    return header;
}

bool AreValidTags(const TagList &tags)
{
    if (tags.size() > kMaxTags) return false;
    for (const auto &tag : tags) {
        // Sizes are counted in bytes of the stored strings, not in characters.
        if (tag.first.empty() || tag.first.size() > 128 || tag.second.size() > 256) return false;
    }
    return true;
}

bool ParseLiveChannelDocument(const std::string &body, LiveChannelConfig &config)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement *root = RootNamed(doc, body, "LiveChannelConfiguration");
    const tinyxml2::XMLElement *target = root ? root->FirstChildElement("Target") : nullptr;
    if (!target) return false;
    // Description and Status are read from the root, but the other four fields are read from
    // Target.
    ChildText(root, "Description", config.description);
    ChildText(root, "Status", config.status);
    ChildText(target, "Type", config.type);
    ChildText(target, "PlaylistName", config.playlistName);
    std::string duration, count;
    ChildText(target, "FragDuration", duration);
    ChildText(target, "FragCount", count);
    // Status and Type are compared untrimmed, while FragDuration and FragCount are trimmed and
    // must both parse as unsigned numbers.
    return (config.status == "enabled" || config.status == "disabled") && config.type == "HLS" &&
           ParseUint64(TrimSpaces(duration), config.fragDuration) && ParseUint64(TrimSpaces(count), config.fragCount);
}

bool ParseSelectDocument(const std::string &body, SelectDocument &document)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement *root = RootNamed(doc, body, "SelectRequest");
    std::string expression;
    // The Expression is required and is Base64 on the wire; document.expression holds the decoded
    // text.
    if (!root || !ChildText(root, "Expression", expression) ||
        !Base64Decode(TrimSpaces(expression), document.expression)) {
        return false;
    }
    const tinyxml2::XMLElement *output = root->FirstChildElement("OutputSerialization");
    // Both OutputSerialization and a usable InputSerialization are required, even though only the
    // two flags are read from the output.
    if (!output || !ReadInput(root->FirstChildElement("InputSerialization"), document)) return false;
    ChildBool(output, "OutputRawData", document.rawOutput);
    ChildBool(output, "EnablePayloadCrc", document.payloadCrc);
    return true;
}

bool ParseSelectMetaDocument(const std::string &body, SelectDocument &document)
{
    // Each root name is tried against a fresh XMLDocument, because RootNamed parses the body into
    // the document it is given. The first matching root decides the result.
    for (const char *rootName : {"CsvMetaRequest", "JsonMetaRequest"}) {
        tinyxml2::XMLDocument doc;
        if (const tinyxml2::XMLElement *root = RootNamed(doc, body, rootName)) {
            return ReadInput(root->FirstChildElement("InputSerialization"), document);
        }
    }
    return false;
}

}  // namespace YssEmulator
