// kuv-client-session: a run of the desktop program's classes as client/main.cpp
// makes it, with ClientSession in place of the user; the tests start it, kill it
// and start it again on the same account.
// Usage: kuv-client-session ACCESS_KEY_ID ACCESS_KEY_SECRET [--press-upload]
// Ends with 0 once every row is uploaded, 1 when a row failed, 2 when the
// sign-in did not go through.
#include <QApplication>

#include "client/VCLoginDlg.h"
#include "client/VCMainDlg.h"
#include "platform/AtExitManager.h"
#include "tests/session/ClientSession.h"
#include "utils/VCStorage.h"
#include "utils/VCUtils.h"
#include "VODUploader/VodUploadSdk.h"

int main(int argc, char* argv[])
{
    base::AtExitManager atExitManager;
    QApplication app(argc, argv);
    // The program's own data folder, whatever this file is called.
    QCoreApplication::setApplicationName(QStringLiteral("KuvVodClient"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        return 2;
    }
    ClientSession session(arguments[1], arguments[2], arguments.contains(QStringLiteral("--press-upload")));

    KuvVodUpload::InitializeSdk();
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    int exitCode = 2;
    {
        VCLoginDlg login;
        session.SignIn(login);
        if (login.exec() == QDialog::Accepted) {
            VCMainDlg mainDlg;
            mainDlg.show();
            session.Watch(mainDlg);
            app.exec();
            exitCode = session.Result();
        }
        VCStorage::GetInstance().CloseDatabase();
        VCUtils::UninitLog();
        KuvVodUpload::ShutdownSdk();
    }
    return exitCode;
}
