#pragma once

#include <QObject>
#include <QString>

class QListWidget;
class VCLoginDlg;
class VCMainDlg;

// One run of the desktop program's windows without a user: types the AccessKey
// pair into the login window and presses Login; in the main window it presses
// Upload once the storage locations are known (when asked to), and once no row
// waits or uploads any more it prints every row and closes the window.
// Its lines on standard output:
//   restored MEDIA_ID STATUS     each uploading row the window restored
//   row MEDIA_ID STATUS CODE     each row at the end
class ClientSession : public QObject
{
    Q_OBJECT

public:
    ClientSession(const QString& accessKeyId, const QString& accessKeySecret, bool pressUpload);

    // Signs in once the window's modal loop runs.
    void SignIn(VCLoginDlg& login);
    void Watch(VCMainDlg& window);
    // 0 when every row ended uploaded.
    int Result() const;

private:
    void PressUploadOnceStorageIsKnown();
    void OnCheckWaitingItem();
    void PrintRows(const char* tag, const QString& listName) const;
    bool AnyRowRunning() const;
    QListWidget* List(const QString& name) const;

    QString mAccessKeyId;
    QString mAccessKeySecret;
    bool mPressUpload;
    VCMainDlg* mWindow = nullptr;
    bool mPressed = false;
    int mResult = 1;
};
