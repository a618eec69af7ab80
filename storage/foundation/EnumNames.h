#pragma once

namespace QuendalCloud {
namespace YSS {

// The enumerations of the wire protocol. ...ToString returns a static C string and
// is safe for any value; ...FromString compares case-insensitively (ASCII) and falls
// back to the value noted for unknown or empty words (a null pointer counts as empty).

enum class AclType { Private = 0, PublicRead = 1, PublicReadWrite = 2, Default = 3 };
const char* AclToString(AclType acl);                 // out of range: "default"
AclType AclFromString(const char* name);              // unknown: Default

enum class StorageClassType { Standard = 0, IA = 1, Archive = 2, ColdArchive = 3 };
const char* StorageClassToString(StorageClassType storageClass); // out of range: "Standard"
StorageClassType StorageClassFromString(const char* name);       // unknown: Standard

enum class CopyDirective { Copy = 0, Replace = 1 };
const char* CopyDirectiveToString(CopyDirective directive);      // out of range: ""

enum class RuleStatus { Enabled = 0, Disabled = 1 };
const char* StatusToString(RuleStatus status);        // out of range: "Disabled"
RuleStatus StatusFromString(const char* name);        // unknown: Disabled

enum class LiveChannelStatus { Enabled = 0, Disabled = 1, Idle = 2, Live = 3, Unknown = 99 };
const char* LiveChannelStatusToString(LiveChannelStatus status); // above Live: ""
LiveChannelStatus LiveChannelStatusFromString(const char* name); // unknown: Unknown (99)

enum class PayerType { NotSet = 0, BucketOwner = 1, Requester = 2 };
const char* RequestPayerToString(PayerType payer);    // out of range: "NotSet"
PayerType RequestPayerFromString(const char* name);   // unknown: NotSet

enum class SseAlgorithm { NotSet = 0, KMS = 1, AES256 = 2 };
const char* SseAlgorithmToString(SseAlgorithm algorithm); // out of range: "NotSet"
SseAlgorithm SseAlgorithmFromString(const char* name);    // unknown: NotSet

enum class RedundancyType { NotSet = 0, LRS = 1, ZRS = 2 };
const char* DataRedundancyTypeToString(RedundancyType type); // out of range: "NotSet"
RedundancyType DataRedundancyTypeFromString(const char* name); // unknown: NotSet

enum class VersioningStatus { NotSet = 0, Enabled = 1, Suspended = 2 };
const char* VersioningStatusToString(VersioningStatus status); // out of range: "NotSet"
VersioningStatus VersioningStatusFromString(const char* name); // unknown: NotSet

enum class InventoryFormat { NotSet = 0, CSV = 1 };
const char* InventoryFormatToString(InventoryFormat format);   // out of range: "NotSet"
InventoryFormat InventoryFormatFromString(const char* name);   // unknown: NotSet

enum class InventoryFrequency { NotSet = 0, Daily = 1, Weekly = 2 };
const char* InventoryFrequencyToString(InventoryFrequency frequency); // out of range: "NotSet"
InventoryFrequency InventoryFrequencyFromString(const char* name);    // unknown: NotSet

enum class InventoryIncludedObjectVersions { NotSet = 0, All = 1, Current = 2 };
const char* InventoryIncludedObjectVersionsToString(InventoryIncludedObjectVersions versions); // out of range: "NotSet"
InventoryIncludedObjectVersions InventoryIncludedObjectVersionsFromString(const char* name); // unknown: NotSet

enum class InventoryOptionalField {
    NotSet = 0,
    Size = 1,
    LastModifiedDate = 2,
    ETag = 3,
    StorageClass = 4,
    IsMultipartUploaded = 5,
    EncryptionStatus = 6
};
const char* InventoryOptionalFieldToString(InventoryOptionalField field); // out of range: "NotSet"
InventoryOptionalField InventoryOptionalFieldFromString(const char* name); // unknown: NotSet

enum class RestoreTier { Expedited = 0, Standard = 1, Bulk = 2 };
const char* RestoreTierToString(RestoreTier tier);    // out of range: "Standard"
RestoreTier RestoreTierFromString(const char* name);  // unknown: Standard

} // namespace YSS
} // namespace QuendalCloud
