#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/YssResumableBaseRequest.h"

namespace QuendalCloud {
namespace YSS {

// The resumable upload of one local file into one object. The file's size and
// modification time are read once, at construction; the path and the checkpoint
// directory have the same width.
class UploadObjectRequest : public YssResumableBaseRequest
{
public:
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath,
                        const std::string& checkpointDir, std::uint64_t partSize, std::uint32_t threadNum);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath,
                        const std::string& checkpointDir, std::uint64_t partSize, std::uint32_t threadNum,
                        const ObjectMeta& meta);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath,
                        const std::string& checkpointDir);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath,
                        const std::string& checkpointDir, const ObjectMeta& meta);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::string& filePath);

    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath,
                        const std::wstring& checkpointDir, std::uint64_t partSize, std::uint32_t threadNum);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath,
                        const std::wstring& checkpointDir, std::uint64_t partSize, std::uint32_t threadNum,
                        const ObjectMeta& meta);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath,
                        const std::wstring& checkpointDir);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath,
                        const std::wstring& checkpointDir, const ObjectMeta& meta);
    UploadObjectRequest(const std::string& bucket, const std::string& key, const std::wstring& filePath);

    ~UploadObjectRequest() override;

    const std::string& FilePath() const { return mFilePath; }
    const std::wstring& FilePathW() const { return mFilePathW; }
    ObjectMeta& MetaData() { return mMetaData; }
    const ObjectMeta& MetaData() const { return mMetaData; }
    const std::string& EncodingType() const { return mEncodingType; }
    void SetEncodingType(const std::string& encodingType) { mEncodingType = encodingType; }

    // "x-yss-object-acl".
    void SetAcl(AclType acl);
    // "x-yss-callback" and "x-yss-callback-var"; an empty text clears its header.
    void SetCallback(const std::string& callback, const std::string& callbackVar);
    // "x-yss-tagging".
    void SetTagging(const std::string& tagging);

    // The base checks, then 101069 for mixed path widths, then 101028 when the
    // file was not a readable regular file at construction.
    int Validate() const override;

private:
    void RecordFile(bool examined, std::int64_t lastModified, std::int64_t size);

    std::string mFilePath;
    ObjectMeta mMetaData;
    std::string mEncodingType;
    std::wstring mFilePathW;
    bool mFileExamined;
};

} // namespace YSS
} // namespace QuendalCloud
