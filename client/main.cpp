#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "client/VCLoginDlg.h"
#include "client/VCMainDlg.h"
#include "platform/AtExitManager.h"
#include "platform/CrashReport.h"
#include "utils/VCLanguage.h"
#include "utils/VCStorage.h"
#include "utils/VCUtils.h"
#include "VODUploader/VodUploadSdk.h"

// The locale stays the C library's default: the upload library and the client
// convert text as UTF-8 themselves.
int main(int argc, char* argv[])
{
    base::InstallCrashReport("VodClient");
    base::AtExitManager atExitManager;

    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    QApplication app(argc, argv);
    ApplySavedLanguage(&app);
    app.setWindowIcon(QIcon(QStringLiteral(":/res/images/vodClient.png")));

    KuvVodUpload::InitializeSdk();
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);

    int exitCode = 0;
    {
        VCLoginDlg login;
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        login.move((desktop.width() - login.width()) / 2, (desktop.height() - login.height()) / 2);
        if (login.exec() == QDialog::Accepted) {
            // Destroying the window stops and destroys every uploader.
            VCMainDlg mainDlg;
            mainDlg.show();
            exitCode = app.exec();
        }

        // The store's database belongs to the application object: it goes first,
        // while the log still takes the line about what it could not write.
        VCStorage::GetInstance().CloseDatabase();
        VCUtils::UninitLog();
        KuvVodUpload::ShutdownSdk();
    }
    return exitCode;
}
