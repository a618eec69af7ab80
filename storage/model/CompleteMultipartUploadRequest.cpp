/*
 * Builds the completion request. The part list becomes the XML body, the upload ID and the
 * optional encoding type become query parameters, and the ACL and callback settings are kept as
 * headers in the object metadata. The shorter constructors delegate to the full one, so every
 * instance gets the SendContentMd5 flag.
 */
#include "storage/model/CompleteMultipartUploadRequest.h"

#include "storage/foundation/Encoding.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

CompleteMultipartUploadRequest::CompleteMultipartUploadRequest(const std::string& bucket, const std::string& key)
    : CompleteMultipartUploadRequest(bucket, key, YSS::PartList())
{
}

CompleteMultipartUploadRequest::CompleteMultipartUploadRequest(const std::string& bucket, const std::string& key,
                                                               const YSS::PartList& partList)
    : CompleteMultipartUploadRequest(bucket, key, partList, std::string())
{
}

CompleteMultipartUploadRequest::CompleteMultipartUploadRequest(const std::string& bucket, const std::string& key,
                                                               const YSS::PartList& partList,
                                                               const std::string& uploadId)
    : YssObjectRequest(bucket, key), mPartList(partList), mUploadId(uploadId)
{
    // ORs the flag in, keeping any flags the base has already set.
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

CompleteMultipartUploadRequest::~CompleteMultipartUploadRequest() = default;

void CompleteMultipartUploadRequest::SetAcl(AclType acl)
{
    mMetaData.AddHeader("x-yss-object-acl", AclToString(acl));
}

void CompleteMultipartUploadRequest::SetCallback(const std::string& callback, const std::string& callbackVar)
{
    SetCallbackHeaders(mMetaData, callback, callbackVar);
}

int CompleteMultipartUploadRequest::Validate() const
{
    const int code = YssObjectRequest::Validate();
    if (code != 0) {
        return code;
    }
    // An empty list fails here rather than producing a body with no parts.
    return mPartList.empty() ? ModelErrorEmptyPartList : 0;
}

std::string CompleteMultipartUploadRequest::ComposeBody() const
{
    std::string body = "<CompleteMultipartUpload>\n";
    for (const Part& part : mPartList) {
        body += "<Part>\n";
        body += "  <PartNumber>" + std::to_string(part.PartNumber()) + "</PartNumber>\n";
        // A checkpoint file can be edited: its ETags must not add elements of their own.
        body += "  <ETag>" + XmlEscapeText(part.ETag()) + "</ETag>\n";
        // No newline follows "</Part>". For parts 1 and 2 the body reads "...</Part><Part>\n
        // <PartNumber>2</PartNumber>...", and the closing root tag follows the last part directly.
        body += "</Part>";
    }
    body += "</CompleteMultipartUpload>";
    return body;
}

HeaderMap CompleteMultipartUploadRequest::ExtraHeaders() const
{
    return MetadataHeaders(mMetaData, false);
}

ParameterMap CompleteMultipartUploadRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // Written even when empty; this map does not start from the base class's parameters.
    parameters["uploadId"] = mUploadId;
    if (mEncodingType.IsSet()) {
        parameters["encoding-type"] = mEncodingType.Value();
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
