/*
 * Describes a resumable upload of a local file. Every constructor chain ends in one of two full
 * constructors, one for narrow paths and one for wide paths. These set the checkpoint directory,
 * read the file's modification time and size once, and pass them to RecordFile, which stores them
 * in the base request. ACL, callback and tagging settings become metadata headers. If the file
 * could not be examined, construction still succeeds and Validate reports the error later.
 */
#include "storage/model/UploadObjectRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/TimeFormat.h"
#include "storage/model/ObjectHeaders.h"
#include "storage/model/RegularFile.h"

namespace QuendalCloud {
namespace YSS {

// Fills only mFilePath, so the wide path stays empty and Validate's width check sees a narrow-path
// request.
UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::string& filePath, const std::string& checkpointDir,
                                         std::uint64_t partSize, std::uint32_t threadNum)
    : YssResumableBaseRequest(bucket, key, partSize, threadNum), mFilePath(filePath), mFileExamined(true)
{
    SetCheckpointDir(checkpointDir);
    std::int64_t lastModified = 0;
    std::int64_t size = 0;
    // The file is examined only here; nothing in this class reads its time or size again.
    const bool examined = ExamineRegularFile(mFilePath, lastModified, size);
    RecordFile(examined, lastModified, size);
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::string& filePath, const std::string& checkpointDir,
                                         std::uint64_t partSize, std::uint32_t threadNum, const ObjectMeta& meta)
    : UploadObjectRequest(bucket, key, filePath, checkpointDir, partSize, threadNum)
{
    // Assigned after the delegated constructor runs, so the given meta replaces mMetaData whole.
    // ACL, callback or tagging set afterwards are added to it.
    mMetaData = meta;
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::string& filePath, const std::string& checkpointDir)
    : UploadObjectRequest(bucket, key, filePath, checkpointDir, DefaultPartSize, DefaultThreadNum)
{
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::string& filePath, const std::string& checkpointDir,
                                         const ObjectMeta& meta)
    : UploadObjectRequest(bucket, key, filePath, checkpointDir, DefaultPartSize, DefaultThreadNum, meta)
{
}

// No checkpoint directory: an empty one is passed on.
UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::string& filePath)
    : UploadObjectRequest(bucket, key, filePath, std::string())
{
}

// The wide-path counterpart of the narrow constructor: it fills only mFilePathW and examines the
// file through the wide-path call.
UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::wstring& filePath, const std::wstring& checkpointDir,
                                         std::uint64_t partSize, std::uint32_t threadNum)
    : YssResumableBaseRequest(bucket, key, partSize, threadNum), mFilePathW(filePath), mFileExamined(true)
{
    SetCheckpointDir(checkpointDir);
    std::int64_t lastModified = 0;
    std::int64_t size = 0;
    const bool examined = ExamineRegularFileW(mFilePathW, lastModified, size);
    RecordFile(examined, lastModified, size);
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::wstring& filePath, const std::wstring& checkpointDir,
                                         std::uint64_t partSize, std::uint32_t threadNum, const ObjectMeta& meta)
    : UploadObjectRequest(bucket, key, filePath, checkpointDir, partSize, threadNum)
{
    mMetaData = meta;
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::wstring& filePath, const std::wstring& checkpointDir)
    : UploadObjectRequest(bucket, key, filePath, checkpointDir, DefaultPartSize, DefaultThreadNum)
{
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::wstring& filePath, const std::wstring& checkpointDir,
                                         const ObjectMeta& meta)
    : UploadObjectRequest(bucket, key, filePath, checkpointDir, DefaultPartSize, DefaultThreadNum, meta)
{
}

UploadObjectRequest::UploadObjectRequest(const std::string& bucket, const std::string& key,
                                         const std::wstring& filePath)
    : UploadObjectRequest(bucket, key, filePath, std::wstring())
{
}

UploadObjectRequest::~UploadObjectRequest() = default;

void UploadObjectRequest::RecordFile(bool examined, std::int64_t lastModified, std::int64_t size)
{
    // An unreadable file records time 0 and size 0; Validate reports it.
    mFileExamined = examined;
    SetObjectMtime(FormatGmtTime(examined ? lastModified : 0));
    SetObjectSize(examined ? static_cast<std::uint64_t>(size) : 0);
}

void UploadObjectRequest::SetAcl(AclType acl)
{
    // Stored among the metadata headers, under the same header name the object ACL request uses.
    mMetaData.AddHeader("x-yss-object-acl", AclToString(acl));
}

void UploadObjectRequest::SetCallback(const std::string& callback, const std::string& callbackVar)
{
    // Hands both values to SetCallbackHeaders, which works on the metadata.
    SetCallbackHeaders(mMetaData, callback, callbackVar);
}

void UploadObjectRequest::SetTagging(const std::string& tagging)
{
    // The tagging text is stored as given; no tag checks run on it.
    mMetaData.AddHeader("x-yss-tagging", tagging);
}

int UploadObjectRequest::Validate() const
{
    // Checks run in a fixed order and stop at the first failure: the base settings, then the path
    // width rule, then whether the file could be examined.
    int code = YssResumableBaseRequest::Validate();
    if (code == 0) {
        // Passes which of the narrow and wide paths is non-empty; each shown constructor fills
        // only one of them.
        code = ValidatePathWidths(!mFilePath.empty(), !mFilePathW.empty());
    }
    if (code == 0 && !mFileExamined) {
        // An unreadable file reaches this point with size 0, and this flag tells it apart from a
        // real empty file, which also has size 0.
        code = ModelErrorOpenUploadFileFailed;
    }
    return code;
}

} // namespace YSS
} // namespace QuendalCloud
