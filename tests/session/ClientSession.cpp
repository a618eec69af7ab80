/*
 * Drives the client's login and main windows without a user. SignIn fills the login fields and
 * presses Login from a queued timer. Watch takes the main window, prints the restored rows and
 * hooks the upload manager's signals. Each SgnCheckWaitingItem checks the two lists; once nothing
 * waits or uploads, it sets the result, prints every row and closes the window, which ends the
 * event loop.
 */
#include "tests/session/ClientSession.h"

#include <cstdio>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "client/VCLoginDlg.h"
#include "client/VCMainDlg.h"
#include "client/VCUploadItem.h"
#include "utils/VCUploadMgr.h"

namespace {

// The upload rows of a list; row 0 is its header.
QList<VCUploadItem*> UploadRows(QListWidget* list)
{
    QList<VCUploadItem*> rows;
    // Starts at 1 to skip the header; a null list yields no rows.
    for (int i = 1; list && i < list->count(); ++i) {
        if (auto* row = qobject_cast<VCUploadItem*>(list->itemWidget(list->item(i)))) {
            rows << row;
        }
    }
    return rows;
}

} // namespace

ClientSession::ClientSession(const QString& accessKeyId, const QString& accessKeySecret, bool pressUpload)
    : mAccessKeyId(accessKeyId), mAccessKeySecret(accessKeySecret), mPressUpload(pressUpload)
{
}

void ClientSession::SignIn(VCLoginDlg& login)
{
    // A zero-delay timer fires only once an event loop runs, here the login's exec; with login as
    // its context, it is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &login, [this, &login] {
        login.findChild<QLineEdit*>(QStringLiteral("editAccessKeyID"))->setText(mAccessKeyId);
        login.findChild<QLineEdit*>(QStringLiteral("editAccessKeySecret"))->setText(mAccessKeySecret);
        login.findChild<QPushButton*>(QStringLiteral("btnLogin"))->click();
    });
}

void ClientSession::Watch(VCMainDlg& window)
{
    mWindow = &window;
    PrintRows("restored", QStringLiteral("listUploadingItem"));
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    connect(manager, &VCUploadMgr::SgnCheckWaitingItem, this, &ClientSession::OnCheckWaitingItem);
    if (mPressUpload) {
        connect(manager, &VCUploadMgr::SgnStorageListUpdate, this, &ClientSession::PressUploadOnceStorageIsKnown);
        // Also called once directly, for the case where the storage list was already known before
        // the connection.
        PressUploadOnceStorageIsKnown();
    }
}

int ClientSession::Result() const
{
    return mResult;
}

void ClientSession::PressUploadOnceStorageIsKnown()
{
    if (mPressed || VCUploadMgr::GetInstance()->GetStorageInfos().isEmpty()) {
        return;
    }
    // Set before the click so that a later storage update does not press again.
    mPressed = true;
    mWindow->findChild<QPushButton*>(QStringLiteral("btnStartUpload"))->click();
}

void ClientSession::OnCheckWaitingItem()
{
    if (AnyRowRunning() || (mPressUpload && !mPressed)) {
        return;
    }
    // Rows still in the uploading list failed or were paused.
    const bool allUploaded = UploadRows(List(QStringLiteral("listUploadingItem"))).isEmpty() &&
                             !UploadRows(List(QStringLiteral("listUploadedItem"))).isEmpty();
    // For example, an empty uploading list with no uploaded row gives 1, as does any paused or
    // failed row left behind.
    mResult = allUploaded ? 0 : 1;
    PrintRows("row", QStringLiteral("listUploadingItem"));
    PrintRows("row", QStringLiteral("listUploadedItem"));
    // Closed from the event loop, after the window has handled this signal.
    QTimer::singleShot(0, mWindow, [this] {
        // The window can refuse close(), and then the application keeps running.
        if (mWindow->close()) {
            QCoreApplication::quit();
        }
    });
}

void ClientSession::PrintRows(const char* tag, const QString& listName) const
{
    for (VCUploadItem* row : UploadRows(List(listName))) {
        const UploadItemInfo info = row->GetUploadItemInfo();
        std::printf("%s %s %d %s\n", tag, info.mediaID.toUtf8().constData(), int(info.status),
                    info.error_code.toUtf8().constData());
    }
    // Flushed so the lines reach a reading process even if this one is killed afterwards.
    std::fflush(stdout);
}

bool ClientSession::AnyRowRunning() const
{
    for (VCUploadItem* row : UploadRows(List(QStringLiteral("listUploadingItem")))) {
        const UploadStatus status = row->GetUploadItemInfo().status;
        if (status == UploadStatusWaiting || status == UploadStatusUploading) {
            return true;
        }
    }
    return false;
}

QListWidget* ClientSession::List(const QString& name) const
{
    return mWindow->findChild<QListWidget*>(name);
}
