/*
 * Value type for one bucket, with a getter and a setter for each field. Strings start empty, the
 * storage class starts as Standard and the owner is default-built. ReadBucketFields fills it and
 * leaves any field without text at its current value. Nothing checks the fields, so a setter
 * stores whatever it is given.
 */
#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/Owner.h"

namespace QuendalCloud {
namespace YSS {

// One bucket of a listing; also what creating a bucket answers (all empty).
class ListedBucket
{
public:
    // The defaulted constructor relies on the member initializers below.
    ListedBucket() = default;

    const std::string& Location() const { return mLocation; }
    void SetLocation(const std::string& location) { mLocation = location; }
    const std::string& Name() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    // As the service sends it.
    const std::string& CreationDate() const { return mCreationDate; }
    void SetCreationDate(const std::string& date) { mCreationDate = date; }
    const std::string& IntranetEndpoint() const { return mIntranetEndpoint; }
    void SetIntranetEndpoint(const std::string& endpoint) { mIntranetEndpoint = endpoint; }
    const std::string& ExtranetEndpoint() const { return mExtranetEndpoint; }
    void SetExtranetEndpoint(const std::string& endpoint) { mExtranetEndpoint = endpoint; }
    StorageClassType StorageClass() const { return mStorageClass; }
    void SetStorageClass(StorageClassType storageClass) { mStorageClass = storageClass; }
    const YSS::Owner& Owner() const { return mOwner; }
    void SetOwner(const YSS::Owner& owner) { mOwner = owner; }

private:
    std::string mLocation;
    std::string mName;
    std::string mCreationDate;
    std::string mIntranetEndpoint;
    std::string mExtranetEndpoint;
    // This stays Standard when a bucket element has no readable "StorageClass", because
    // ReadBucketFields starts from the current value.
    StorageClassType mStorageClass = StorageClassType::Standard;
    YSS::Owner mOwner;
};

} // namespace YSS
} // namespace QuendalCloud
