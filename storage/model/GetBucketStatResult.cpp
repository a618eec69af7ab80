/*
 * Reads a bucket's usage from a "BucketStat" body. Parse reads Storage, ObjectCount and
 * MultipartUploadCount as 64-bit integers, each one independently of the others.
 */
#include "storage/model/GetBucketStatResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// All three counters start at 0 so they are defined even if the lambda never runs.
GetBucketStatResult::GetBucketStatResult() : mStorage(0), mObjectCount(0), mMultipartUploadCount(0)
{
}

GetBucketStatResult::GetBucketStatResult(const std::string& body) : GetBucketStatResult()
{
    Parse(body);
}

GetBucketStatResult::GetBucketStatResult(const std::shared_ptr<std::iostream>& body) : GetBucketStatResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketStatResult::Parse(const std::string& body)
{
    ParseXml(body, "BucketStat", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildInt64(root, "Storage", mStorage);
        ReadChildInt64(root, "ObjectCount", mObjectCount);
        ReadChildInt64(root, "MultipartUploadCount", mMultipartUploadCount);
    });
}

} // namespace YSS
} // namespace QuendalCloud
