#pragma once

#include <QDialog>

#include "client/VCLoginSession.h"

namespace Ui {
class VCLoginDlg;
}

// The first window: checks the AccessKey pair, opens the account's store and is
// accepted; it also switches the interface language.
class VCLoginDlg : public QDialog
{
    Q_OBJECT

public:
    explicit VCLoginDlg(QWidget* parent = nullptr);
    ~VCLoginDlg() override;

private slots:
    void on_btnLogin_clicked();
    void on_chinese_toggled(bool on);
    void on_english_toggled(bool on);
    void OnLoginResult(LoginErrorCode errorCode, QString description);

private:
    // Claims the account's folder for this program; false, with the reason
    // shown, when another program holds it or the folder cannot be written.
    bool LockAccount(const QString& accessKeyId);
    void ShowFailure(const QString& richText);
    // The form's texts in the current language, the two links fitted to theirs.
    void Retranslate();

    Ui::VCLoginDlg* ui;
    VCLoginSession mSession;
};
