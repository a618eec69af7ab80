#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/OptionalValue.h"
#include "storage/model/PartList.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Completes a multipart upload with the numbers and ETags of its parts. Sent with
// POST; raises SendContentMd5.
class CompleteMultipartUploadRequest : public YssObjectRequest
{
public:
    CompleteMultipartUploadRequest(const std::string& bucket, const std::string& key);
    CompleteMultipartUploadRequest(const std::string& bucket, const std::string& key, const YSS::PartList& partList);
    CompleteMultipartUploadRequest(const std::string& bucket, const std::string& key, const YSS::PartList& partList,
                                   const std::string& uploadId);
    ~CompleteMultipartUploadRequest() override;

    void SetPartList(const YSS::PartList& partList) { mPartList = partList; }
    const YSS::PartList& PartList() const { return mPartList; }
    void SetUploadId(const std::string& uploadId) { mUploadId = uploadId; }
    const std::string& UploadId() const { return mUploadId; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType.Set(encodingType); }
    ObjectMeta& MetaData() { return mMetaData; }
    const ObjectMeta& MetaData() const { return mMetaData; }

    // "x-yss-object-acl".
    void SetAcl(AclType acl);
    // An empty text clears the header it stands for.
    void SetCallback(const std::string& callback, const std::string& callbackVar);

    // The object checks, then 101019 for an empty part list.
    int Validate() const override;
    // No XML declaration; parts in list order, ETags as stored.
    std::string ComposeBody() const override;
    // The metadata, then the payer header where absent.
    HeaderMap ExtraHeaders() const override;
    // "uploadId" always, "encoding-type" when set.
    ParameterMap ExtraParameters() const override;

private:
    YSS::PartList mPartList;
    std::string mUploadId;
    OptionalValue<std::string> mEncodingType;
    ObjectMeta mMetaData;
};

} // namespace YSS
} // namespace QuendalCloud
