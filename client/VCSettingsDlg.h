#pragma once

#include <QDialog>

namespace Ui {
class VCSettingsDlg;
}

// The two settings: how many uploads run at once and whether they use
// accelerated upload. Only what the user touched since the last save is written.
class VCSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit VCSettingsDlg(QWidget* parent = nullptr);
    ~VCSettingsDlg() override;

    void SaveSettings();

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnApply_clicked();
    void on_comboConcurrentUploadingCount_currentIndexChanged(int index);
    void on_checkboxAccelerate_clicked(bool checked);

private:
    void LoadSettings();

    Ui::VCSettingsDlg* ui;
    bool mCountChanged = false;
    bool mAccelerateChanged = false;
};
