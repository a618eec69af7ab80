/*
 * Serves the VOD OpenAPI actions of the emulator. A static table maps each action name to its
 * required parameters and a member handler; Run checks that the parameters are present, then calls
 * the handler. Handlers read a per-region copy of categories, storages, template groups and
 * workflows, create and look up records in the media registry, query the storage emulator for
 * object state, and return JSON answers. A media record is visible only to calls with the same
 * region and access key id, and only while it is not deleted.
 */
#include "tools/openapi-emulator/ApiActions.h"

#include <algorithm>
#include <vector>

#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/Emulator.h"
#include "tools/emulator/WireText.h"
#include "tools/openapi-emulator/MediaRegistry.h"
#include "tools/openapi-emulator/RegionStore.h"
#include "tools/openapi-emulator/RequestChecker.h"

namespace VodOpenApiEmulator {

// One entry of the action table: the action name, the parameters that must be present, and the
// member function that handles it.
struct ApiActions::Row {
    const char *action;
    std::vector<const char *> required;
    Handler run;
};

namespace {

// The upper bound of every PageSize parameter.
const int kMaxPageSize = 100;

// A decimal integer with an optional "-", no overflow; false for anything else.
bool ParseInt64(const std::string &text, int64_t &value)
{
    // A lone "-" fails because the rest is empty; "-0" gives 0, and INT64_MIN is rejected because
    // its magnitude exceeds INT64_MAX.
    bool negative = !text.empty() && text[0] == '-';
    uint64_t magnitude = 0;
    if (!YssEmulator::ParseUint64(negative ? text.substr(1) : text, magnitude) ||
        magnitude > static_cast<uint64_t>(INT64_MAX)) {
        return false;
    }
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

ApiAnswer InvalidParameter(const std::string &name, const std::string &why)
{
    return ApiAnswer::Error(400, "InvalidParameter." + name, "The parameter \"" + name + "\" " + why + ".");
}

// A positive page parameter no larger than max, or fallback when absent.
std::optional<ApiAnswer> ReadPageParameter(const ApiCall &call, const std::string &name, int64_t fallback,
                                           int64_t max, int64_t &value)
{
    // value is set to fallback first, so an absent parameter leaves it there. The result carries
    // an error answer, and nullopt means the value can be used.
    value = fallback;
    if (!call.Has(name)) return std::nullopt;
    if (!ParseInt64(call.Param(name), value) || value < 1 || value > max) {
        return InvalidParameter(name, "must be a whole number from 1 to " + std::to_string(max));
    }
    return std::nullopt;
}

// Splits on commas and trims each id; empty pieces are dropped, so " a, ,b," gives ["a", "b"], and
// duplicates are kept.
std::vector<std::string> SplitIds(const std::string &text)
{
    std::vector<std::string> ids;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        std::string id = YssEmulator::TrimSpaces(
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (!id.empty()) ids.push_back(id);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return ids;
}

template <typename T, typename ToJson>
Json::Value JsonArray(const std::vector<T> &items, const ToJson &toJson)
{
    Json::Value array(Json::arrayValue);
    for (const T &item : items) array.append(toJson(item));
    return array;
}

const Category *FindCategory(const RegionData &data, int64_t cateId)
{
    for (const Category &category : data.categories) {
        if (category.cateId == cateId) return &category;
    }
    return nullptr;
}

std::vector<const Category *> ChildrenOf(const RegionData &data, int64_t parentId)
{
    std::vector<const Category *> children;
    for (const Category &category : data.categories) {
        if (category.parentId == parentId) children.push_back(&category);
    }
    return children;
}

// A negative subTotal means none was configured, so the count of direct children is reported.
int ReportedSubTotal(const RegionData &data, const Category &category)
{
    return category.subTotal >= 0 ? category.subTotal : static_cast<int>(ChildrenOf(data, category.cateId).size());
}

Json::Value CategoryJson(const RegionData &data, const Category &category, bool withSubTotal)
{
    Json::Value value;
    value["CateId"] = Json::Int64(category.cateId);
    value["CateName"] = category.cateName;
    value["ParentId"] = Json::Int64(category.parentId);
    value["Level"] = category.level;
    // Type is always "default", whatever the category.
    value["Type"] = "default";
    if (withSubTotal) value["SubTotal"] = ReportedSubTotal(data, category);
    return value;
}

}  // namespace

ApiActions::ApiActions(Services services) : mServices(std::move(services)) {}

const ApiActions::Row *ApiActions::Find(const std::string &action)
{
    // Action names match exactly and case-sensitively by a linear scan of this static table.
    static const Row kRows[] = {
        {"SearchMedia", {}, &ApiActions::SearchMedia},
        {"CreateUploadVideo", {"Title", "FileName"}, &ApiActions::CreateUploadVideo},
        {"RefreshUploadVideo", {"VideoId"}, &ApiActions::RefreshUploadVideo},
        {"CreateUploadImage", {"ImageType"}, &ApiActions::CreateUploadImage},
        {"ListTranscodeTemplateGroup", {}, &ApiActions::ListTranscodeTemplateGroup},
        {"GetStorageList", {}, &ApiActions::GetStorageList},
        {"ListWorkflow", {}, &ApiActions::ListWorkflow},
        {"GetCategories", {}, &ApiActions::GetCategories},
        {"DeleteVideo", {"VideoIds"}, &ApiActions::DeleteVideo},
        {"DeleteImage", {"DeleteImageType", "ImageIds"}, &ApiActions::DeleteImage},
    };
    for (const Row &row : kRows) {
        if (action == row.action) return &row;
    }
    return nullptr;
}

bool ApiActions::Knows(const std::string &action) { return Find(action) != nullptr; }

ApiAnswer ApiActions::Run(const ApiCall &call)
{
    const Row *row = Find(call.Param("Action"));
    if (!row) return ApiAnswer::Error(404, "InvalidAction.NotFound", "Specified api is not found.");
    // Only presence is checked, so a parameter given with an empty value passes here.
    for (const char *name : row->required) {
        if (!call.Has(name)) {
            return ApiAnswer::Error(400, "MissingParameter",
                                    std::string("The input parameter \"") + name +
                                        "\" that is mandatory for processing this request is not supplied.");
        }
    }
    // Calls the handler's member function pointer on this object.
    return (this->*row->run)(call);
}

std::optional<MediaRecord> ApiActions::OwnMedia(const ApiCall &call, const std::string &mediaId,
                                                const std::string &type) const
{
    auto record = mServices.media.Find(mediaId);
    // The record is returned only when its type, region and access key id all match the call and
    // it is not deleted; otherwise nullopt, which callers report as not found.
    if (!record || record->deleted || record->type != type || record->region != call.region ||
        record->accessKeyId != call.accessKeyId) {
        return std::nullopt;
    }
    return record;
}

ApiAnswer ApiActions::SearchMedia(const ApiCall &call)
{
    auto account = mServices.accounts.FindAccount(call.accessKeyId);
    // An account flagged this way makes every search fail with 404.
    if (account && account->searchMediaNotFound) {
        return ApiAnswer::Error(404, "InvalidVideo.NotFound", "The video does not exist.");
    }
    ApiAnswer answer;
    Json::Value list(Json::arrayValue);
    for (const MediaRecord &record : mServices.media.All()) {
        // The record's own type is passed, so this filters only on deleted state, region and
        // access key id.
        if (!OwnMedia(call, record.mediaId, record.type)) continue;
        bool stored = mServices.storage.GetObjectInfo(record.bucket, record.objectKey).has_value();
        Json::Value media;
        media["MediaType"] = record.type;
        media["MediaId"] = record.mediaId;
        Json::Value &info = media[record.type == "video" ? "Video" : "Image"];
        info[record.type == "video" ? "VideoId" : "ImageId"] = record.mediaId;
        info["Title"] = record.title;
        info["CateId"] = record.cateId;
        // "Normal" once the object exists in storage, "Uploading" before that.
        info["Status"] = stored ? "Normal" : "Uploading";
        list.append(media);
    }
    // Total is the number of records listed; there is no paging.
    answer.document["Total"] = list.size();
    answer.document["MediaList"] = list;
    return answer;
}

std::optional<ApiAnswer> ApiActions::CheckUploadTargets(const ApiCall &call, const RegionData &data,
                                                        StorageEntry &storage) const
{
    const std::string location = call.Param("StorageLocation");
    auto found = std::find_if(data.storages.begin(), data.storages.end(), [&](const StorageEntry &candidate) {
        // With no StorageLocation given, the storage marked defaultUpload is chosen; otherwise the
        // location must match exactly.
        return location.empty() ? candidate.defaultUpload : candidate.location == location;
    });
    // If nothing is marked defaultUpload, the first storage of the region is used.
    if (found == data.storages.end() && location.empty() && !data.storages.empty()) found = data.storages.begin();
    if (found == data.storages.end()) {
        return ApiAnswer::Error(400, "InvalidStorage.NotFound",
                                "The storage location \"" + location + "\" does not exist in this region.");
    }
    storage = *found;
    // The storage is a copy, so filling in the emulator's bucket does not change the region data.
    if (storage.bucket.empty()) storage.bucket = mServices.bucket;

    const std::string group = call.Param("TemplateGroupId");
    // TemplateGroupId and WorkflowId are checked only when they are non-empty; the checks run in a
    // fixed order, so the first failing one decides the error.
    if (!group.empty() && std::none_of(data.templateGroups.begin(), data.templateGroups.end(),
                                       [&](const TemplateGroup &g) { return g.templateGroupId == group; })) {
        return ApiAnswer::Error(400, "InvalidTemplateGroupId.NotFound",
                                "The transcode template group \"" + group + "\" does not exist in this region.");
    }
    const std::string workflow = call.Param("WorkflowId");
    if (!workflow.empty() && std::none_of(data.workflows.begin(), data.workflows.end(),
                                          [&](const Workflow &w) { return w.workflowId == workflow; })) {
        return ApiAnswer::Error(400, "InvalidWorkflowId.NotFound",
                                "The workflow \"" + workflow + "\" does not exist in this region.");
    }
    int64_t cateId = -1;
    // CateId -1 needs no category; text that does not parse is reported as not found rather than
    // as a bad parameter.
    if (call.Has("CateId") && (!ParseInt64(call.Param("CateId"), cateId) ||
                               (cateId != -1 && !FindCategory(data, cateId)))) {
        return ApiAnswer::Error(400, "InvalidCateId.NotFound",
                                "The category \"" + call.Param("CateId") + "\" does not exist in this region.");
    }
    return std::nullopt;
}

ApiAnswer ApiActions::UploadCredentials(const MediaRecord &record, const char *idMember)
{
    auto key = mServices.media.IssueKey(record.mediaId);
    // IssueKey can fail when the record is gone, which gives a 500.
    if (!key) return ApiAnswer::Error(500, "InternalError", "The media vanished while its key was issued.");
    Json::Value address;
    address["Endpoint"] = mServices.storage.Url();
    address["Bucket"] = record.bucket;
    address["FileName"] = record.objectKey;
    Json::Value auth;
    auth["AccessKeyId"] = key->credential.accessKeyId;
    auth["AccessKeySecret"] = key->credential.accessKeySecret;
    auth["SecurityToken"] = key->credential.securityToken;
    auth["Expiration"] = key->expiration;
    auth["Region"] = record.region;

    ApiAnswer answer;
    answer.document[idMember] = record.mediaId;
    // UploadAddress and UploadAuth are Base64 of the JSON text of each object.
    answer.document["UploadAddress"] = YssEmulator::Base64Encode(WriteJson(address));
    answer.document["UploadAuth"] = YssEmulator::Base64Encode(WriteJson(auth));
    return answer;
}

ApiAnswer ApiActions::CreateUploadVideo(const ApiCall &call)
{
    RegionData data = mServices.regions.Get(call.region);
    StorageEntry storage;
    if (auto error = CheckUploadTargets(call, data, storage)) return *error;
    const std::string fileName = call.Param("FileName");
    size_t dot = fileName.rfind('.');
    // The extension is the text after the last dot; it must be non-empty and contain no '/'.
    // "a.mp4" passes; "movie." and "dir.v/file" fail.
    if (dot == std::string::npos || dot + 1 == fileName.size() || fileName.find('/', dot) != std::string::npos) {
        return ApiAnswer::Error(400, "InvalidFileName.Extension", "The file name \"" + fileName +
                                                                     "\" has no extension.");
    }
    uint64_t fileSize = 0;
    // FileSize is optional and stays 0 when absent.
    if (call.Has("FileSize") && !YssEmulator::ParseUint64(call.Param("FileSize"), fileSize)) {
        return InvalidParameter("FileSize", "must be a whole number of bytes");
    }

    MediaRecord record;
    record.mediaId = mServices.media.NewMediaId();
    record.type = "video";
    record.region = call.region;
    record.accessKeyId = call.accessKeyId;
    record.title = call.Param("Title");
    record.fileName = fileName;
    record.fileSize = fileSize;
    // CateId is stored as the raw text given in the call.
    record.cateId = call.Param("CateId");
    record.templateGroupId = call.Param("TemplateGroupId");
    record.workflowId = call.Param("WorkflowId");
    record.storageLocation = storage.location;
    record.bucket = storage.bucket;
    // For a media id "abcdef0123" and "a.mp4", the key is "sv/abcdef01/abcdef0123.mp4".
    record.objectKey = "sv/" + record.mediaId.substr(0, 8) + "/" + record.mediaId + fileName.substr(dot);
    mServices.media.Add(record);
    return UploadCredentials(record, "VideoId");
}

ApiAnswer ApiActions::RefreshUploadVideo(const ApiCall &call)
{
    auto record = OwnMedia(call, call.Param("VideoId"), "video");
    if (!record) return ApiAnswer::Error(404, "InvalidVideo.NotFound", "The video does not exist.");
    return UploadCredentials(*record, "VideoId");
}

ApiAnswer ApiActions::CreateUploadImage(const ApiCall &call)
{
    const std::string imageType = call.Param("ImageType");
    // ImageType is checked before any region data is read.
    if (imageType != "default" && imageType != "cover") {
        return InvalidParameter("ImageType", "must be \"default\" or \"cover\"");
    }
    RegionData data = mServices.regions.Get(call.region);
    StorageEntry storage;
    if (auto error = CheckUploadTargets(call, data, storage)) return *error;

    MediaRecord record;
    record.mediaId = mServices.media.NewMediaId();
    record.type = "image";
    record.region = call.region;
    record.accessKeyId = call.accessKeyId;
    record.title = call.Param("Title");
    record.cateId = call.Param("CateId");
    record.storageLocation = storage.location;
    record.bucket = storage.bucket;
    // Every image key ends in ".png", whatever the upload contains.
    record.objectKey = "image/" + imageType + "/" + record.mediaId + ".png";
    mServices.media.Add(record);
    ApiAnswer answer = UploadCredentials(record, "ImageId");
    // A path-style address: storage URL, then bucket, then object key.
    const std::string url = mServices.storage.Url() + "/" + record.bucket + "/" + record.objectKey;
    answer.document["ImageURL"] = url;
    answer.document["FileURL"] = url;
    return answer;
}

ApiAnswer ApiActions::ListTranscodeTemplateGroup(const ApiCall &call)
{
    ApiAnswer answer;
    answer.document["TranscodeTemplateGroupList"] =
        JsonArray(mServices.regions.Get(call.region).templateGroups, [](const TemplateGroup &group) {
            Json::Value value;
            value["TranscodeTemplateGroupId"] = group.templateGroupId;
            value["Name"] = group.name;
            value["IsDefault"] = group.isDefault ? "Default" : "NotDefault";
            value["Locked"] = "Disabled";
            return value;
        });
    return answer;
}

ApiAnswer ApiActions::GetStorageList(const ApiCall &call)
{
    int64_t pageSize = 0;
    if (auto error = ReadPageParameter(call, "PageSize", 10, kMaxPageSize, pageSize)) return *error;
    std::vector<StorageEntry> storages = mServices.regions.Get(call.region).storages;
    // Only the first PageSize storages are returned; there is no page number.
    if (storages.size() > static_cast<size_t>(pageSize)) storages.resize(static_cast<size_t>(pageSize));
    ApiAnswer answer;
    answer.document["StorageList"]["Storage"] = JsonArray(storages, [&](const StorageEntry &storage) {
        Json::Value value;
        value["GroupId"] = storage.groupId;
        value["Location"] = storage.location;
        // A storage with no region of its own reports the region of the call.
        value["Region"] = storage.region.empty() ? call.region : storage.region;
        value["DefaultUpload"] = storage.defaultUpload;
        value["Type"] = storage.type;
        value["Status"] = "Normal";
        return value;
    });
    return answer;
}

ApiAnswer ApiActions::ListWorkflow(const ApiCall &call)
{
    ApiAnswer answer;
    answer.document["WorkflowInfoList"] =
        JsonArray(mServices.regions.Get(call.region).workflows, [](const Workflow &workflow) {
            Json::Value value;
            value["WorkflowId"] = workflow.workflowId;
            value["Name"] = workflow.name;
            value["AppId"] = workflow.appId;
            value["Status"] = "Enabled";
            return value;
        });
    return answer;
}

ApiAnswer ApiActions::GetCategories(const ApiCall &call)
{
    RegionData data = mServices.regions.Get(call.region);
    int64_t cateId = -1;
    // Here CateId text that does not parse is an InvalidParameter error, unlike in
    // CheckUploadTargets.
    if (call.Has("CateId") && !ParseInt64(call.Param("CateId"), cateId)) {
        return InvalidParameter("CateId", "must be a whole number");
    }
    int64_t pageNo = 0;
    int64_t pageSize = 0;
    // PageNo can go up to INT32_MAX; times at most 100 it still fits int64 in the offset below.
    if (auto error = ReadPageParameter(call, "PageNo", 1, INT32_MAX, pageNo)) return *error;
    if (auto error = ReadPageParameter(call, "PageSize", 10, kMaxPageSize, pageSize)) return *error;

    ApiAnswer answer;
    std::vector<const Category *> children = ChildrenOf(data, cateId);
    // At the top level, SubTotal is the number of categories whose parentId is -1.
    int subTotal = static_cast<int>(children.size());
    if (cateId == -1) {
        // The top level has no category of its own, so no "CateId".
        answer.document["Category"]["Level"] = 0;
    } else {
        const Category *parent = FindCategory(data, cateId);
        // The page parameters have already been validated before an unknown category gives 404.
        if (!parent) return ApiAnswer::Error(404, "InvalidCateId.NotFound", "The category does not exist.");
        answer.document["Category"] = CategoryJson(data, *parent, false);
        subTotal = ReportedSubTotal(data, *parent);
    }
    answer.document["SubTotal"] = subTotal;
    Json::Value &page = answer.document["SubCategories"]["Category"] = Json::Value(Json::arrayValue);
    // PageNo 2 with PageSize 10 lists children 10 to 19; a page past the end gives an empty array.
    const uint64_t first = static_cast<uint64_t>((pageNo - 1) * pageSize);
    for (uint64_t i = first; i < children.size() && i < first + static_cast<uint64_t>(pageSize); ++i) {
        page.append(CategoryJson(data, *children[i], true));
    }
    return answer;
}

ApiAnswer ApiActions::DeleteMedia(const ApiCall &call, const std::string &ids, const std::string &type,
                                  const char *missingMember)
{
    ApiAnswer answer;
    Json::Value &missing = answer.document[missingMember] = Json::Value(Json::arrayValue);
    for (const std::string &id : SplitIds(ids)) {
        // An id that is not visible to this call, or whose deletion fails, is listed as missing.
        if (!OwnMedia(call, id, type) || !mServices.media.Delete(id)) missing.append(id);
    }
    return answer;
}

ApiAnswer ApiActions::DeleteVideo(const ApiCall &call)
{
    ApiAnswer answer = DeleteMedia(call, call.Param("VideoIds"), "video", "NonExistVideoIds");
    // ForbiddenVideoIds is always empty.
    answer.document["ForbiddenVideoIds"] = Json::Value(Json::arrayValue);
    return answer;
}

ApiAnswer ApiActions::DeleteImage(const ApiCall &call)
{
    // Only deletion by image id is supported; any other DeleteImageType is rejected.
    if (call.Param("DeleteImageType") != "ImageId") {
        return InvalidParameter("DeleteImageType", "must be \"ImageId\" here");
    }
    return DeleteMedia(call, call.Param("ImageIds"), "image", "NonExistImageIds");
}

}  // namespace VodOpenApiEmulator
