/*
 * Reads a bucket's storage cap: Parse calls ParseXml with root "BucketUserQos" and reads only its
 * StorageCapacity child, as a 64-bit integer.
 */
#include "storage/model/GetBucketStorageCapacityResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// Starts at -1 rather than 0, so a cap that was never filled in differs from a cap of zero.
GetBucketStorageCapacityResult::GetBucketStorageCapacityResult() : mStorageCapacity(-1)
{
}

GetBucketStorageCapacityResult::GetBucketStorageCapacityResult(const std::string& body)
    : GetBucketStorageCapacityResult()
{
    Parse(body);
}

GetBucketStorageCapacityResult::GetBucketStorageCapacityResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketStorageCapacityResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketStorageCapacityResult::Parse(const std::string& body)
{
    ParseXml(body, "BucketUserQos", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildInt64(root, "StorageCapacity", mStorageCapacity);
    });
}

} // namespace YSS
} // namespace QuendalCloud
