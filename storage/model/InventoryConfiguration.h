/*
 * Declares an inventory configuration as a plain value with getters and setters, plus Read and
 * Compose for its XML form, and a list alias for holding several. The tinyxml2 element is only
 * forward-declared, so users of this header need not include tinyxml2.
 */
#pragma once

#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/model/InventoryDestination.h"
#include "storage/model/InventoryFilter.h"

namespace tinyxml2 {
// A declaration is enough, because the header takes the element only by reference.
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

using InventoryOptionalFields = std::vector<InventoryOptionalField>;

// A scheduled listing of the bucket's objects written into a destination bucket.
class InventoryConfiguration
{
public:
    // Defaults: empty id, empty filter and destination, and no optional fields.
    InventoryConfiguration() = default;

    const std::string& Id() const { return mId; }
    void SetId(const std::string& id) { mId = id; }
    bool IsEnabled() const { return mIsEnabled; }
    void SetIsEnabled(bool isEnabled) { mIsEnabled = isEnabled; }
    const InventoryFilter& Filter() const { return mFilter; }
    void SetFilter(const InventoryFilter& filter) { mFilter = filter; }
    const InventoryDestination& Destination() const { return mDestination; }
    void SetDestination(const InventoryDestination& destination) { mDestination = destination; }
    InventoryFrequency Schedule() const { return mSchedule; }
    void SetSchedule(InventoryFrequency frequency) { mSchedule = frequency; }
    InventoryIncludedObjectVersions IncludedObjectVersions() const { return mIncludedObjectVersions; }
    void SetIncludedObjectVersions(InventoryIncludedObjectVersions versions) { mIncludedObjectVersions = versions; }
    const InventoryOptionalFields& OptionalFields() const { return mOptionalFields; }
    void SetOptionalFields(const InventoryOptionalFields& fields) { mOptionalFields = fields; }

    // Reads an "InventoryConfiguration" element into this configuration.
    void Read(const tinyxml2::XMLElement& element);
    // The element as Read reads it, at two blanks per level.
    std::string Compose() const;

private:
    std::string mId;
    // Disabled until set or read; Compose always writes this value.
    bool mIsEnabled = false;
    InventoryFilter mFilter;
    InventoryDestination mDestination;
    // Both enums stay NotSet until set or read, and Compose writes whatever name their ToString
    // functions give for NotSet.
    InventoryFrequency mSchedule = InventoryFrequency::NotSet;
    InventoryIncludedObjectVersions mIncludedObjectVersions = InventoryIncludedObjectVersions::NotSet;
    InventoryOptionalFields mOptionalFields;
};

using InventoryConfigurationList = std::vector<InventoryConfiguration>;

} // namespace YSS
} // namespace QuendalCloud
