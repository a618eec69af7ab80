/*
 * Converts an inventory configuration to and from XML. Read walks an "InventoryConfiguration"
 * element, using local helpers for encryption, the bucket destination and the optional fields, and
 * it skips the filter, destination, schedule and field list when their elements are absent.
 * Compose writes the same shape back at two blanks per level. It always emits every element except
 * an empty encryption, and it turns the stored bucket name back into an ARN.
 */
#include "storage/model/InventoryConfiguration.h"

#include <tinyxml2.h>

#include "storage/foundation/Validators.h"
#include "storage/model/XmlReading.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

namespace {

// Each element's presence alone sets its choice, so a document with both elements yields both.
InventoryEncryption ReadEncryption(const XMLElement& element)
{
    InventoryEncryption encryption;
    if (const XMLElement* kms = element.FirstChildElement("SSE-KMS")) {
        std::string keyId;
        ReadChildText(*kms, "KeyId", keyId);
        encryption.SetKmsEncryption(InventoryKmsEncryption(keyId));
    }
    if (element.FirstChildElement("SSE-YSS") != nullptr) {
        encryption.SetServiceEncryption(InventoryServiceEncryption());
    }
    return encryption;
}

InventoryBucketDestination ReadBucketDestination(const XMLElement& element)
{
    InventoryBucketDestination destination;
    // Seeded with the default, NotSet, which stands if ReadChildEnum writes nothing.
    InventoryFormat format = destination.Format();
    ReadChildEnum(element, "Format", InventoryFormatFromString, format);
    destination.SetFormat(format);
    // One buffer is reused for every field; each setter runs only when its element was read, so
    // absent fields keep their defaults.
    std::string text;
    if (ReadChildText(element, "AccountId", text)) {
        destination.SetAccountId(text);
    }
    if (ReadChildText(element, "RoleArn", text)) {
        destination.SetRoleArn(text);
    }
    if (ReadChildText(element, "Bucket", text)) {
        // The wire carries the bucket's ARN while only the name is stored; Compose turns it back
        // with BucketNameToArn.
        destination.SetBucket(BucketNameFromArn(text.c_str()));
    }
    if (ReadChildText(element, "Prefix", text)) {
        destination.SetPrefix(text);
    }
    if (const XMLElement* encryption = element.FirstChildElement("Encryption")) {
        destination.SetEncryption(ReadEncryption(*encryption));
    }
    return destination;
}

// The first "Field" and every element after it, whatever its name.
InventoryOptionalFields ReadOptionalFields(const XMLElement& element)
{
    InventoryOptionalFields fields;
    for (const XMLElement* node = element.FirstChildElement("Field"); node != nullptr;
         node = node->NextSiblingElement()) {
        std::string text;
        // Only elements whose text ReadElementText returns are added; the rest are skipped.
        if (ReadElementText(node, text)) {
            fields.push_back(InventoryOptionalFieldFromString(text.c_str()));
        }
    }
    return fields;
}

std::string EncryptionLines(const InventoryEncryption& encryption)
{
    // With neither choice set, no Encryption element is written, so an empty InventoryEncryption
    // leaves no trace in Compose.
    if (!encryption.HasKmsEncryption() && !encryption.HasServiceEncryption()) {
        return std::string();
    }
    std::string lines = XmlOpenLine(6, "Encryption");
    if (encryption.HasKmsEncryption()) {
        lines += XmlOpenLine(8, "SSE-KMS") + XmlElementLine(10, "KeyId", encryption.KmsEncryption().KeyId()) +
                 XmlCloseLine(8, "SSE-KMS");
    }
    if (encryption.HasServiceEncryption()) {
        // Written self-closed because the service choice holds no settings.
        lines += std::string(8, ' ') + "<SSE-YSS/>\n";
    }
    return lines + XmlCloseLine(6, "Encryption");
}

} // namespace

void InventoryConfiguration::Read(const XMLElement& element)
{
    ReadChildText(element, "Id", mId);
    ReadChildPrefixBool(element, "IsEnabled", mIsEnabled);
    if (const XMLElement* filter = element.FirstChildElement("Filter")) {
        std::string prefix;
        ReadChildText(*filter, "Prefix", prefix);
        mFilter = InventoryFilter(prefix);
    }
    // Both Destination and its YSSBucketDestination child must exist; a missing parent yields
    // nullptr and leaves mDestination unchanged.
    const XMLElement* destination = element.FirstChildElement("Destination");
    if (const XMLElement* bucket = destination ? destination->FirstChildElement("YSSBucketDestination")
        : nullptr) {
        mDestination = InventoryDestination(ReadBucketDestination(*bucket));
    }
    if (const XMLElement* schedule = element.FirstChildElement("Schedule")) {
        // Frequency is read only from inside Schedule; without a Schedule element, mSchedule keeps
        // its value.
        ReadChildEnum(*schedule, "Frequency", InventoryFrequencyFromString, mSchedule);
    }
    ReadChildEnum(element, "IncludedObjectVersions", InventoryIncludedObjectVersionsFromString,
                  mIncludedObjectVersions);
    if (const XMLElement* fields = element.FirstChildElement("OptionalFields")) {
        // Replaces any fields already held rather than adding to them.
        mOptionalFields = ReadOptionalFields(*fields);
    }
}

std::string InventoryConfiguration::Compose() const
{
    // Only the bucket destination is written; InventoryDestination holds nothing else.
    const InventoryBucketDestination& bucket = mDestination.BucketDestination();
    std::string lines = XmlOpenLine(0, "InventoryConfiguration");
    lines += XmlElementLine(2, "Id", mId);
    // Written as text even when false; a default configuration gives <IsEnabled>false</IsEnabled>.
    lines += XmlElementLine(2, "IsEnabled", mIsEnabled ? "true" : "false");
    // The Filter element with its Prefix is always emitted, even when the prefix is empty.
    lines += XmlOpenLine(2, "Filter") + XmlElementLine(4, "Prefix", mFilter.Prefix()) + XmlCloseLine(2, "Filter");
    lines += XmlOpenLine(2, "Destination") + XmlOpenLine(4, "YSSBucketDestination");
    lines += XmlElementLine(6, "Format", InventoryFormatToString(bucket.Format()));
    lines += XmlElementLine(6, "AccountId", bucket.AccountId());
    lines += XmlElementLine(6, "RoleArn", bucket.RoleArn());
    lines += XmlElementLine(6, "Bucket", BucketNameToArn(bucket.Bucket()));
    lines += XmlElementLine(6, "Prefix", bucket.Prefix());
    lines += EncryptionLines(bucket.Encryption());
    lines += XmlCloseLine(4, "YSSBucketDestination") + XmlCloseLine(2, "Destination");
    lines += XmlOpenLine(2, "Schedule") + XmlElementLine(4, "Frequency", InventoryFrequencyToString(mSchedule)) +
             XmlCloseLine(2, "Schedule");
    lines += XmlElementLine(2, "IncludedObjectVersions",
                            InventoryIncludedObjectVersionsToString(mIncludedObjectVersions));
    // Written even with no fields, giving an empty open and close pair.
    lines += XmlOpenLine(2, "OptionalFields");
    for (InventoryOptionalField field : mOptionalFields) {
        lines += XmlElementLine(4, "Field", InventoryOptionalFieldToString(field));
    }
    lines += XmlCloseLine(2, "OptionalFields");
    return lines + XmlCloseLine(0, "InventoryConfiguration");
}

} // namespace YSS
} // namespace QuendalCloud
