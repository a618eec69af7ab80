/*
 * Parses the answer to a multipart initiation from an "InitiateMultipartUploadResult" XML body. It
 * takes the bucket, key, upload id and encoding type, and URL-decodes the key when the encoding
 * type calls for it.
 */
#include "storage/model/InitiateMultipartUploadResult.h"

#include <tinyxml2.h>

#include "storage/foundation/Encoding.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

InitiateMultipartUploadResult::InitiateMultipartUploadResult() = default;

InitiateMultipartUploadResult::InitiateMultipartUploadResult(const std::string& body)
{
    Parse(body);
}

InitiateMultipartUploadResult::InitiateMultipartUploadResult(const std::shared_ptr<std::iostream>& body)
{
    Parse(ReadWholeStream(body));
}

void InitiateMultipartUploadResult::Parse(const std::string& body)
{
    ParseXml(body, "InitiateMultipartUploadResult", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "EncodingType", mEncodingType);
        ReadChildText(root, "Bucket", mBucket);
        ReadChildText(root, "Key", mKey);
        ReadChildText(root, "UploadId", mUploadId);
        // The decode runs after all reads so that the encoding type is known; the bucket and
        // upload id stay as sent.
        if (IsUrlEncodingType(mEncodingType)) {
            mKey = UrlDecode(mKey);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
