/*
 * Singleton QObject that holds the access key, the region and the user's choices, and fetches the
 * region's transcode template groups, storage list, workflows and category tree through signed GET
 * requests. SendAction remembers each request's URL text. OnHttpRequestFinished matches each reply
 * from the shared network manager to that text and emits a per-list signal. The handler of that
 * signal parses the JSON, replaces the cache and clears the URL so the list can be asked for
 * again. Categories are walked page by page and level by level, within page and category limits.
 * Media deletions go to the VCMediaDeleter member, and creation replies that come after their
 * record is gone become deletion requests. SetRegion sends its requests at once, signed with the
 * key set at that moment.
 */
#include "utils/VCUploadMgr.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace {

QVariantList ListOf(const QVariantMap& map, const char* key)
{
    // A missing key gives an empty list, so an absent field parses as no entries.
    return map.value(QLatin1String(key)).toList();
}

QString TextOf(const QVariantMap& map, const char* key)
{
    // A missing key gives an empty string.
    return map.value(QLatin1String(key)).toString();
}

} // namespace

VCUploadMgr* VCUploadMgr::GetInstance()
{
    // Made on the first call and never deleted.
    static VCUploadMgr* const instance = new VCUploadMgr;
    return instance;
}

VCUploadMgr::VCUploadMgr() : mNetworkManager(this), mDeleter(this)
{
    // Every list reply arrives through this one connection and is told apart by its URL.
    connect(&mNetworkManager, &QNetworkAccessManager::finished, this, &VCUploadMgr::OnHttpRequestFinished);
    // The deleter's settled signal is passed on as this object's own signal.
    connect(&mDeleter, &VCMediaDeleter::SgnRequestSettled, this, &VCUploadMgr::SgnMediaRequestSettled);
    // Replies go through these signals to handlers connected here first. Qt calls same-thread
    // slots in connection order, so the cache is filled before any later listener of the same
    // signal runs.
    connect(this, &VCUploadMgr::SgnReqTemplateGroupsFinished, this, &VCUploadMgr::OnReqTemplateGroupsFinished);
    connect(this, &VCUploadMgr::SgnReqStorageListFinished, this, &VCUploadMgr::OnReqStorageListFinished);
    connect(this, &VCUploadMgr::SgnReqWorkflowListFinished, this, &VCUploadMgr::OnReqWorkflowListFinished);
    connect(this, &VCUploadMgr::SgnReqCategoriesFinished, this, &VCUploadMgr::OnReqCategoriesFinished);
}

void VCUploadMgr::SetAccessKey(const QString& accessKeyId, const QString& accessKeySecret)
{
    mAccessKeyId = accessKeyId;
    mAccessKeySecret = accessKeySecret;
}

void VCUploadMgr::GetAccessKey(QString& accessKeyId, QString& accessKeySecret) const
{
    accessKeyId = mAccessKeyId;
    accessKeySecret = mAccessKeySecret;
}

QString VCUploadMgr::GetAccessKeyId() const
{
    return mAccessKeyId;
}

QString VCUploadMgr::GetRegion() const
{
    return mRegion;
}

void VCUploadMgr::SetRegion(const QString& region)
{
    mRegion = region;
    // The caches and pending URLs are cleared, so replies to the old region's requests match no
    // URL and are dropped.
    mTemplateGroups.clear();
    mStorages.clear();
    mCategories.clear();
    mWorkflows.clear();
    mCategoryRequests.clear();
    mTemplateGroupsRequestUrl.clear();
    mStorageListRequestUrl.clear();
    mWorkflowListRequestUrl.clear();
    // The previous region's location would be sent with uploads to this one.
    mStorageLocation.clear();

    // Each cache is now empty with no pending URL, so each call sends a request.
    RequestTemplateGroups();
    StartCategoryWalk();
    RequestStorageList();
    RequestWorkflowList();
}

QString VCUploadMgr::SendAction(const QString& region, const VCUtils::ParamMap& params)
{
    const QByteArray url = VCUtils::BuildSignedUrl(mAccessKeyId.toUtf8(), mAccessKeySecret.toUtf8(),
                                                   VCUtils::GetEndpointByRegion(region.toUtf8()), "GET", params);
    // When signing gives no URL, nothing is sent. The empty return leaves the pending URL empty,
    // so the next getter tries again.
    if (url.isEmpty())
        return QString();
    VCUtils::Log(4, "[VCUploadMgr] http request, url: %s", VCUtils::UrlForLog(url).constData());
    VCUtils::SendOpenApiRequest(mNetworkManager, url, mRequestDeadlineMs);
    // This text is what OnHttpRequestFinished compares with the reply's URL.
    return VCUtils::OpenApiUrlText(url);
}

template <typename List>
void VCUploadMgr::RequestListOnce(const List& list, QString& pendingUrl, const VCUtils::ParamMap& params)
{
    // A request goes out only when the list is empty and none is pending. Two
    // RequestTemplateGroups calls in a row send one request.
    if (list.isEmpty() && pendingUrl.isEmpty())
        pendingUrl = SendAction(mRegion, params);
}

QList<TemplateGroupInfo> VCUploadMgr::RequestTemplateGroups()
{
    RequestListOnce(mTemplateGroups, mTemplateGroupsRequestUrl, {{"Action", "ListTranscodeTemplateGroup"}});
    // Returns the cache as it stands, which is empty until the reply is handled.
    return mTemplateGroups;
}

QList<StorageInfo> VCUploadMgr::RequestStorageList()
{
    // Division takes the current region.
    RequestListOnce(mStorages, mStorageListRequestUrl,
                    {{"Action", "GetStorageList"},
                     {"PageSize", QByteArray::number(mPageSize)},
                     {"Division", mRegion.toUtf8()}});
    return mStorages;
}

QList<StorageInfo> VCUploadMgr::GetStorageInfos()
{
    return RequestStorageList();
}

QList<WorkflowInfo> VCUploadMgr::RequestWorkflowList()
{
    RequestListOnce(mWorkflows, mWorkflowListRequestUrl, {{"Action", "ListWorkflow"}});
    return mWorkflows;
}

QList<CategoryInfo> VCUploadMgr::GetCategoryInfos()
{
    // A new walk starts only when nothing is cached and no category page is in flight.
    if (mCategories.isEmpty() && mCategoryRequests.empty())
        StartCategoryWalk();
    return mCategories;
}

bool VCUploadMgr::IsCategoryWalkUnderWay() const
{
    return !mCategoryRequests.empty();
}

void VCUploadMgr::StartCategoryWalk()
{
    // Clearing the asked pages and seen ids lets a new walk ask again; the cached categories
    // themselves stay.
    mAskedCategoryPages.clear();
    mCategoryIds.clear();
    // -1 means the top level, for which no CateId is sent.
    RequestCategories(-1, 1);
}

void VCUploadMgr::RequestCategories(qint64 cateId, qint64 pageNo)
{
    // Once the limit is reached, further pages are dropped without a request.
    if (mAskedCategoryPages.size() >= size_t(kMaxCategoryPages))
        return;
    // Each (category, page) pair is asked for once, even when the same category turns up again in
    // the tree.
    if (!mAskedCategoryPages.insert({cateId, pageNo}).second) {
        VCUtils::Log(2, "[VCUploadMgr] RequestCategories, page %lld of category %lld asked for already",
                     static_cast<long long>(pageNo), static_cast<long long>(cateId));
        return;
    }
    if (mAskedCategoryPages.size() == size_t(kMaxCategoryPages))
        VCUtils::Log(2, "[VCUploadMgr] RequestCategories, the walk stops at %d pages", kMaxCategoryPages);
    VCUtils::ParamMap params{
        {"Action", "GetCategories"},
        {"PageSize", QByteArray::number(mPageSize)},
        {"PageNo", QByteArray::number(pageNo)},
    };
    if (cateId != -1)
        params["CateId"] = QByteArray::number(cateId);
    const QString url = SendAction(mRegion, params);
    // Only requests actually sent are tracked, so IsCategoryWalkUnderWay ends once their replies
    // are handled.
    if (!url.isEmpty())
        mCategoryRequests[url] = pageNo;
}

void VCUploadMgr::RequestDeleteVideo(const QString& mediaId, const QString& region)
{
    RequestDelete("RequestDeleteVideo", {mediaId, false, region});
}

void VCUploadMgr::RequestDeleteImage(const QString& mediaId, const QString& region)
{
    RequestDelete("RequestDeleteImage", {mediaId, true, region});
}

void VCUploadMgr::RequestDelete(const char* operation, const PendingDeletion& deletion)
{
    // An empty media id is logged and never reaches the deleter.
    if (deletion.mediaID.isEmpty()) {
        VCUtils::Log(2, "[VCUploadMgr] %s, media id is empty", operation);
        return;
    }
    mDeleter.Delete(deletion);
}

void VCUploadMgr::CarryOutDeletion(const PendingDeletion& deletion)
{
    mDeleter.CarryOut(deletion);
}

void VCUploadMgr::ResumeDeletions()
{
    mDeleter.Resume();
}

void VCUploadMgr::SetDeletionRetryPauses(int firstMs, int maxMs)
{
    mDeleter.SetRetryPauses(firstMs, maxMs);
}

void VCUploadMgr::OnHttpRequestFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    // deleteLater, because the reply is still read below; it goes after control returns to the
    // event loop.
    reply->deleteLater();
    const QString url = reply->request().url().toString();
    QByteArray data = VCUtils::ReadReplyBody(reply);
    VCUtils::Log(4, "[VCUploadMgr] OnHttpRequestFinished, url:%s, data:%s\r\n",
                 VCUtils::UrlForLog(url.toUtf8()).constData(),
                 VCUtils::LogExcerpt(data).constData());
    // The checks run in order, so an oversized reply is reported as oversized even if it also
    // timed out.
    const QString why = VCUtils::IsOversizedReply(reply)       ? VCUtils::OversizedReplyMessage()
                        : VCUtils::IsTimedOutReply(reply)      ? VCUtils::TimedOutReplyMessage()
                        : VCUtils::IsConnectionLostReply(reply) ? VCUtils::ConnectionLostMessage()
                                                                : QString();
    if (!why.isEmpty()) {
        // A cut body could still parse: it fails as a body that is no JSON does.
        VCUtils::Log(2, "[VCUploadMgr] OnHttpRequestFinished, url:%s, %s",
                     VCUtils::UrlForLog(url.toUtf8()).constData(), why.toUtf8().constData());
        data.clear();
    }
    // A reply whose URL matches no pending request, such as one from before a region change, is
    // dropped without a signal.
    if (url == mTemplateGroupsRequestUrl)
        emit SgnReqTemplateGroupsFinished(data);
    else if (url == mStorageListRequestUrl)
        emit SgnReqStorageListFinished(data);
    else if (url == mWorkflowListRequestUrl)
        emit SgnReqWorkflowListFinished(data);
    else if (mCategoryRequests.count(url))
        emit SgnReqCategoriesFinished(url, data);
}

void VCUploadMgr::DeleteWhenCreated(QNetworkReply* creation, const QString& region, bool image)
{
    // Taking over the creation's manager keeps it and its reply alive until OnOrphanCreated
    // deletes them.
    creation->manager()->setParent(this);
    ++mOrphanCreations;
    // A reply that has already finished will not emit finished again, so it is handled at once.
    if (creation->isFinished()) {
        OnOrphanCreated(creation, region, image);
        return;
    }
    connect(creation, &QNetworkReply::finished, this,
            [this, creation, region, image] { OnOrphanCreated(creation, region, image); });
}

void VCUploadMgr::OnOrphanCreated(QNetworkReply* creation, const QString& region, bool image)
{
    QVariantMap root;
    // The id field depends on the image flag. A body that does not parse, or lacks the field,
    // gives an empty id, and nothing is deleted.
    const QString mediaId = ParseObject(VCUtils::ReadReplyBody(creation), root)
        ? TextOf(root, image ? "ImageId" : "VideoId") : QString();
    VCUtils::Log(4, "[VCUploadMgr] creation answered after its row went, media:%s", mediaId.toUtf8().constData());
    if (!mediaId.isEmpty()) {
        if (image)
            RequestDeleteImage(mediaId, region);
        else
            RequestDeleteVideo(mediaId, region);
    }
    // The reply goes with its manager.
    creation->manager()->deleteLater();
    // Decremented before the signal, so listeners see HasMediaRequestsInFlight already updated.
    --mOrphanCreations;
    emit SgnMediaRequestSettled();
}

bool VCUploadMgr::HasMediaRequestsInFlight() const
{
    return mOrphanCreations > 0 || mDeleter.HasRequestsInFlight();
}

void VCUploadMgr::SetRequestDeadline(int milliseconds)
{
    mRequestDeadlineMs = milliseconds;
}

int VCUploadMgr::GetRequestDeadline() const
{
    return mRequestDeadlineMs;
}

bool VCUploadMgr::ParseObject(const QByteArray& data, QVariantMap& root)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Empty data is a parse error, and a top-level array is not an object, so both are refused.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    root = document.toVariant().toMap();
    return true;
}

void VCUploadMgr::OnReqTemplateGroupsFinished(QByteArray data)
{
    QVariantMap root;
    if (!ParseObject(data, root)) {
        // A passing failure: the next getter asks again.
        mTemplateGroupsRequestUrl.clear();
        return;
    }
    // The cache is replaced only after a successful parse. A valid object without the list empties
    // it.
    mTemplateGroups.clear();
    for (const QVariant& element : ListOf(root, "TranscodeTemplateGroupList")) {
        const QVariantMap map = element.toMap();
        TemplateGroupInfo group;
        group.templateGroupId = TextOf(map, "TranscodeTemplateGroupId");
        group.name = TextOf(map, "Name");
        // Only the shown name is translated; the template group id stays as sent.
        if (group.name == QLatin1String("NoTranscode"))
            group.name = QObject::tr("ID_NoTranscode");
        // Only the exact text "Default" marks the default group.
        group.isDefault = TextOf(map, "IsDefault") == QLatin1String("Default");
        mTemplateGroups.append(group);
    }
    emit SgnTemplateGroupsUpdate();
    // Cleared after the emit: a listener that calls RequestTemplateGroups during the signal with
    // an empty list still finds a pending URL and sends nothing.
    mTemplateGroupsRequestUrl.clear();
}

void VCUploadMgr::OnReqStorageListFinished(QByteArray data)
{
    QVariantMap root;
    if (!ParseObject(data, root)) {
        mStorageListRequestUrl.clear();
        return;
    }
    mStorages.clear();
    // The entries sit under StorageList.Storage.
    for (const QVariant& element : ListOf(root.value(QStringLiteral("StorageList")).toMap(), "Storage")) {
        const QVariantMap map = element.toMap();
        StorageInfo storage;
        storage.groupId = TextOf(map, "GroupId");
        storage.location = TextOf(map, "Location");
        storage.region = TextOf(map, "Region");
        storage.defaultUpload = map.value(QStringLiteral("DefaultUpload")).toBool();
        storage.type = map.value(QStringLiteral("Type")).toInt();
        // For entries A, B (default) and C (default), the location ends as C. An empty list leaves
        // the location as it was.
        mStorages.append(storage);
        // The last default entry wins; without one, the first entry, which is
        // the one the chooser shows.
        if (storage.defaultUpload || mStorages.size() == 1)
            mStorageLocation = storage.location;
    }
    emit SgnStorageListUpdate();
    mStorageListRequestUrl.clear();
}

void VCUploadMgr::OnReqWorkflowListFinished(QByteArray data)
{
    QVariantMap root;
    if (!ParseObject(data, root)) {
        mWorkflowListRequestUrl.clear();
        return;
    }
    mWorkflows.clear();
    for (const QVariant& element : ListOf(root, "WorkflowInfoList")) {
        const QVariantMap map = element.toMap();
        mWorkflows.append({TextOf(map, "WorkflowId"), TextOf(map, "Name"), TextOf(map, "AppId")});
    }
    emit SgnWorkflowListUpdate();
    mWorkflowListRequestUrl.clear();
}

void VCUploadMgr::OnReqCategoriesFinished(QString url, QByteArray data)
{
    QVariantMap root;
    // The failed page is only forgotten, not asked again, so the walk can end without it.
    if (!ParseObject(data, root)) {
        mCategoryRequests.erase(url);
        return;
    }
    bool addedAny = false;
    for (const QVariant& element : ListOf(root.value(QStringLiteral("SubCategories")).toMap(), "Category")) {
        const QVariantMap map = element.toMap();
        CategoryInfo category;
        category.cateId = map.value(QStringLiteral("CateId")).toInt();
        category.cateName = TextOf(map, "CateName");
        category.parentId = map.value(QStringLiteral("ParentId")).toInt();
        category.subTotal = map.value(QStringLiteral("SubTotal")).toInt();
        // A category whose id was already seen is skipped, and its children are not asked again.
        if (!AddCategory(category))
            continue;
        addedAny = true;
        // A category with children has its first page of children asked for.
        if (category.subTotal > 0)
            RequestCategories(category.cateId, 1);
    }
    // A count that says more than the pages bring must not page on for ever.
    if (addedAny && mCategories.size() < kMaxCategories)
        RequestNextCategoryPage(url, root);
    // The entry is erased after the emit, so IsCategoryWalkUnderWay is still true for listeners of
    // this signal.
    emit SgnCategoriesUpdate();
    mCategoryRequests.erase(url);
}

bool VCUploadMgr::AddCategory(const CategoryInfo& category)
{
    // Refused once the limit is reached or when the id is already in mCategoryIds.
    if (mCategories.size() >= kMaxCategories || !mCategoryIds.insert(category.cateId).second)
        return false;
    mCategories.append(category);
    if (mCategories.size() == kMaxCategories)
        VCUtils::Log(2, "[VCUploadMgr] OnReqCategoriesFinished, the walk stops at %d categories", kMaxCategories);
    return true;
}

void VCUploadMgr::RequestNextCategoryPage(const QString& url, const QVariantMap& root)
{
    // The page number is read from the request's own URL; a URL without PageNo never pages on.
    const QUrlQuery query{QUrl(url)};
    if (!query.hasQueryItem(QStringLiteral("PageNo")))
        return;
    const qint64 pageNo = query.queryItemValue(QStringLiteral("PageNo")).toLongLong();
    const qint64 subTotal = root.value(QStringLiteral("SubTotal")).toLongLong();
    // With a page size of 10, on page 2 with SubTotal 25, 25 > 20 asks for page 3; with SubTotal
    // 20 the paging stops.
    if (pageNo >= 1 && subTotal > qint64(mPageSize) * pageNo) {
        const QVariantMap parent = root.value(QStringLiteral("Category")).toMap();
        const QVariant parentId = parent.value(QStringLiteral("CateId"));
        // The parent comes from the reply's Category.CateId; without it the page is asked for at
        // the top level.
        RequestCategories(parentId.isValid() ? parentId.toLongLong() : -1, pageNo + 1);
    }
}

void VCUploadMgr::SetSelectedCategory(const CategoryInfo& category)
{
    mSelectedCategory = category;
    emit SgnSelectedCategoryUpdate();
}

CategoryInfo VCUploadMgr::GetSelectedCategory() const
{
    return mSelectedCategory;
}

void VCUploadMgr::SetStorageLocation(const QString& location)
{
    // Unlike the other setters, this emits no signal.
    mStorageLocation = location;
}

QString VCUploadMgr::GetStorageLocation() const
{
    return mStorageLocation;
}

void VCUploadMgr::SetSelectedTemplateGroup(const TemplateGroupInfo& group)
{
    mSelectedTemplateGroup = group;
    emit SgnSelectedTemplateOrWorkflowUpdate();
}

TemplateGroupInfo VCUploadMgr::GetSelectedTemplateGroup() const
{
    return mSelectedTemplateGroup;
}

void VCUploadMgr::SetSelectedWorkflow(const WorkflowInfo& workflow)
{
    mSelectedWorkflow = workflow;
    emit SgnSelectedTemplateOrWorkflowUpdate();
}

WorkflowInfo VCUploadMgr::GetSelectedWorkflow() const
{
    return mSelectedWorkflow;
}

void VCUploadMgr::SetWorkType(WorkType& workType)
{
    mWorkType = workType;
    emit SgnWorkTypeUpdate(workType);
}

WorkType VCUploadMgr::GetWorkType() const
{
    return mWorkType;
}

bool VCUploadMgr::IsTranscodeWorkType() const
{
    // Any other work type gives false.
    return mWorkType == WorkTypeTemplateGroup;
}
