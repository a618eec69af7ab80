/*
 * A list row that takes one stored upload record through waiting, uploading, paused, failed and
 * uploaded, driving a VodUploader for its file. StartUpload checks the file, saves the uploading
 * status and creates the uploader. It then either resumes from a checkpoint or asks the service
 * for a credential with a signed GET. OnHttpRequestFinished and OnCredentialReply check the reply
 * and swap a temporary pre-upload id for the service's media id, after which UseCredential starts
 * the uploader with the credential and a checkpoint folder. Listener callbacks arrive on the
 * library's threads and only emit signals; the GUI thread handles progress, token-expiry refresh
 * and finish. Each status change is saved through VCStorage, finishing or pausing asks VCUploadMgr
 * to start waiting rows, and mDeleted makes late replies and callbacks do nothing.
 */
#include "client/VCUploadItem.h"

#include <algorithm>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "ui_VCUploadItem.h"
#include "utils/VCSettings.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

using KuvVodUpload::VodUploader;

namespace {

// Must equal the prefix VCPreUploadItem gives new ids; IsPreUpload tests for it.
const char kPreUploadPrefix[] = "preupload:";
// Compared whole with the stored failure message to decide whether the error box adds a learn-more
// text.
const char kAccelerationNotConfigured[] = "YSS Transfer Acceleration is not configured on this bucket";
// Expiries in a row without progress that are still refreshed; the pause before
// each refresh but the first doubles from the first pause.
const int kMaxRefreshesWithoutProgress = 5;
const int kFirstRefreshPauseMs = 500;

QString FormatPercent(double percent)
{
    // Always two decimals: 37.5 gives "37.50%".
    return QString::number(percent, 'f', 2) + QStringLiteral("%");
}

// The endpoint an upload address names, empty when it names none that can be read.
QString UploadAddressEndpoint(const QString& address)
{
    // The address is Base64 text of a JSON object; bad Base64, non-JSON text or a missing member
    // all end in an empty string.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(address.toLatin1()));
    return document.object().value(QLatin1String("Endpoint")).toString();
}

// The uploader speaks HTTP(S) only: any other scheme would reach local files
// or another protocol. An endpoint without a scheme is a host name, and
// "host:443" such a host with its port, though QUrl reads the host as a scheme.
bool IsWebEndpoint(const QString& endpoint)
{
    const QString scheme = QUrl(endpoint).scheme().toLower();
    if (scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return true;
    }
    bool port = false;
    endpoint.mid(endpoint.indexOf(QLatin1Char(':')) + 1).section(QLatin1Char('/'), 0, 0).toUShort(&port);
    return port;
}

QString FormatFinishTime(double secondsSinceEpoch)
{
    // Local time of the machine, to the second; any fraction is cut off.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secondsSinceEpoch))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

VCUploadItem::VCUploadItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VCUploadItem)
{
    ui->setupUi(this);
    // The error button is shown again only for failed rows, by UpdateStatusUI.
    ui->btnErrInfo->hide();
    // Hidden or shown, the box keeps its column, as in the list's header.
    QSizePolicy policy = ui->checkBox->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui->checkBox->setSizePolicy(policy);

    // The library's threads emit the last three; these connections queue them
    // to the GUI thread.
    mConnections
        << connect(this, &VCUploadItem::SgnReqGetUploadVideoAuthFinished,
                   this, &VCUploadItem::OnReqGetUploadVideoAuthFinished)
        << connect(this, &VCUploadItem::SgnReqGetUploadImageAuthFinished,
                   this, &VCUploadItem::OnReqGetUploadImageAuthFinished)
        << connect(this, &VCUploadItem::SgnUploadProgressUpdate, this, &VCUploadItem::OnUploadProgressUpdate)
        << connect(this, &VCUploadItem::SgnUploadFinish, this, &VCUploadItem::OnUploadFinish)
        << connect(this, &VCUploadItem::SgnUploadTokenExpiredUI, this, &VCUploadItem::OnUploadTokenExpiredUI)
        << connect(&mRefreshTimer, &QTimer::timeout, this, [this] {
               // Paused or deleted meanwhile: the next start asks again.
               if (!mDeleted && mInfo.status == UploadStatusUploading) {
                   RequestRefreshUploadVideoAuth();
               }
           });
    // One shot per expiry; OnUploadTokenExpiredUI sets each pause.
    mRefreshTimer.setSingleShot(true);
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    mConnections
        << connect(manager, &VCUploadMgr::SgnSelectAllUploadingItem, this, &VCUploadItem::OnSelectAllUploadingItem)
        << connect(manager, &VCUploadMgr::SgnUnselectAllUploadingItem,
                   this, &VCUploadItem::OnUnselectAllUploadingItem)
        << connect(manager, &VCUploadMgr::SgnSelectAllUploadedItem, this, &VCUploadItem::OnSelectAllUploadedItem)
        << connect(manager, &VCUploadMgr::SgnUnselectAllUploadedItem,
                   this, &VCUploadItem::OnUnselectAllUploadedItem);
}

VCUploadItem::~VCUploadItem()
{
    for (const QMetaObject::Connection& connection : mConnections) {
        disconnect(connection);
    }
    // The manager is a child: its replies go after this body, with no slot of the row left.
    disconnect(mNetworkConnection);
    if (mUploader) {
        // Stop ends the uploader's thread, so no listener call follows.
        mUploader->Stop();
        // The listener is cleared before destruction, so the uploader keeps no pointer to this
        // row.
        mUploader->SetListener(nullptr);
        VodUploader::DestroyVodUploader(mUploader);
        mUploader = nullptr;
    }
    delete ui;
}

// For an uploaded row, uploadPercent holds the finish time in seconds since the epoch, as set by
// OnUploadFinish, so it is shown as a date rather than a percent.
void VCUploadItem::SetUploadFileInfo(const UploadItemInfo& info)
{
    mInfo = info;
    mPercentText = FormatPercent(mInfo.uploadPercent);
    mInfo.sizeText = VCUtils::FormatFileSize(mInfo.fileSize);
    if (mInfo.status == UploadStatusUploaded) {
        mFinishTimeText = FormatFinishTime(mInfo.uploadPercent);
    }
    // A failed check is only logged: the row still shows, with the reason left in error_message.
    if (!CheckFile()) {
        VCUtils::Log(4, "[UI] VCUploadItem::SetUploadFileInfo file is invalid\r\n");
    }
    UpdateItemUI();
}

UploadItemInfo VCUploadItem::GetUploadItemInfo() const
{
    return mInfo;
}

// The checks run in order and stop at the first failure, each leaving its own message. fileName
// and format are refreshed from the path even when the size check then fails.
bool VCUploadItem::CheckFile()
{
    const QFileInfo file(mInfo.filePath);
    if (mInfo.filePath.isEmpty() || !file.exists()) {
        mInfo.error_message = QObject::tr("ID_File_Not_Exist");
        return false;
    }
    mInfo.fileName = file.fileName();
    mInfo.format = file.suffix();
    if (!VCUtils::IsSupportedMediaSuffix(mInfo.format)) {
        mInfo.error_message = QObject::tr("ID_Not_Video_PIC");
        return false;
    }
    // Any size other than the recorded one, for example 1000 bytes stored and 1200 now, counts as
    // a changed file.
    if (file.size() != mInfo.fileSize) {
        mInfo.error_message = QObject::tr("ID_File_Changed");
        return false;
    }
    return true;
}

bool VCUploadItem::IsImage() const
{
    return VCUtils::IsImageSuffix(mInfo.format);
}

bool VCUploadItem::IsPreUpload() const
{
    return mInfo.mediaID.startsWith(QLatin1String(kPreUploadPrefix));
}

bool VCUploadItem::Save()
{
    // A deleted row never writes, so its removed record is not written back.
    if (mDeleted) {
        return false;
    }
    return VCStorage::GetInstance().UpdateUploadItem(mInfo);
}

// The UI follows the new status even when saving fails; the caller gets the save result.
bool VCUploadItem::SetStatus(UploadStatus status)
{
    mInfo.status = status;
    const bool saved = Save();
    UpdateStatusUI(status);
    return saved;
}

void VCUploadItem::Fail(const QString& code, const QString& message)
{
    VCUtils::Log(2, "[VCUploadItem] media=%s fails, code:%s, message:%s\r\n", mInfo.mediaID.toUtf8().constData(),
                 VCUtils::LogExcerpt(code.toUtf8()).constData(), VCUtils::LogExcerpt(message.toUtf8()).constData());
    // Runs the same path as a failure reported by the uploader, at once and on the calling thread.
    OnUploadFinish(false, code, message);
}

void VCUploadItem::FailUnlessTold(const QString& message)
{
    // A refusal the uploader told its listener of has failed the row already, on
    // this thread, with the uploader's reason: a second failure would hide it.
    if (mInfo.status != UploadStatusFailed) {
        Fail(QStringLiteral("UploaderError"), message);
    }
}

void VCUploadItem::FailUnrecorded()
{
    VCStorage& storage = VCStorage::GetInstance();
    // The message names the database file and the store's last write error.
    Fail(QStringLiteral("LocalStoreError"),
         QObject::tr("ID_Record_Not_Written").arg(storage.GetDatabasePath(), storage.GetLastWriteError()));
}

void VCUploadItem::SetWaiting()
{
    // The running uploader is paused, not destroyed, and the row is saved as waiting for the
    // scheduler.
    if (mUploader) {
        mUploader->Pause();
    }
    SetStatus(UploadStatusWaiting);
}

void VCUploadItem::PauseUpload()
{
    if (mUploader) {
        mUploader->Pause();
    }
    SetStatus(UploadStatusPaused);
}

bool VCUploadItem::CreateUploader()
{
    // An existing uploader is reused, for example on a retry or after a pause.
    if (mUploader) {
        return true;
    }
    mUploader = NewUploader();
    if (!mUploader) {
        return false;
    }
    mUploader->SetListener(this);
    // The path goes as a wide string. If the file is refused, the new uploader is destroyed so
    // that the next start makes a fresh one.
    if (!mUploader->SetFile(mInfo.filePath.toStdWString().c_str())) {
        mUploader->SetListener(nullptr);
        VodUploader::DestroyVodUploader(mUploader);
        mUploader = nullptr;
        return false;
    }
    return true;
}

VodUploader* VCUploadItem::NewUploader()
{
    return VodUploader::CreateVodUploader();
}

// With askUser, a failed check only shows a box and leaves the status as it was; without it, the
// row fails so that scheduling goes on.
void VCUploadItem::StartUpload(bool askUser)
{
    if (!CheckFile()) {
        if (!askUser) {
            // A box here would run the scheduler again inside its own pass.
            Fail(QStringLiteral("FileCheckFailed"), mInfo.error_message);
            return;
        }
        QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Upload_Failed"), mInfo.error_message,
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    const UploadStatus status = mInfo.status;
    // Already uploading or uploaded: the status is only saved and shown again, with no second run.
    if (status == UploadStatusUploading || status == UploadStatusUploaded) {
        SetStatus(status);
        return;
    }
    // Uploading before anything can fail at once: a failure must not be
    // overwritten by this status afterwards.
    if (!SetStatus(UploadStatusUploading)) {
        // After a restart the store would not know this upload had begun.
        FailUnrecorded();
        return;
    }
    // Each start gives token-expiry refreshes a fresh budget.
    mRefreshesWithoutProgress = 0;
    if (!CreateUploader()) {
        Fail(QStringLiteral("UploaderError"), QObject::tr("ID_Uploader_Refused_File"));
        return;
    }
    // Resumes only when this row itself set a checkpoint folder since it was made, since
    // mCheckpointDir is not stored. A paused row restored after a restart asks for a credential
    // instead.
    if (status == UploadStatusPaused && !mCheckpointDir.isEmpty()) {
        if (!mUploader->Resume()) {
            FailUnlessTold(QObject::tr("ID_Uploader_Refused_Start"));
        }
        return;
    }
    RequestCredential();
}

void VCUploadItem::RequestCredential()
{
    if (IsCreating()) {
        // Its answer serves the start: a second creation would leave a media behind.
        return;
    }
    // A temporary id means no media exists yet, so one is created. An existing video gets a
    // refreshed credential, and an existing image replays its stored first reply through the same
    // slot.
    if (IsPreUpload()) {
        IsImage() ? RequestGetUploadImageAuth() : RequestGetUploadVideoAuth();
    } else if (IsImage()) {
        // The image's first reply is stored with it and used again.
        emit SgnReqGetUploadImageAuthFinished(mInfo.extJson.toUtf8());
    } else {
        RequestRefreshUploadVideoAuth();
    }
}

void VCUploadItem::DeleteUpload()
{
    VCUtils::Log(4, "VCUploadItem::DeleteUpload, media=%s, status=%d",
                 mInfo.mediaID.toUtf8().constData(), int(mInfo.status));
    // A row without an id has no record to delete.
    if (mInfo.mediaID.isEmpty()) {
        return;
    }
    // The local record goes first, together with the deletion of the media it
    // leaves to carry out: should that fail, the upload and the media are still
    // there and the row stays as it was.
    const bool deleteMedia = mInfo.status != UploadStatusUploaded && !IsPreUpload();
    // The media of an unfinished upload that already has a service id is deleted, while uploaded
    // media and pre-upload rows keep theirs. For example, a paused video deletes both record and
    // media, but a finished one deletes only the record.
    const PendingDeletion deletion{mInfo.mediaID, IsImage(), mInfo.region};
    VCStorage& storage = VCStorage::GetInstance();
    if (!(deleteMedia ? storage.DeleteUploadItemAndMedia(deletion) : storage.DeleteUploadItem(mInfo.mediaID))) {
        VCUtils::Log(2, "VCUploadItem::DeleteUpload, the record of %s cannot be deleted",
                     mInfo.mediaID.toUtf8().constData());
        QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Error"),
                        QObject::tr("ID_Record_Not_Deleted"),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // Marked deleted before anything else, so replies and callbacks that still arrive are dropped.
    mDeleted = true;
    // A creation still in flight is passed to VCUploadMgr::DeleteWhenCreated with the region and
    // the image flag.
    HandOverCreation();
    if (mInfo.status != UploadStatusUploaded) {
        if (deleteMedia) {
            VCUploadMgr::GetInstance()->CarryOutDeletion(deletion);
        }
        if (mUploader) {
            // Stopped, not destroyed: the destructor destroys it.
            mUploader->Stop();
        }
    }
    if (!IsPreUpload()) {
        // No uploader runs any more: its checkpoint files go with the upload.
        VCStorage::RemoveUploadDir(VCUploadMgr::GetInstance()->GetAccessKeyId(), mInfo.mediaID);
    }
    // The status at deletion goes with the signal.
    VCUploadMgr::GetInstance()->EmitDeleteUploadItem(this, mInfo.status);
}

bool VCUploadItem::IsChecked() const
{
    return ui->checkBox->isChecked();
}

void VCUploadItem::SetChecked(bool checked)
{
    ui->checkBox->setChecked(checked);
}

void VCUploadItem::UpdateItemUI()
{
    ui->editTitle->setText(mInfo.title);
    ui->labelFormat->setText(mInfo.format);
    ui->labelSize->setText(mInfo.sizeText);
    ui->labelRegion->setText(VCUtils::GetRegionName(mInfo.region));
    UpdateStatusUI(mInfo.status);
}

void VCUploadItem::UpdateStatusUI(UploadStatus status)
{
    // Each status sets which of the five controls show. For example, uploading shows only Pause,
    // while failed shows Start (as Retry), Delete and the error button.
    struct Look {
        bool checkBox, start, pause, remove, error;
    };
    Look look = {};
    switch (status) {
    case UploadStatusWaiting:
        ui->labelStatus->setText(QObject::tr("ID_Waiting_upload"));
        look = {false, false, false, true, false};
        break;
    case UploadStatusUploading:
        ui->labelStatus->setText(QObject::tr("ID_Uploading") + " " + mPercentText);
        look = {false, false, true, false, false};
        break;
    case UploadStatusPaused:
        ui->labelStatus->setText(QObject::tr("ID_Paused") + " " + mPercentText);
        ui->btnStart->setText(QObject::tr("ID_Start"));
        look = {false, true, false, true, false};
        break;
    case UploadStatusUploaded:
        ui->labelStatus->setText(QObject::tr("ID_Has_Uploaded ") + " " + mFinishTimeText);
        look = {true, false, false, true, false};
        break;
    case UploadStatusFailed:
        ui->labelStatus->setText(QObject::tr("ID_Upload_Failed"));
        ui->btnStart->setText(QObject::tr("ID_Retry"));
        look = {false, true, false, true, true};
        break;
    default:
        // An unknown status leaves the text and the controls as they were.
        return;
    }
    ui->checkBox->setVisible(look.checkBox);
    ui->btnStart->setVisible(look.start);
    ui->btnPause->setVisible(look.pause);
    ui->btnDelete->setVisible(look.remove);
    ui->btnErrInfo->setVisible(look.error);
}

// ---- Listener: the library's threads --------------------------------------

void VCUploadItem::OnUploadSucceed(VodUploader*)
{
    // Listener methods run on the library's threads: they touch no widget or row field and only
    // emit signals queued to the GUI thread.
    VCUtils::Log(4, "[VCUploadItem] OnUploadSucceed\r\n");
    emit SgnUploadFinish(true, QString(), QString());
}

void VCUploadItem::OnUploadFailed(VodUploader*, const char* code, const char* message)
{
    VCUtils::Log(4, "[VCUploadItem] OnUploadFailed, code:%s, message:%s\r\n", code ? code : "",
                 message ? message : "");
    // A null code or message becomes an empty string, which OnUploadFinish replaces with a generic
    // code and text.
    emit SgnUploadFinish(false, QString::fromUtf8(code), QString::fromUtf8(message));
}

void VCUploadItem::OnUploadProgress(VodUploader*, std::int64_t uploadedBytes, std::int64_t totalBytes)
{
    emit SgnUploadProgressUpdate(uploadedBytes, totalBytes);
}

void VCUploadItem::OnUploadTokenExpired(VodUploader*)
{
    VCUtils::Log(4, "[VCUploadItem] OnUploadTokenExpired\r\n");
    QString code;
    QString message;
    // The code and message that TakeUploadFailure fills travel with the signal, and become the
    // row's error if refreshes run out.
    VCUtils::TakeUploadFailure(code, message);
    emit SgnUploadTokenExpiredUI(code, message);
}

// Reserved listener events; the row ignores them.
void VCUploadItem::OnReservedEvent4(VodUploader*, std::int64_t)
{
}

void VCUploadItem::OnReservedEvent5(VodUploader*)
{
}

void VCUploadItem::OnReservedEvent6(std::int32_t, std::int32_t)
{
}

// ---- GUI thread -----------------------------------------------------------

void VCUploadItem::OnUploadProgressUpdate(qlonglong uploadedSize, qlonglong totalSize)
{
    const UploadStatus status = mInfo.status;
    // Progress is shown only while uploading or paused; a total of 0 or less would divide by zero.
    if ((status != UploadStatusUploading && status != UploadStatusPaused) || totalSize <= 0) {
        return;
    }
    const QString prefix = status == UploadStatusUploading ? QObject::tr("ID_Uploading") : QObject::tr("ID_Paused");
    // The highest byte count seen so far, compared at each token expiry to tell progress from
    // none.
    mUploadedBytes = std::max(mUploadedBytes, qint64(uploadedSize));
    // For example, 25 of 200 bytes gives 12.50%. The percent is saved with the next Save, not
    // here.
    mInfo.uploadPercent = double(uploadedSize) / double(totalSize) * 100.0;
    mPercentText = FormatPercent(mInfo.uploadPercent);
    ui->labelStatus->setText(QStringLiteral("%1 %2").arg(prefix, mPercentText));
}

void VCUploadItem::OnUploadFinish(bool successed, QString code, QString message)
{
    if (mDeleted) {
        return;
    }
    if (successed) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        mInfo.status = UploadStatusUploaded;
        // An uploaded row keeps its finish time in uploadPercent; SetUploadFileInfo reads it back
        // as a date.
        mInfo.uploadPercent = double(now);
        mFinishTimeText = FormatFinishTime(double(now));
        // A failure before this one is over.
        mInfo.error_code.clear();
        mInfo.error_message.clear();
    } else {
        mInfo.status = UploadStatusFailed;
        // The error button must have something to say.
        mInfo.error_code = code.isEmpty() ? QStringLiteral("UnknownError") : code;
        mInfo.error_message = message.isEmpty() ? QObject::tr("ID_Failed_Without_Reason").arg(mInfo.error_code)
                                                : message;
    }
    // Saves the final status and shows it.
    SetStatus(mInfo.status);
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    if (successed) {
        if (!mCheckpointDir.isEmpty()) {
            // After success the checkpoint folder is removed; after a failure it is kept.
            VCStorage::RemovePath(mCheckpointDir);
        }
        manager->EmitUploadSuccessed(this);
    }
    // Success and failure both free a slot, so the scheduler looks for a waiting row.
    manager->EmitCheckWaitingItem();
}

void VCUploadItem::OnUploadTokenExpiredUI(QString code, QString message)
{
    if (mDeleted) {
        return;
    }
    // The next video credential reply then resumes the running uploader instead of starting it
    // anew.
    mRefreshingAuth = true;
    if (IsImage()) {
        // Images get no refresh: the expiry ends the upload.
        emit SgnUploadFinish(false, QStringLiteral("TokenExpired"), QObject::tr("ID_Token_invalid"));
        return;
    }
    // Bytes sent since the last expiry reset the count.
    if (mUploadedBytes > mUploadedBytesAtExpiry) {
        mRefreshesWithoutProgress = 0;
    }
    mUploadedBytesAtExpiry = mUploadedBytes;
    // The pause before refresh n is: n=1 at once, n=2 500 ms, n=3 1000 ms, n=4 2000 ms, n=5 4000
    // ms. The sixth expiry in a row without progress fails the row.
    if (++mRefreshesWithoutProgress > kMaxRefreshesWithoutProgress) {
        // The storage refuses every credential the service issues.
        if (code.isEmpty()) {
            code = QStringLiteral("UploadAuthRefused");
            message = QObject::tr("ID_Upload_Auth_Refused");
        }
        Fail(code, message);
        return;
    }
    // An expiry in the middle of an upload is refreshed at once.
    mRefreshTimer.start(mRefreshesWithoutProgress == 1 ? 0 : kFirstRefreshPauseMs << (mRefreshesWithoutProgress - 2));
}

void VCUploadItem::on_btnErrInfo_clicked()
{
    VCUtils::Log(4, "[UI] VCUploadItem::on_btnErrInfo_clicked\r\n");
    // The raw text is what gets copied; only the shown text is escaped.
    const QString text = QStringLiteral("code: %1 <br>Message: %2").arg(mInfo.error_code, mInfo.error_message);
    // The texts come from the service and the library: shown, they are no markup.
    QString shown = QStringLiteral("code: %1 <br>Message: %2")
                        .arg(mInfo.error_code.toHtmlEscaped(), mInfo.error_message.toHtmlEscaped());
    // Matched against the unescaped message.
    if (mInfo.error_message == QLatin1String(kAccelerationNotConfigured)) {
        shown += QObject::tr("ID_Learn_More_Acc");
    }
    QMessageBox box(QMessageBox::Information, QObject::tr("ID_Error_Msg"), shown, QMessageBox::NoButton, this);
    box.setTextFormat(Qt::RichText);
    QPushButton* copy = box.addButton(QObject::tr("ID_Copy"), QMessageBox::AcceptRole);
    box.setDefaultButton(copy);
    box.exec();
    // The clipboard gets the text after the box closes, whichever way it was closed.
    QApplication::clipboard()->setText(text);
}

void VCUploadItem::on_btnStart_clicked()
{
    VCUtils::Log(4, "[UI] VCUploadItem::on_btnStart_clicked\r\n");
    StartUpload();
}

void VCUploadItem::on_btnPause_clicked()
{
    VCUtils::Log(4, "[UI] VCUploadItem::on_btnPause_clicked\r\n");
    PauseUpload();
    // Pausing frees a slot, so a waiting row may start.
    VCUploadMgr::GetInstance()->EmitCheckWaitingItem();
}

void VCUploadItem::on_btnDelete_clicked()
{
    VCUtils::Log(4, "[UI] VCUploadItem::on_btnDelete_clicked\r\n");
    DeleteUpload();
}

void VCUploadItem::on_checkBox_clicked(bool checked)
{
    VCUtils::Log(4, "[UI] VCUploadItem::on_checkBox_clicked, %p\r\n", static_cast<void*>(this));
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // An uploaded row reports to the uploaded list's selection, and any other row to the uploading
    // list's.
    if (mInfo.status == UploadStatusUploaded) {
        manager->EmitSelectUploadedItem(checked);
    } else {
        manager->EmitSelectUploadingItem(checked);
    }
}

void VCUploadItem::OnSelectAllUploadingItem()
{
    // The select-all signals reach every row; only rows of the matching list react.
    if (mInfo.status != UploadStatusUploaded) {
        SetChecked(true);
    }
}

void VCUploadItem::OnUnselectAllUploadingItem()
{
    if (mInfo.status != UploadStatusUploaded) {
        SetChecked(false);
    }
}

void VCUploadItem::OnSelectAllUploadedItem()
{
    if (mInfo.status == UploadStatusUploaded) {
        SetChecked(true);
    }
}

void VCUploadItem::OnUnselectAllUploadedItem()
{
    if (mInfo.status == UploadStatusUploaded) {
        SetChecked(false);
    }
}

// ---- Credential requests --------------------------------------------------

VCUtils::ParamMap VCUploadItem::CreateParams(const char* action) const
{
    // Shared by both create requests; a cateId of -1 is sent as "-1".
    VCUtils::ParamMap params;
    params["Action"] = action;
    params["Title"] = mInfo.title.toUtf8();
    params["CateId"] = QByteArray::number(mInfo.cateId);
    params["Tags"] = mInfo.tags.toUtf8();
    params["Description"] = mInfo.description.toUtf8();
    // The location the row was queued with. A record of an earlier version kept
    // none: the one chosen now, when it belongs to the row's region, else the
    // service's default there.
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // With no stored location and another region chosen now, no StorageLocation is sent at all.
    if (!mInfo.storageLocation.isEmpty()) {
        params["StorageLocation"] = mInfo.storageLocation.toUtf8();
    } else if (manager->GetRegion() == mInfo.region) {
        params["StorageLocation"] = manager->GetStorageLocation().toUtf8();
    }
    return params;
}

void VCUploadItem::RequestGetUploadVideoAuth()
{
    VCUtils::ParamMap params = CreateParams("CreateUploadVideo");
    params["FileName"] = mInfo.fileName.toUtf8();
    params["FileSize"] = QByteArray::number(mInfo.fileSize);
    params["TemplateGroupId"] = mInfo.templateGroupId.toUtf8();
    params["WorkflowId"] = mInfo.workflowId.toUtf8();
    // The create reply is kept in mCreation so that IsCreating and HandOverCreation know a media
    // may be in the making.
    mCreation = SendRequest("RequestGetUploadVideoAuth", params, mVideoRequestUrl);
}

void VCUploadItem::RequestGetUploadImageAuth()
{
    VCUtils::ParamMap params = CreateParams("CreateUploadImage");
    params["ImageType"] = "default";
    mCreation = SendRequest("RequestGetUploadImageAuth", params, mImageRequestUrl);
}

void VCUploadItem::RequestRefreshUploadVideoAuth()
{
    VCUtils::ParamMap params;
    params["Action"] = "RefreshUploadVideo";
    params["VideoId"] = mInfo.mediaID.toUtf8();
    // The refresh is not kept in mCreation: it makes no media.
    SendRequest("RequestRefreshUploadVideoAuth", params, mRefreshRequestUrl);
}

QNetworkReply* VCUploadItem::SendRequest(const char* name, VCUtils::ParamMap params, QString& keptUrl)
{
    QString accessKeyId;
    QString accessKeySecret;
    // Signed with the manager's current key and sent to the endpoint of the row's own region.
    VCUploadMgr::GetInstance()->GetAccessKey(accessKeyId, accessKeySecret);
    const QByteArray endpoint = VCUtils::GetEndpointByRegion(mInfo.region.toUtf8());
    const QByteArray url = VCUtils::BuildSignedUrl(accessKeyId.toUtf8(), accessKeySecret.toUtf8(), endpoint,
                                                   "GET", params);
    // The URL text is kept so that OnHttpRequestFinished can tell which request a reply answers.
    keptUrl = VCUtils::OpenApiUrlText(url);
    VCUtils::Log(4, "[VCUploadItem] %s, url:%s\r\n", name, VCUtils::UrlForLog(url).constData());
    // One network manager per row, made on first use; its single connection is kept so the
    // destructor and HandOverCreation can cut it.
    if (!mNetworkManager) {
        mNetworkManager = new QNetworkAccessManager(this);
        mNetworkConnection = connect(mNetworkManager, &QNetworkAccessManager::finished, this,
                                     &VCUploadItem::OnHttpRequestFinished);
    }
    QNetworkReply* reply = VCUtils::SendOpenApiRequest(*mNetworkManager, url,
                                                       VCUploadMgr::GetInstance()->GetRequestDeadline());
    if (!reply) {
        // On a null reply the kept URL is cleared and the row fails naming its region; callers get
        // null back.
        keptUrl.clear();
        Fail(QStringLiteral("InvalidRegion"),
             QObject::tr("ID_Unknown_Region").arg(mInfo.region));
    }
    return reply;
}

void VCUploadItem::HandOverCreation()
{
    if (!IsCreating()) {
        return;
    }
    // Replies no longer reach this row. The manager and the reply are forgotten, so the next
    // request makes a new manager.
    disconnect(mNetworkConnection);
    VCUploadMgr::GetInstance()->DeleteWhenCreated(mCreation, mInfo.region, IsImage());
    mNetworkManager = nullptr;
    mCreation = nullptr;
}

bool VCUploadItem::IsCreating() const
{
    // A finished reply that has not been handled yet also counts as not creating.
    return mCreation && !mCreation->isFinished();
}

bool VCUploadItem::FailForBrokenReply(const QNetworkReply* reply, const QByteArray& data)
{
    // Checked in this order; the first match fails the row and returns true.
    if (VCUtils::IsOversizedReply(reply)) {
        Fail(QStringLiteral("ResponseTooLarge"), VCUtils::OversizedReplyText());
    } else if (VCUtils::IsTimedOutReply(reply)) {
        Fail(QStringLiteral("RequestTimeout"), VCUtils::TimedOutReplyText());
    } else if (VCUtils::IsConnectionLostReply(reply)) {
        // Not sent again by itself: a create may have been carried out. Retry signs anew.
        Fail(QStringLiteral("ConnectionLost"), VCUtils::ConnectionLostText());
    } else if (reply->error() != QNetworkReply::NoError && !QJsonDocument::fromJson(data).isObject()) {
        // Nothing will start: fail, so that the scheduler goes on.
        Fail(QStringLiteral("NetworkError"), VCUtils::ReplyErrorText(reply));
    } else {
        return false;
    }
    return true;
}

QByteArray VCUploadItem::RedactCredentialReply(const QByteArray& data)
{
    // Only the top-level UploadAuth is blanked for the log; for example,
    // {"UploadAuth":"x","VideoId":"v"} is logged with "<redacted>" in place of x.
    QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject()) {
        // A body cut short is no JSON, yet may hold the credential's text.
        const QRegularExpression credential(QStringLiteral("(\"UploadAuth\"\\s*:\\s*\")[^\"]*\"?"));
        // The pattern takes the key and its value up to a closing quote or the end, so text ending
        // in "UploadAuth":"abc becomes "UploadAuth":"<redacted>".
        return QString::fromUtf8(data).replace(credential, QStringLiteral("\\1<redacted>\"")).toUtf8();
    }
    QJsonObject root = document.object();
    if (root.contains(QLatin1String("UploadAuth"))) {
        root.insert(QLatin1String("UploadAuth"), QStringLiteral("<redacted>"));
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void VCUploadItem::OnHttpRequestFinished(QNetworkReply* reply)
{
    if (!reply) {
        VCUtils::Log(2, "[VCUploadItem] OnHttpRequestFinished, reply==null\r\n");
        return;
    }
    // Freed later, because a reply must not be deleted inside the manager's finished handler.
    reply->deleteLater();
    const QByteArray data = VCUtils::ReadReplyBody(reply);
    const QString url = reply->request().url().toString();
    VCUtils::Log(4, "[VCUploadItem] OnHttpRequestFinished, url:%s, data:%s\r\n",
                 VCUtils::UrlForLog(url.toUtf8()).constData(),
                 VCUtils::LogExcerpt(RedactCredentialReply(data)).constData());
    // Which request a reply answers is decided by comparing its URL with the kept URLs; a refresh
    // reply counts as video.
    const bool video = url == mVideoRequestUrl || url == mRefreshRequestUrl;
    if (reply == mCreation) {
        mCreation = nullptr;
        // A waiting close goes on only after this reply has been handled.
        VCUploadMgr::GetInstance()->EmitMediaRequestSettled();
    }
    // A URL matching none of the kept ones is an old reply and is dropped after logging.
    if (mDeleted || (!video && url != mImageRequestUrl)) {
        return;
    }
    if (FailForBrokenReply(reply, data)) {
        return;
    }
    if (video) {
        emit SgnReqGetUploadVideoAuthFinished(data);
    } else {
        emit SgnReqGetUploadImageAuthFinished(data);
    }
}

void VCUploadItem::OnReqGetUploadVideoAuthFinished(QByteArray data)
{
    OnCredentialReply(data, "VideoId", false);
}

void VCUploadItem::OnReqGetUploadImageAuthFinished(QByteArray data)
{
    OnCredentialReply(data, "ImageId", true);
}

void VCUploadItem::OnCredentialReply(const QByteArray& data, const char* idMember, bool image)
{
    if (mDeleted) {
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject()) {
        Fail(QStringLiteral("InvalidResponse"), QObject::tr("ID_Reply_Not_Json"));
        return;
    }
    const QJsonObject root = document.object();
    mUploadAuth = root.value(QLatin1String("UploadAuth")).toString();
    mUploadAddress = root.value(QLatin1String("UploadAddress")).toString();
    const QString id = root.value(QLatin1String(idMember)).toString();
    // A reply lacking any of the three fields fails the row with the service's Code and Message,
    // or with a generic pair when both are missing.
    if (mUploadAuth.isEmpty() || mUploadAddress.isEmpty() || id.isEmpty()) {
        QString code = root.value(QLatin1String("Code")).toString();
        QString message = root.value(QLatin1String("Message")).toString();
        if (code.isEmpty() && message.isEmpty()) {
            code = QStringLiteral("InvalidResponse");
            message = QObject::tr("ID_Reply_Lacks_Credential").arg(QLatin1String(idMember));
        }
        emit SgnUploadFinish(false, code, message);
        return;
    }
    // A known media must get its own id back.
    if (!IsPreUpload() && id != mInfo.mediaID) {
        // The credential of another media would put this file into its object.
        Fail(QStringLiteral("MediaIdMismatch"), QObject::tr("ID_Media_Id_Mismatch").arg(mInfo.mediaID, id));
        return;
    }
    VCStorage& storage = VCStorage::GetInstance();
    // Only a temporary id takes the service id, and only when no record or pending deletion
    // already holds it.
    if (IsPreUpload() && (storage.HoldsUploadItem(id) || storage.HoldsPendingDeletion(id))) {
        // Taking the id would overwrite the other upload's record, or have this
        // upload's media deleted with the one a deleted upload left.
        Fail(QStringLiteral("DuplicateMediaId"),
             QObject::tr("ID_Media_Id_Held").arg(id));
        return;
    }
    if (image) {
        // The whole image reply is stored so that a later start can replay it through
        // RequestCredential.
        mInfo.extJson = QString::fromUtf8(data);
    }
    bool recorded = true;
    if (IsPreUpload()) {
        const QString temporaryId = mInfo.mediaID;
        // mediaID takes the service id even when the record move then fails.
        mInfo.mediaID = id;
        recorded = storage.MoveUploadItem(temporaryId, mInfo);
        if (!recorded) {
            VCUtils::Log(2, "[VCUploadItem] the record of %s cannot move to %s\r\n",
                         temporaryId.toUtf8().constData(), id.toUtf8().constData());
        }
    } else {
        recorded = Save();
    }
    // A reply to a row the user paused meanwhile is kept for the next start.
    if (mInfo.status != UploadStatusUploading) {
        // A credential that arrives while the row is not uploading is saved but not used.
        VCUtils::Log(4, "[VCUploadItem] credential of %s kept, the row is not uploading\r\n",
                     mInfo.mediaID.toUtf8().constData());
        return;
    }
    // After an expiry the new credential goes to the running uploader; an unwritten record does
    // not stop it.
    if (!image && mRefreshingAuth) {
        mRefreshingAuth = false;
        if (!mUploader->ResumeWithUploadAuth(mUploadAuth.toUtf8().constData())) {
            FailUnlessTold(QObject::tr("ID_Uploader_Refused_Credential"));
        }
        return;
    }
    // A fresh start does not go on without its record written.
    if (!recorded) {
        FailUnrecorded();
        return;
    }
    UseCredential();
}

void VCUploadItem::UseCredential()
{
    // The endpoint is checked before anything is made on disk.
    const QString endpoint = UploadAddressEndpoint(mUploadAddress);
    if (!IsWebEndpoint(endpoint)) {
        // Refused for good: a retry would only get the same address.
        Fail(QStringLiteral("InvalidUploadAddress"), QObject::tr("ID_Upload_Address_Invalid").arg(endpoint));
        return;
    }
    // One folder per access key and media id; empty when the id cannot name a folder.
    const QString folder = VCStorage::GetUploadDir(VCUploadMgr::GetInstance()->GetAccessKeyId(), mInfo.mediaID);
    if (folder.isEmpty()) {
        Fail(QStringLiteral("InvalidMediaId"),
             QObject::tr("ID_Media_Id_Not_Folder").arg(mInfo.mediaID));
        return;
    }
    if (!VCStorage::MakePath(folder)) {
        Fail(QStringLiteral("LocalError"), QObject::tr("ID_Checkpoint_Folder_Not_Made").arg(folder));
        return;
    }
    const char* refused = nullptr;
    // Either refusal removes the new folder again before the row fails.
    if (!mUploader->SetCheckpointDir(folder.toStdWString().c_str())) {
        refused = "SetCheckpointDir";
    } else if (!mUploader->InitWithUploadAuth(mUploadAuth.toUtf8().constData(),
                                              mUploadAddress.toUtf8().constData(), GetAccelerateUpload())) {
        refused = "InitWithUploadAuth";
    }
    if (refused) {
        VCStorage::RemovePath(folder);
        Fail(QStringLiteral("UploaderError"),
             QObject::tr("ID_Uploader_Refused_Call").arg(QLatin1String(refused)));
        return;
    }
    // Kept for StartUpload's resume path, and removed after a successful upload.
    mCheckpointDir = folder;
    if (!mUploader->Start()) {
        FailUnlessTold(QObject::tr("ID_Uploader_Refused_Start"));
    }
}
