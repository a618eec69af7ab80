#include "client/VCLoginDlg.h"

#include <algorithm>

#include <QApplication>
#include <QMessageBox>

#include "ui_VCLoginDlg.h"
#include "utils/VCLanguage.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

// The links' width in the form.
const int kMinLinkWidth = 60;

} // namespace

VCLoginDlg::VCLoginDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::VCLoginDlg)
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint);
    ui->setupUi(this);
    // Checking a button applies the saved language once more, through its slot.
    if (IsEnglishLanguage()) {
        ui->english->setChecked(true);
    } else {
        ui->chinese->setChecked(true);
    }
    connect(&mSession, &VCLoginSession::SgnLoginResult, this, &VCLoginDlg::OnLoginResult);
}

VCLoginDlg::~VCLoginDlg()
{
    delete ui;
    disconnect(&mSession, &VCLoginSession::SgnLoginResult, this, &VCLoginDlg::OnLoginResult);
}

void VCLoginDlg::on_btnLogin_clicked()
{
    ui->btnLogin->setEnabled(false);
    mSession.CheckAccessKey(ui->editAccessKeyID->text(), ui->editAccessKeySecret->text());
}

void VCLoginDlg::on_chinese_toggled(bool on)
{
    if (on) {
        SetLanguage(qApp, false);
        Retranslate();
    }
}

void VCLoginDlg::on_english_toggled(bool on)
{
    if (on) {
        SetLanguage(qApp, true);
        Retranslate();
    }
}

void VCLoginDlg::Retranslate()
{
    ui->retranslateUi(this);
    // The form's widths are narrower than the link texts on some fonts: each
    // label grows to the left, the right edge and the gap between them kept.
    const int gap = ui->labelDocTips->x() - (ui->labelSignupTips->x() + ui->labelSignupTips->width());
    int right = ui->labelDocTips->geometry().right();
    for (QLabel* label : {ui->labelDocTips, ui->labelSignupTips}) {
        label->ensurePolished();
        const int width = std::max(kMinLinkWidth, label->sizeHint().width());
        label->setGeometry(right + 1 - width, label->y(), width, label->height());
        right -= width + gap;
    }
}

void VCLoginDlg::OnLoginResult(LoginErrorCode errorCode, QString description)
{
    ui->btnLogin->setEnabled(true);
    if (errorCode != LoginSuccess) {
        ShowFailure(description);
        return;
    }
    const QString accessKeyId = mSession.GetAccessKeyId();
    if (!VCStorage::GetAccountDir(accessKeyId).isEmpty() && !LockAccount(accessKeyId)) {
        return;
    }
    VCUploadMgr::GetInstance()->SetAccessKey(accessKeyId, mSession.GetAccessKeySecret());
    if (!VCStorage::GetInstance().OpenDatabase(accessKeyId, mSession.GetAccessKeySecret())) {
        // Sign-in stops here: the account must not stay claimed, nor a half-open
        // store be taken for open at the next try.
        VCStorage::GetInstance().CloseDatabase();
        // Going on would lose every upload record: stay, and say where it failed.
        const QString folder = VCStorage::GetAccountDir(accessKeyId);
        ShowFailure(folder.isEmpty()
            ? QObject::tr("ID_AccessKey_Not_Folder").arg(accessKeyId.toHtmlEscaped())
            : QObject::tr("ID_Store_Not_Opened").arg((folder + QStringLiteral("/vod2.db")).toHtmlEscaped()));
        return;
    }
    accept();
}

bool VCLoginDlg::LockAccount(const QString& accessKeyId)
{
    switch (VCStorage::GetInstance().LockAccount(accessKeyId)) {
    case VCStorage::LockTaken:
        return true;
    case VCStorage::LockInUse:
        ShowFailure(QObject::tr("ID_Account_In_Use"));
        return false;
    case VCStorage::LockNotAFile:
        ShowFailure(QObject::tr("ID_Account_Lock_Not_File")
                        .arg(VCStorage::GetAccountLockPath(accessKeyId).toHtmlEscaped()));
        return false;
    case VCStorage::LockNotWritable:
        break;
    }
    ShowFailure(QObject::tr("ID_Account_Folder_Not_Writable").arg(VCStorage::GetAccountDir(accessKeyId).toHtmlEscaped()));
    return false;
}

void VCLoginDlg::ShowFailure(const QString& richText)
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Login_Failed"), richText, QMessageBox::Yes, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}
