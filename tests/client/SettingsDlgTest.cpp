/*
 * Drives the settings dialog through its child widgets, found by object name, and checks what
 * reaches the account store and which upload manager signals fire. SetUp opens a store on a test
 * account. Two QSignalSpy members count acceleration announcements and scheduler runs. The tests
 * cover the defaults with an untouched Ok, Cancel before and after Apply, and acceleration toggled
 * back and forth.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "client/VCSettingsDlg.h"
#include "tests/client/MessageBoxCatcher.h"
#include "utils/VCLanguage.h"
#include "utils/VCSettings.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

const QString kCountKey = QStringLiteral("Settings.MaxConcurrentUploadingCount");
const QString kAccelerateKey = QStringLiteral("Settings.AccelerateUpload");

class SettingsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored reads raw keys straight from the store opened here, so each test's checks on
        // written keys depend on it.
        ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(QStringLiteral("LTAIsettings"), QStringLiteral("s")));
    }

    template <typename T>
    static T* Child(VCSettingsDlg& dialog, const char* name)
    {
        // EXPECT_NE rather than ASSERT lets the test go on, with the missing child's name in the
        // failure message.
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static void Click(VCSettingsDlg& dialog, const char* button)
    {
        QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
    }

    static QString Stored(const QString& key) { return VCStorage::GetInstance().GetStringValue(key); }

    // The spies are members, so they count from the fixture's construction onward, and every count
    // is a total over the whole test rather than per dialog.
    QSignalSpy mAccelerateChanged{VCUploadMgr::GetInstance(), &VCUploadMgr::SgnAccelerateUploadChanged};
    // Saving a new limit runs the scheduler, so that waiting rows start at once.
    QSignalSpy mSchedulerRuns{VCUploadMgr::GetInstance(), &VCUploadMgr::SgnCheckWaitingItem};
};

TEST_F(SettingsDlgTest, OpensWithTheDefaultsAndOkWritesNothingUntouched)
{
    SetLanguage(qApp, true);
    VCSettingsDlg dialog;
    dialog.show();
    SaveScreenshot(dialog, "settings-dialog.png");
    QComboBox* combo = Child<QComboBox>(dialog, "comboConcurrentUploadingCount");
    // Six entries, the last carrying item data 6; with nothing stored the combo shows 3.
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->currentText(), QStringLiteral("3"));
    EXPECT_EQ(combo->itemData(5).toInt(), 6);
    EXPECT_FALSE(Child<QCheckBox>(dialog, "checkboxAccelerate")->isChecked());
    EXPECT_TRUE(Child<QPushButton>(dialog, "btnApply")->isEnabled());
    EXPECT_EQ(Child<QLabel>(dialog, "versionLabel")->text(), QStringLiteral("build_seq: 2.0.1_38463476"));

    Click(dialog, "btnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An empty value means Ok wrote no key at all: values left at their defaults are not saved.
    EXPECT_TRUE(Stored(kCountKey).isEmpty());
    EXPECT_TRUE(Stored(kAccelerateKey).isEmpty());
    EXPECT_EQ(mAccelerateChanged.count(), 0);
    EXPECT_EQ(mSchedulerRuns.count(), 0);
}

TEST_F(SettingsDlgTest, CancelKeepsWhatApplySavedAndNothingElse)
{
    {
        VCSettingsDlg dialog;
        // Index 4 is the fifth entry; the later Apply shows it stands for a limit of 5.
        Child<QComboBox>(dialog, "comboConcurrentUploadingCount")->setCurrentIndex(4);
        Click(dialog, "btnCancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Cancel without Apply leaves the default 3, stores no key and runs no scheduler.
    EXPECT_EQ(GetMaxConcurrentUploadingCount(), 3);
    EXPECT_TRUE(Stored(kCountKey).isEmpty());
    EXPECT_EQ(mSchedulerRuns.count(), 0);

    {
        VCSettingsDlg dialog;
        Child<QComboBox>(dialog, "comboConcurrentUploadingCount")->setCurrentIndex(4);
        Click(dialog, "btnApply");
        // Apply disables itself once the current values are saved.
        EXPECT_FALSE(Child<QPushButton>(dialog, "btnApply")->isEnabled());
        EXPECT_EQ(GetMaxConcurrentUploadingCount(), 5);
        EXPECT_EQ(mSchedulerRuns.count(), 1);
        // Only the change since the last save is written.
        SetMaxConcurrentUploadingCount(2);
        Click(dialog, "btnApply");
        EXPECT_EQ(GetMaxConcurrentUploadingCount(), 2);
        Click(dialog, "btnCancel");
    }
    // Cancel after Apply undoes nothing: the limit stays 2, and the second Apply, which only wrote
    // back the 2 set directly, ran no scheduler.
    EXPECT_EQ(mSchedulerRuns.count(), 1);
    EXPECT_EQ(GetMaxConcurrentUploadingCount(), 2);
    EXPECT_EQ(mAccelerateChanged.count(), 0);

    // Each opening loads the stored values afresh.
    VCSettingsDlg dialog;
    EXPECT_EQ(Child<QComboBox>(dialog, "comboConcurrentUploadingCount")->currentText(), QStringLiteral("2"));
}

TEST_F(SettingsDlgTest, AccelerationClickedBackAndForthIsStillSavedAndAnnouncedOnce)
{
    {
        VCSettingsDlg dialog;
        dialog.show();
        QCheckBox* box = Child<QCheckBox>(dialog, "checkboxAccelerate");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        Click(dialog, "btnOk");
    }
    // Although the box ends where it started, Ok still stores the string false and announces the
    // change once.
    EXPECT_EQ(Stored(kAccelerateKey), QStringLiteral("false"));
    EXPECT_EQ(mAccelerateChanged.count(), 1);

    VCSettingsDlg dialog;
    dialog.show();
    QCheckBox* box = Child<QCheckBox>(dialog, "checkboxAccelerate");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    Click(dialog, "btnApply");
    EXPECT_TRUE(GetAccelerateUpload());
    // The count is cumulative: one from the first dialog's Ok plus one from this Apply gives 2.
    EXPECT_EQ(mAccelerateChanged.count(), 2);
    // A second Apply without a change writes and announces nothing.
    Click(dialog, "btnApply");
    EXPECT_EQ(mAccelerateChanged.count(), 2);
    // Acceleration changes alone never run the scheduler; only a new concurrency limit does.
    EXPECT_EQ(mSchedulerRuns.count(), 0);
}

}  // namespace
