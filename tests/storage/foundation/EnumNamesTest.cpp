/*
 * Checks the name functions for each storage enumeration through one table-driven helper.
 * EnumTable holds the pair of functions under test, the names in value order, the values expected
 * to read back, and the fallbacks for unknown words and out-of-range values. Each test builds one
 * or more tables and calls Check. Some tests then add direct assertions for cases the table cannot
 * express.
 */
#include "storage/foundation/EnumNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuendalCloud {
namespace YSS {
namespace {

// Checks one enumeration: every value's name, every word read back (in mixed
// case), the fallback for unknown and empty words, and out-of-range values.
template <typename Enum>
struct EnumTable {
    // Check casts each index from 0 to names.size()-1 to Enum, so names must list the values in
    // declaration order starting at zero.
    const char* (*toString)(Enum);
    // May be null for enumerations with no reader, as with CopyDirective; Check then stops after
    // the toString checks.
    Enum (*fromString)(const char*);
    std::vector<std::string> names;    // by value
    // Indices into names. A value left out has a name that is shown but not parsed back to itself:
    // Acl "default" (3) is written out, yet the Acl table leaves it out.
    std::vector<int> readable;         // values whose name reads back
    // What fromString gives for an unknown word, for "" and for a null pointer.
    Enum unmatched;
    // Compared with EXPECT_STREQ, so it must be a real string; tables with no such name pass "".
    const char* outOfRangeName;

    void Check() const
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i], toString(static_cast<Enum>(i)));
        }
        // Three probes: one past the last name, a negative value and a value far above the range.
        EXPECT_STREQ(outOfRangeName, toString(static_cast<Enum>(names.size())));
        EXPECT_STREQ(outOfRangeName, toString(static_cast<Enum>(-1)));
        EXPECT_STREQ(outOfRangeName, toString(static_cast<Enum>(100000)));
        if (fromString == nullptr) {
            return;
        }
        for (int value : readable) {
            std::string upper = names[value];
            for (char& c : upper) {
                // Shifts ASCII a–z down by 32 to upper case and leaves other bytes alone, so
                // "public-read" becomes "PUBLIC-READ". fromString must therefore ignore case.
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
            }
            EXPECT_EQ(static_cast<Enum>(value), fromString(names[value].c_str())) << names[value];
            EXPECT_EQ(static_cast<Enum>(value), fromString(upper.c_str())) << upper;
        }
        EXPECT_EQ(unmatched, fromString("no-such-word"));
        EXPECT_EQ(unmatched, fromString(""));
        // A null pointer must be handled like an unknown word, not dereferenced.
        EXPECT_EQ(unmatched, fromString(nullptr));
    }
};

TEST(EnumNamesTest, Acl)
{
    // "default" has value 3 and is also the out-of-range name; unknown words parse to Default.
    EnumTable<AclType>{AclToString, AclFromString,
                       {"private", "public-read", "public-read-write", "default"}, {0, 1, 2},
                       AclType::Default, "default"}
        .Check();
}

TEST(EnumNamesTest, StorageClass)
{
    // "Standard" (0) is both the unmatched result and the out-of-range name, so only 1 to 3 are
    // listed as readable.
    EnumTable<StorageClassType>{StorageClassToString, StorageClassFromString,
                                {"Standard", "IA", "Archive", "ColdArchive"}, {1, 2, 3},
                                StorageClassType::Standard, "Standard"}
        .Check();
    // All-capital spelling of a mixed-case name still parses.
    EXPECT_EQ(StorageClassType::Archive, StorageClassFromString("ARCHIVE"));
    // This result is also the fallback, so it holds whether or not the word itself matched.
    EXPECT_EQ(StorageClassType::Standard, StorageClassFromString("Standard"));
}

TEST(EnumNamesTest, CopyDirective)
{
    // There is no reader, and values outside COPY and REPLACE print as "".
    EnumTable<CopyDirective>{CopyDirectiveToString, nullptr, {"COPY", "REPLACE"}, {}, CopyDirective::Copy, ""}
        .Check();
}

TEST(EnumNamesTest, RuleStatus)
{
    // Only "Enabled" is listed as readable, and every unknown word parses to Disabled.
    EnumTable<RuleStatus>{StatusToString, StatusFromString, {"Enabled", "Disabled"}, {0}, RuleStatus::Disabled,
                          "Disabled"}
        .Check();
}

TEST(EnumNamesTest, LiveChannelStatus)
{
    EnumTable<LiveChannelStatus>{LiveChannelStatusToString, LiveChannelStatusFromString,
                                 {"enabled", "disabled", "idle", "live"}, {0, 1, 2, 3},
                                 LiveChannelStatus::Unknown, ""}
        .Check();
    // An unknown word parses to the raw value 99, outside the four named values. Printing it then
    // gives the out-of-range text "".
    EXPECT_EQ(99, static_cast<int>(LiveChannelStatusFromString("paused")));
    EXPECT_STREQ("", LiveChannelStatusToString(LiveChannelStatusFromString("paused")));
}

TEST(EnumNamesTest, SimpleNotSetTables)
{
    // In each NotSet table, index 0 is the fallback in both directions, so only the later values
    // are checked as readable.
    EnumTable<PayerType>{RequestPayerToString, RequestPayerFromString, {"NotSet", "BucketOwner", "Requester"},
                         {1, 2}, PayerType::NotSet, "NotSet"}
        .Check();
    EnumTable<SseAlgorithm>{SseAlgorithmToString, SseAlgorithmFromString, {"NotSet", "KMS", "AES256"}, {1, 2},
                            SseAlgorithm::NotSet, "NotSet"}
        .Check();
    EnumTable<RedundancyType>{DataRedundancyTypeToString, DataRedundancyTypeFromString, {"NotSet", "LRS", "ZRS"},
                              {1, 2}, RedundancyType::NotSet, "NotSet"}
        .Check();
    EnumTable<VersioningStatus>{VersioningStatusToString, VersioningStatusFromString,
                                {"NotSet", "Enabled", "Suspended"}, {1, 2}, VersioningStatus::NotSet, "NotSet"}
        .Check();
}

TEST(EnumNamesTest, InventoryTables)
{
    EnumTable<InventoryFormat>{InventoryFormatToString, InventoryFormatFromString, {"NotSet", "CSV"}, {1},
                               InventoryFormat::NotSet, "NotSet"}
        .Check();
    EnumTable<InventoryFrequency>{InventoryFrequencyToString, InventoryFrequencyFromString,
                                  {"NotSet", "Daily", "Weekly"}, {1, 2}, InventoryFrequency::NotSet, "NotSet"}
        .Check();
    EnumTable<InventoryIncludedObjectVersions>{InventoryIncludedObjectVersionsToString,
                                               InventoryIncludedObjectVersionsFromString,
                                               {"NotSet", "All", "Current"}, {1, 2},
                                               InventoryIncludedObjectVersions::NotSet, "NotSet"}
        .Check();
    // Seven names; the six fields from 1 to 6 must each read back.
    EnumTable<InventoryOptionalField>{InventoryOptionalFieldToString, InventoryOptionalFieldFromString,
                                      {"NotSet", "Size", "LastModifiedDate", "ETag", "StorageClass",
                                       "IsMultipartUploaded", "EncryptionStatus"},
                                      {1, 2, 3, 4, 5, 6}, InventoryOptionalField::NotSet, "NotSet"}
        .Check();
}

TEST(EnumNamesTest, RestoreTier)
{
    // "Standard" (1) is the fallback for unknown words, so only Expedited (0) and Bulk (2) are
    // listed as readable.
    EnumTable<RestoreTier>{RestoreTierToString, RestoreTierFromString, {"Expedited", "Standard", "Bulk"}, {0, 2},
                           RestoreTier::Standard, "Standard"}
        .Check();
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
