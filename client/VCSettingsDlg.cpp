/*
 * Loads the concurrent-upload limit and the accelerate flag from VCSettings into the dialog, and
 * marks each one as changed only when the user touches it. OK and Apply write just the changed
 * values and notify VCUploadMgr after each write; Cancel closes without writing anything.
 */
#include "client/VCSettingsDlg.h"

#include <QSignalBlocker>

#include "ui_VCSettingsDlg.h"
#include "utils/VCSettings.h"
#include "utils/VCUploadMgr.h"

namespace {
const char kBuildText[] = "build_seq: 2.0.1_38463476";
// The limit chooser offers 1 up to this many, each entry holding its number as data.
const int kMaxConcurrentUploads = 6;
}

VCSettingsDlg::VCSettingsDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::VCSettingsDlg)
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint);
    ui->setupUi(this);
    ui->versionLabel->setText(QString::fromLatin1(kBuildText));
    LoadSettings();
}

VCSettingsDlg::~VCSettingsDlg()
{
    delete ui;
}

// Loading must not count as the user's change, hence the blocked signals.
void VCSettingsDlg::LoadSettings()
{
    const int count = GetMaxConcurrentUploadingCount();
    {
        const QSignalBlocker blocker(ui->comboConcurrentUploadingCount);
        ui->comboConcurrentUploadingCount->clear();
        for (int i = 1; i <= kMaxConcurrentUploads; ++i) {
            ui->comboConcurrentUploadingCount->addItem(QString::number(i), i);
        }
        // For example, a stored count of 3 selects index 2, the entry "3".
        ui->comboConcurrentUploadingCount->setCurrentIndex(count - 1);
    }
    const QSignalBlocker blocker(ui->checkboxAccelerate);
    ui->checkboxAccelerate->setChecked(GetAccelerateUpload());
}

void VCSettingsDlg::SaveSettings()
{
    // Each flag is cleared before writing, so a second Apply writes nothing new.
    if (mCountChanged) {
        mCountChanged = false;
        SetMaxConcurrentUploadingCount(ui->comboConcurrentUploadingCount->currentData().toInt());
        // A higher limit starts waiting rows now, not when a running upload ends.
        VCUploadMgr::GetInstance()->EmitCheckWaitingItem();
    }
    if (mAccelerateChanged) {
        mAccelerateChanged = false;
        SetAccelerateUpload(ui->checkboxAccelerate->isChecked());
        {
            const QSignalBlocker blocker(ui->checkboxAccelerate);
            // The box then shows what the setting holds after the write, without counting that as
            // a new change.
            ui->checkboxAccelerate->setChecked(GetAccelerateUpload());
        }
        VCUploadMgr::GetInstance()->EmitAccelerateUploadChanged();
    }
}

void VCSettingsDlg::on_btnOk_clicked()
{
    SaveSettings();
    accept();
}

void VCSettingsDlg::on_btnCancel_clicked()
{
    reject();
}

void VCSettingsDlg::on_btnApply_clicked()
{
    SaveSettings();
    ui->btnApply->setEnabled(false);
}

void VCSettingsDlg::on_comboConcurrentUploadingCount_currentIndexChanged(int)
{
    // Connected by name through setupUi; it fires only for user changes, since loading blocks the
    // chooser's signals.
    ui->btnApply->setEnabled(true);
    mCountChanged = true;
}

void VCSettingsDlg::on_checkboxAccelerate_clicked(bool)
{
    ui->btnApply->setEnabled(true);
    mAccelerateChanged = true;
}
