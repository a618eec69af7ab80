#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "utils/UploadItemInfo.h"
#include "utils/VCUtils.h"
#include "VODUploader/VodUploadSdk.h"

namespace Ui {
class VCUploadItem;
}

// One row of the uploading and uploaded lists: it keeps the upload record, asks
// the OpenAPI for the file's upload credential, drives one uploader and is its
// listener. The library calls the listener on its own threads; each call only
// emits a signal of the row, queued to the GUI thread, where all the work is done.
class VCUploadItem : public QWidget, public KuvVodUpload::IVODUploadListener
{
    Q_OBJECT

public:
    explicit VCUploadItem(QWidget* parent = nullptr);
    ~VCUploadItem() override;

    void SetUploadFileInfo(const UploadItemInfo& info);
    UploadItemInfo GetUploadItemInfo() const;
    // Back to waiting; a running upload is paused.
    void SetWaiting();
    // Starts, resumes or retries the upload (waiting, paused and failed rows).
    // A file that fails its check is shown in a box when the user pressed Start
    // or Retry; under the scheduler (askUser false) the row fails instead.
    void StartUpload(bool askUser = true);
    void DeleteUpload();
    // A create request is under way: its answer brings the row's media id.
    bool IsCreating() const;
    bool IsChecked() const;
    void SetChecked(bool checked);
    void PauseUpload();
    void UpdateItemUI();
    // False when the library gave no uploader or refused the file.
    bool CreateUploader();
    // The file is there, uploadable and of the recorded size; else error_message says why.
    bool CheckFile();
    void UpdateStatusUI(UploadStatus status);

    // The listener, called on the library's threads.
    void OnUploadSucceed(KuvVodUpload::VodUploader* uploader) override;
    void OnUploadFailed(KuvVodUpload::VodUploader* uploader, const char* code, const char* message) override;
    void OnUploadProgress(KuvVodUpload::VodUploader* uploader, std::int64_t uploadedBytes,
                          std::int64_t totalBytes) override;
    void OnUploadTokenExpired(KuvVodUpload::VodUploader* uploader) override;
    void OnReservedEvent4(KuvVodUpload::VodUploader* uploader, std::int64_t value) override;
    void OnReservedEvent5(KuvVodUpload::VodUploader* uploader) override;
    void OnReservedEvent6(std::int32_t first, std::int32_t second) override;

    // The reply as it may be logged: "UploadAuth" (temporary secret and token) redacted.
    static QByteArray RedactCredentialReply(const QByteArray& data);

signals:
    void SgnReqGetUploadVideoAuthFinished(QByteArray data);
    void SgnReqGetUploadImageAuthFinished(QByteArray data);
    void SgnUploadProgressUpdate(qlonglong uploadedSize, qlonglong totalSize);
    void SgnUploadFinish(bool successed, QString code, QString message);
    // The storage's code and message, when the library logged them.
    void SgnUploadTokenExpiredUI(QString code, QString message);

private slots:
    void on_btnErrInfo_clicked();
    void on_btnStart_clicked();
    void on_btnPause_clicked();
    void on_btnDelete_clicked();
    void on_checkBox_clicked(bool checked);
    void OnHttpRequestFinished(QNetworkReply* reply);
    void OnReqGetUploadVideoAuthFinished(QByteArray data);
    void OnReqGetUploadImageAuthFinished(QByteArray data);
    void OnUploadProgressUpdate(qlonglong uploadedSize, qlonglong totalSize);
    void OnUploadFinish(bool successed, QString code, QString message);
    void OnUploadTokenExpiredUI(QString code, QString message);
    void OnSelectAllUploadingItem();
    void OnUnselectAllUploadingItem();
    void OnSelectAllUploadedItem();
    void OnUnselectAllUploadedItem();

protected:
    // The library's uploader for CreateUploader; a test hands the row its own.
    virtual KuvVodUpload::VodUploader* NewUploader();

private:
    bool IsImage() const;
    bool IsPreUpload() const;
    // False when the record could not be written (the store owes it then).
    bool Save();
    bool SetStatus(UploadStatus status);
    // Fails the row now, on the GUI thread.
    void Fail(const QString& code, const QString& message);
    // For an uploader call that was refused, made while the row is uploading:
    // fails the row with the message unless the uploader told why already.
    void FailUnlessTold(const QString& message);
    // Fails the row whose record the store could not write, naming the store and why.
    void FailUnrecorded();

    // The three credential requests; each keeps the URL its reply comes back under.
    void RequestGetUploadVideoAuth();
    void RequestGetUploadImageAuth();
    void RequestRefreshUploadVideoAuth();
    // The parameters both create requests send.
    VCUtils::ParamMap CreateParams(const char* action) const;
    // Asks for a credential as a waiting row does: create, refresh or the stored image reply.
    void RequestCredential();
    // The reply, or null when nothing was sent.
    QNetworkReply* SendRequest(const char* name, VCUtils::ParamMap params, QString& keptUrl);
    // A deleted row's creation still under way goes to the upload manager,
    // which deletes what it creates.
    void HandOverCreation();
    // Fails the row for a reply that ended without a usable answer; false for
    // any other reply.
    bool FailForBrokenReply(const QNetworkReply* reply, const QByteArray& data);
    void OnCredentialReply(const QByteArray& data, const char* idMember, bool image);
    // Hands a fresh credential to the uploader: a resume after an expiry, else
    // the checkpoint folder, init and start.
    void UseCredential();

    Ui::VCUploadItem* ui;
    UploadItemInfo mInfo;
    QString mPercentText;
    KuvVodUpload::VodUploader* mUploader = nullptr;
    // A child made when the row sends its first request: most restored rows never do.
    QNetworkAccessManager* mNetworkManager = nullptr;
    QMetaObject::Connection mNetworkConnection;
    QPointer<QNetworkReply> mCreation;
    QString mUploadAuth;
    QString mUploadAddress;
    QString mFinishTimeText;
    QString mCheckpointDir;
    QString mVideoRequestUrl;
    QString mRefreshRequestUrl;
    QString mImageRequestUrl;
    bool mRefreshingAuth = false;
    // Refreshes after expiries that followed no progress, and the bytes that
    // tell progress: a credential the storage refuses for good must not be
    // refreshed for ever.
    int mRefreshesWithoutProgress = 0;
    qint64 mUploadedBytes = 0;
    qint64 mUploadedBytesAtExpiry = 0;
    QTimer mRefreshTimer;
    // Set once the record is gone: the main window destroys the row later, and a
    // reply or library call handled meanwhile must not bring the record back.
    bool mDeleted = false;
    QList<QMetaObject::Connection> mConnections;
};
