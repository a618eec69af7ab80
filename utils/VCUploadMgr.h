#pragma once

#include <map>
#include <set>
#include <utility>

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include "utils/OpenApiRecords.h"
#include "utils/PendingDeletion.h"
#include "utils/UploadItemInfo.h"
#include "utils/VCMediaDeleter.h"
#include "utils/VCUtils.h"

class QNetworkReply;
class VCUploadItem;

// The process-wide manager: the signed-in AccessKey pair, the region, the four
// OpenAPI lists of that region with the user's choices among them, the media
// deletions, and the signal hub through which the windows and rows talk.
// GUI thread only.
class VCUploadMgr : public QObject
{
    Q_OBJECT

public:
    static VCUploadMgr* GetInstance();

    void SetAccessKey(const QString& accessKeyId, const QString& accessKeySecret);
    void GetAccessKey(QString& accessKeyId, QString& accessKeySecret) const;
    QString GetAccessKeyId() const;
    // Drops the lists and the storage location, and asks for the four lists of
    // the new region; late answers for the old region are ignored.
    void SetRegion(const QString& region);
    QString GetRegion() const;

    // Each returns the list as it stands and, when it is empty and no request of
    // it is pending, asks for it; the answer comes through the update signal.
    QList<TemplateGroupInfo> RequestTemplateGroups();
    QList<StorageInfo> RequestStorageList();
    QList<StorageInfo> GetStorageInfos();
    QList<WorkflowInfo> RequestWorkflowList();
    // Starts the walk over the category tree when nothing is known or pending.
    QList<CategoryInfo> GetCategoryInfos();
    // Pages of the category walk are still to come: the list is not whole yet.
    bool IsCategoryWalkUnderWay() const;
    // One page of a category's children (-1: the top level). A page already
    // asked for in the current walk is not asked for again, nor any page once
    // the walk has asked for kMaxCategoryPages.
    void RequestCategories(qint64 cateId, qint64 pageNo);

    // Deletes a media in the given region (the row's own), kept in the store
    // until the service confirms it (VCMediaDeleter).
    void RequestDeleteVideo(const QString& mediaId, const QString& region);
    void RequestDeleteImage(const QString& mediaId, const QString& region);
    // Carries out a deletion the store holds already.
    void CarryOutDeletion(const PendingDeletion& deletion);
    // Carries out the deletions an earlier run left in the store.
    void ResumeDeletions();
    // The pause before a failed deletion is sent again, doubling up to the cap.
    void SetDeletionRetryPauses(int firstMs, int maxMs);
    // Takes over the network manager of a row that went while its creation
    // request was under way (the reply's manager); once the creation is
    // answered, deletes the media it created and then the manager.
    void DeleteWhenCreated(QNetworkReply* creation, const QString& region, bool image);
    // Creations taken over and deletions on their way: the program's close
    // waits for them (SgnMediaRequestSettled tells when one ends), but not for
    // deletions waiting to be sent again, which the next start finishes.
    bool HasMediaRequestsInFlight() const;

    // The overall deadline of every OpenAPI request, the rows' included.
    void SetRequestDeadline(int milliseconds);
    int GetRequestDeadline() const;

    void SetSelectedCategory(const CategoryInfo& category);
    CategoryInfo GetSelectedCategory() const;
    void SetStorageLocation(const QString& location);
    QString GetStorageLocation() const;
    void SetSelectedTemplateGroup(const TemplateGroupInfo& group);
    TemplateGroupInfo GetSelectedTemplateGroup() const;
    void SetSelectedWorkflow(const WorkflowInfo& workflow);
    WorkflowInfo GetSelectedWorkflow() const;
    void SetWorkType(WorkType& workType);
    WorkType GetWorkType() const;
    bool IsTranscodeWorkType() const;

    // The hub: each only emits its signal.
    void EmitSelectAllPreuploadItem() { emit SgnSelectAllPreuploadItem(); }
    void EmitUnselectAllPreuploadItem() { emit SgnUnselectAllPreuploadItem(); }
    void EmitSelectAllUploadingItem() { emit SgnSelectAllUploadingItem(); }
    void EmitUnselectAllUploadingItem() { emit SgnUnselectAllUploadingItem(); }
    void EmitSelectAllUploadedItem() { emit SgnSelectAllUploadedItem(); }
    void EmitUnselectAllUploadedItem() { emit SgnUnselectAllUploadedItem(); }
    void EmitSelectPreuploadItem(bool bSelected) { emit SgnSelectPreuploadItem(bSelected); }
    void EmitSelectUploadingItem(bool bSelected) { emit SgnSelectUploadingItem(bSelected); }
    void EmitSelectUploadedItem(bool bSelected) { emit SgnSelectUploadedItem(bSelected); }
    void EmitUploadSuccessed(VCUploadItem* uploadingItem) { emit SgnUploadSuccessed(uploadingItem); }
    void EmitDeleteUploadItem(void* uploadItem, UploadStatus status) { emit SgnDeleteUploadItem(uploadItem, status); }
    void EmitCheckWaitingItem() { emit SgnCheckWaitingItem(); }
    void EmitAccelerateUploadChanged() { emit SgnAccelerateUploadChanged(); }
    void EmitMediaRequestSettled() { emit SgnMediaRequestSettled(); }
    void EmitStoreWriteFailed(const QString& databasePath, const QString& reason)
    {
        emit SgnStoreWriteFailed(databasePath, reason);
    }

signals:
    void SgnTemplateGroupsUpdate();
    void SgnStorageListUpdate();
    void SgnCategoriesUpdate();
    void SgnWorkTypeUpdate(WorkType& workType);
    void SgnSelectedCategoryUpdate();
    void SgnSelectedTemplateOrWorkflowUpdate();
    void SgnWorkflowListUpdate();
    void SgnSelectAllPreuploadItem();
    void SgnUnselectAllPreuploadItem();
    void SgnSelectAllUploadingItem();
    void SgnUnselectAllUploadingItem();
    void SgnSelectAllUploadedItem();
    void SgnUnselectAllUploadedItem();
    void SgnSelectPreuploadItem(bool bSelected);
    void SgnSelectUploadingItem(bool bSelected);
    void SgnSelectUploadedItem(bool bSelected);
    void SgnUploadSuccessed(VCUploadItem* uploadingItem);
    void SgnDeleteUploadItem(void* uploadItem, UploadStatus status);
    void SgnCheckWaitingItem();
    void SgnReqTemplateGroupsFinished(QByteArray data);
    void SgnReqStorageListFinished(QByteArray data);
    void SgnReqWorkflowListFinished(QByteArray data);
    void SgnReqCategoriesFinished(QString url, QByteArray data);
    void SgnAccelerateUploadChanged();
    // A request that creates or deletes a media was answered or ended.
    void SgnMediaRequestSettled();
    // The store failed to write a record after its writes had succeeded.
    void SgnStoreWriteFailed(QString databasePath, QString reason);

private slots:
    void OnHttpRequestFinished(QNetworkReply* reply);
    void OnReqTemplateGroupsFinished(QByteArray data);
    void OnReqStorageListFinished(QByteArray data);
    void OnReqWorkflowListFinished(QByteArray data);
    void OnReqCategoriesFinished(QString url, QByteArray data);

private:
    VCUploadMgr();

    // Signs and sends one action; the URL text it will be answered under, or
    // empty when nothing was sent (an unknown region).
    QString SendAction(const QString& region, const VCUtils::ParamMap& params);
    // Sends a list action when its list is empty and nothing is pending.
    template <typename List>
    void RequestListOnce(const List& list, QString& pendingUrl, const VCUtils::ParamMap& params);
    void StartCategoryWalk();
    // Appends a category not listed yet while the list is below kMaxCategories.
    bool AddCategory(const CategoryInfo& category);
    // The page after the answered one, when the level claims more.
    void RequestNextCategoryPage(const QString& url, const QVariantMap& root);
    void RequestDelete(const char* operation, const PendingDeletion& deletion);
    void OnOrphanCreated(QNetworkReply* creation, const QString& region, bool image);
    // False for a body that is no JSON object (a network failure among them).
    static bool ParseObject(const QByteArray& data, QVariantMap& root);

    QNetworkAccessManager mNetworkManager;
    QString mAccessKeyId;
    QString mAccessKeySecret;
    QString mTemplateGroupsRequestUrl;
    QString mStorageListRequestUrl;
    QString mWorkflowListRequestUrl;
    CategoryInfo mSelectedCategory;
    QString mStorageLocation;
    WorkType mWorkType = WorkTypeTemplateGroup;
    TemplateGroupInfo mSelectedTemplateGroup;
    WorkflowInfo mSelectedWorkflow;
    std::map<QString, qint64> mCategoryRequests;
    // Every (category, page) asked for in the current walk: a faulty tree that
    // loops must not make the walk endless.
    std::set<std::pair<qint64, qint64>> mAskedCategoryPages;
    // The ids in mCategories: a page that repeats them brings nothing new.
    std::set<int> mCategoryIds;
    QString mRegion;
    QList<TemplateGroupInfo> mTemplateGroups;
    QList<CategoryInfo> mCategories;
    QList<StorageInfo> mStorages;
    QList<WorkflowInfo> mWorkflows;
    int mPageSize = 100;
    int mRequestDeadlineMs = VCUtils::kOpenApiRequestDeadlineMs;
    int mOrphanCreations = 0;
    VCMediaDeleter mDeleter;
    // A walk stops here whatever the service claims: far above any real tree.
    static constexpr int kMaxCategoryPages = 1000;
    static constexpr int kMaxCategories = 10000;
};
