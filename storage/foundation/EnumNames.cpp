/*
 * Maps the wire-protocol enumerations to and from their text names using two kinds of static
 * table. A name array is indexed by the enumeration's numeric value, so its entries must follow
 * the enum's numbering, and NameOf checks the index against its bounds. A Word array lists the
 * accepted lower-case spellings, and ValueOf lower-cases the input and searches the array in
 * order. Each public function only picks a table and a fallback, which covers out-of-range values
 * and unknown words. Several Word tables leave out the value that their fallback already gives.
 */
#include "storage/foundation/EnumNames.h"

#include <cstddef>
#include <string>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Values that do not belong to the enumeration get the fallback instead of
// reading past the table.
template <typename Enum, std::size_t N>
const char* NameOf(Enum value, const char* const (&names)[N], const char* fallback)
{
    // Going through long long keeps a negative underlying value negative, so it fails the first
    // test instead of wrapping to a huge index.
    const auto index = static_cast<long long>(value);
    return index >= 0 && index < static_cast<long long>(N) ? names[index] : fallback;
}

// One accepted spelling. The word must be all lower case, because it is compared with the
// lower-cased input.
template <typename Enum>
struct Word {
    const char* word;
    Enum value;
};

template <typename Enum, std::size_t N>
Enum ValueOf(const char* name, const Word<Enum> (&words)[N], Enum fallback)
{
    const std::string lower = ToLower(name);
    for (const auto& entry : words) {
        // An exact match after lower-casing: "Public-Read" matches "public-read", but "
        // public-read" with a leading blank does not.
        if (lower == entry.word) {
            return entry.value;
        }
    }
    return fallback;
}

// Index 3 is "default", so AclType::Default prints as "default". Parsing "default" finds no word
// and reaches the same value through the fallback.
const char* const kAclNames[] = {"private", "public-read", "public-read-write", "default"};
const Word<AclType> kAclWords[] = {
    {"private", AclType::Private},
    {"public-read", AclType::PublicRead},
    {"public-read-write", AclType::PublicReadWrite},
};

const char* const kStorageClassNames[] = {"Standard", "IA", "Archive", "ColdArchive"};
// There is no entry for "standard", so that word, like any unlisted word, parses as Standard
// through the fallback.
const Word<StorageClassType> kStorageClassWords[] = {
    {"ia", StorageClassType::IA},
    {"archive", StorageClassType::Archive},
    {"coldarchive", StorageClassType::ColdArchive},
};

// CopyDirective is only converted to text. A value outside the enumeration gives an empty string.
const char* const kCopyDirectiveNames[] = {"COPY", "REPLACE"};

const char* const kRuleStatusNames[] = {"Enabled", "Disabled"};
// Only "enabled" is listed. "disabled" and any unknown word give Disabled through the fallback.
const Word<RuleStatus> kRuleStatusWords[] = {{"enabled", RuleStatus::Enabled}};

// Unknown (99) lies past index 3, so it prints as "". An unlisted word parses as Unknown, which
// therefore does not round-trip.
const char* const kLiveChannelStatusNames[] = {"enabled", "disabled", "idle", "live"};
const Word<LiveChannelStatus> kLiveChannelStatusWords[] = {
    {"enabled", LiveChannelStatus::Enabled},
    {"disabled", LiveChannelStatus::Disabled},
    {"idle", LiveChannelStatus::Idle},
    {"live", LiveChannelStatus::Live},
};

// Index 0 prints "NotSet", but the word "notset" is not listed and reaches NotSet only through the
// fallback. The same holds for every NotSet table below.
const char* const kPayerNames[] = {"NotSet", "BucketOwner", "Requester"};
const Word<PayerType> kPayerWords[] = {
    {"bucketowner", PayerType::BucketOwner},
    {"requester", PayerType::Requester},
};

// Parsing ignores case, so "aes256" and "AES256" both give AES256, which prints back as "AES256".
const char* const kSseAlgorithmNames[] = {"NotSet", "KMS", "AES256"};
const Word<SseAlgorithm> kSseAlgorithmWords[] = {
    {"kms", SseAlgorithm::KMS},
    {"aes256", SseAlgorithm::AES256},
};

const char* const kRedundancyNames[] = {"NotSet", "LRS", "ZRS"};
const Word<RedundancyType> kRedundancyWords[] = {
    {"lrs", RedundancyType::LRS},
    {"zrs", RedundancyType::ZRS},
};

const char* const kVersioningNames[] = {"NotSet", "Enabled", "Suspended"};
const Word<VersioningStatus> kVersioningWords[] = {
    {"enabled", VersioningStatus::Enabled},
    {"suspended", VersioningStatus::Suspended},
};

const char* const kInventoryFormatNames[] = {"NotSet", "CSV"};
const Word<InventoryFormat> kInventoryFormatWords[] = {{"csv", InventoryFormat::CSV}};

const char* const kInventoryFrequencyNames[] = {"NotSet", "Daily", "Weekly"};
const Word<InventoryFrequency> kInventoryFrequencyWords[] = {
    {"daily", InventoryFrequency::Daily},
    {"weekly", InventoryFrequency::Weekly},
};

const char* const kInventoryVersionsNames[] = {"NotSet", "All", "Current"};
const Word<InventoryIncludedObjectVersions> kInventoryVersionsWords[] = {
    {"all", InventoryIncludedObjectVersions::All},
    {"current", InventoryIncludedObjectVersions::Current},
};

// Seven names for the values 0..6 in the enum's order. For example, InventoryOptionalField::ETag
// (3) prints "ETag".
const char* const kInventoryFieldNames[] = {"NotSet",       "Size",
                                            "LastModifiedDate", "ETag",
                                            "StorageClass", "IsMultipartUploaded",
                                            "EncryptionStatus"};
const Word<InventoryOptionalField> kInventoryFieldWords[] = {
    {"size", InventoryOptionalField::Size},
    {"lastmodifieddate", InventoryOptionalField::LastModifiedDate},
    {"etag", InventoryOptionalField::ETag},
    {"storageclass", InventoryOptionalField::StorageClass},
    {"ismultipartuploaded", InventoryOptionalField::IsMultipartUploaded},
    {"encryptionstatus", InventoryOptionalField::EncryptionStatus},
};

// Printed names are capitalised. "bulk" parses to Bulk and prints back as "Bulk", while "standard"
// is unlisted and reaches Standard only through the fallback.
const char* const kRestoreTierNames[] = {"Expedited", "Standard", "Bulk"};
const Word<RestoreTier> kRestoreTierWords[] = {
    {"expedited", RestoreTier::Expedited},
    {"bulk", RestoreTier::Bulk},
};

} // namespace

const char* AclToString(AclType acl)
{
    return NameOf(acl, kAclNames, "default");
}

AclType AclFromString(const char* name)
{
    return ValueOf(name, kAclWords, AclType::Default);
}

const char* StorageClassToString(StorageClassType storageClass)
{
    return NameOf(storageClass, kStorageClassNames, "Standard");
}

StorageClassType StorageClassFromString(const char* name)
{
    return ValueOf(name, kStorageClassWords, StorageClassType::Standard);
}

const char* CopyDirectiveToString(CopyDirective directive)
{
    // Both enumerators are in range, so the empty fallback is reached only by a value outside the
    // enumeration.
    return NameOf(directive, kCopyDirectiveNames, "");
}

const char* StatusToString(RuleStatus status)
{
    return NameOf(status, kRuleStatusNames, "Disabled");
}

RuleStatus StatusFromString(const char* name)
{
    return ValueOf(name, kRuleStatusWords, RuleStatus::Disabled);
}

const char* LiveChannelStatusToString(LiveChannelStatus status)
{
    return NameOf(status, kLiveChannelStatusNames, "");
}

LiveChannelStatus LiveChannelStatusFromString(const char* name)
{
    // Unlike the other parsers, an unknown word here gives a value that has no printed name.
    return ValueOf(name, kLiveChannelStatusWords, LiveChannelStatus::Unknown);
}

const char* RequestPayerToString(PayerType payer)
{
    return NameOf(payer, kPayerNames, "NotSet");
}

PayerType RequestPayerFromString(const char* name)
{
    return ValueOf(name, kPayerWords, PayerType::NotSet);
}

const char* SseAlgorithmToString(SseAlgorithm algorithm)
{
    return NameOf(algorithm, kSseAlgorithmNames, "NotSet");
}

SseAlgorithm SseAlgorithmFromString(const char* name)
{
    return ValueOf(name, kSseAlgorithmWords, SseAlgorithm::NotSet);
}

const char* DataRedundancyTypeToString(RedundancyType type)
{
    return NameOf(type, kRedundancyNames, "NotSet");
}

RedundancyType DataRedundancyTypeFromString(const char* name)
{
    return ValueOf(name, kRedundancyWords, RedundancyType::NotSet);
}

const char* VersioningStatusToString(VersioningStatus status)
{
    return NameOf(status, kVersioningNames, "NotSet");
}

VersioningStatus VersioningStatusFromString(const char* name)
{
    return ValueOf(name, kVersioningWords, VersioningStatus::NotSet);
}

const char* InventoryFormatToString(InventoryFormat format)
{
    return NameOf(format, kInventoryFormatNames, "NotSet");
}

InventoryFormat InventoryFormatFromString(const char* name)
{
    return ValueOf(name, kInventoryFormatWords, InventoryFormat::NotSet);
}

const char* InventoryFrequencyToString(InventoryFrequency frequency)
{
    return NameOf(frequency, kInventoryFrequencyNames, "NotSet");
}

InventoryFrequency InventoryFrequencyFromString(const char* name)
{
    return ValueOf(name, kInventoryFrequencyWords, InventoryFrequency::NotSet);
}

const char* InventoryIncludedObjectVersionsToString(InventoryIncludedObjectVersions versions)
{
    return NameOf(versions, kInventoryVersionsNames, "NotSet");
}

InventoryIncludedObjectVersions InventoryIncludedObjectVersionsFromString(const char* name)
{
    return ValueOf(name, kInventoryVersionsWords, InventoryIncludedObjectVersions::NotSet);
}

const char* InventoryOptionalFieldToString(InventoryOptionalField field)
{
    return NameOf(field, kInventoryFieldNames, "NotSet");
}

InventoryOptionalField InventoryOptionalFieldFromString(const char* name)
{
    return ValueOf(name, kInventoryFieldWords, InventoryOptionalField::NotSet);
}

const char* RestoreTierToString(RestoreTier tier)
{
    // An out-of-range tier prints as "Standard", which matches the parse fallback, so both
    // directions agree on the default.
    return NameOf(tier, kRestoreTierNames, "Standard");
}

RestoreTier RestoreTierFromString(const char* name)
{
    return ValueOf(name, kRestoreTierWords, RestoreTier::Standard);
}

} // namespace YSS
} // namespace QuendalCloud
