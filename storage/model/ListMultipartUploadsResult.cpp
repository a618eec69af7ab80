/*
 * Parses a multipart-upload listing page. The encoding type is read first and turned into a
 * decoder. That decoder is applied to the key markers, the common prefixes and each upload key,
 * while upload IDs and initiation times stay raw. Paging fields come from the root, and each
 * Upload child becomes one MultipartUpload.
 */
#include "storage/model/ListMultipartUploadsResult.h"

#include <tinyxml2.h>

#include "storage/model/ListingReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

ListMultipartUploadsResult::ListMultipartUploadsResult() : mMaxUploads(0), mIsTruncated(false)
{
}

ListMultipartUploadsResult::ListMultipartUploadsResult(const std::string& body) : ListMultipartUploadsResult()
{
    Parse(body);
}

ListMultipartUploadsResult::ListMultipartUploadsResult(const std::shared_ptr<std::iostream>& body)
    : ListMultipartUploadsResult()
{
    Parse(ReadWholeStream(body));
}

void ListMultipartUploadsResult::Parse(const std::string& body)
{
    using tinyxml2::XMLElement;
    // Uses RootMatch on "ListMultipartUploadsResult".
    ParseXml(body, "ListMultipartUploadsResult", ParseRule::RootMatch, [this](const XMLElement& root) {
        ReadChildText(root, "Bucket", mBucket);
        ReadChildText(root, "EncodingType", mEncodingType);
        // Must be built after EncodingType is read, because every decode below depends on it.
        const ListingText decoded(mEncodingType);

        ReadChildText(root, "KeyMarker", mKeyMarker);
        ReadChildText(root, "UploadIdMarker", mUploadIdMarker);
        ReadChildText(root, "NextKeyMarker", mNextKeyMarker);
        ReadChildText(root, "NextUploadIdMarker", mNextUploadIdMarker);
        ReadChildUint32(root, "MaxUploads", mMaxUploads);
        // Only the key markers are decoded. Upload ID markers are kept as read.
        mKeyMarker = decoded(mKeyMarker);
        mNextKeyMarker = decoded(mNextKeyMarker);

        // Common prefixes are decoded with the same decoder as the keys.
        ReadCommonPrefixes(root, decoded, mCommonPrefixes);
        ReadChildXmlBool(root, "IsTruncated", mIsTruncated);
        for (const XMLElement* node = root.FirstChildElement("Upload"); node != nullptr;
             node = node->NextSiblingElement("Upload")) {
            // Reused for all three fields. Each setter runs only when its read succeeds, so a
            // missing element never passes on a value left from an earlier read.
            std::string text;
            MultipartUpload upload;
            if (ReadChildText(*node, "Key", text)) {
                // The key is decoded, while UploadId and Initiated keep their raw text.
                upload.SetKey(decoded(text));
            }
            if (ReadChildText(*node, "UploadId", text)) {
                upload.SetUploadId(text);
            }
            if (ReadChildText(*node, "Initiated", text)) {
                upload.SetInitiated(text);
            }
            // Appended even if every field was missing, giving an upload with default values.
            mMultipartUploadList.push_back(upload);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
