#pragma once

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QMetaObject>
#include <QModelIndex>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "utils/OpenApiRecords.h"
#include "utils/UploadItemInfo.h"

class QComboBox;
class QFileDialog;
class QLayout;
class QListWidget;
class QStandardItemModel;
class VCUploadItem;

namespace Ui {
class VCMainDlg;
}

// The main window: the pre-upload, uploading and uploaded lists, the scheduler
// that starts waiting rows up to the concurrency setting, and the choosers that
// keep the region, storage location, work type and category in step with the
// upload manager. Rows are restored from the store at construction.
class VCMainDlg : public QDialog
{
    Q_OBJECT

public:
    explicit VCMainDlg(QWidget* parent = nullptr);
    ~VCMainDlg() override;

    void SelectPage(const QString& label);
    // Adds the files as pre-upload rows, as the add-files dialog's accept does;
    // their records are written together.
    void AddFiles(const QStringList& files);
    void ChangeRegion(const QString& region);

    // Where a window of the form's size goes on a screen's available area, its
    // frame included: at the form's size where that fits, else as large as fits
    // and its minimum allows; centred, its top-left never off the area. The
    // result is the window's geometry without its frame.
    static QRect FitWithin(const QSize& form, const QSize& minimum, const QMargins& frame, const QRect& available);

    // The first show fits the window to its screen.
    void setVisible(bool visible) override;

    // How long a close waits for requests that create or delete a media.
    static constexpr int kCloseWaitMs = 10000;
    void SetCloseWait(int milliseconds);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape goes through the close question too.
    void reject() override;

private slots:
    void on_treeViewFeatures_clicked(QModelIndex index);
    void on_btnAddUploadItem_clicked();
    void on_btnStartUpload_clicked();
    void on_btnBatchDelete_clicked();
    void on_btnUploadedBatchDelete_clicked();
    void on_btnSettings_clicked();
    void on_translateSettings_clicked();
    void on_comboRegion_currentIndexChanged(int index);
    void OnUploadSuccessed(VCUploadItem* uploadingItem);
    void OnDeleteUploadItem(void* uploadItem, UploadStatus status);
    void OnCheckWaitingItem();
    void OnAccelerateUploadChanged();
    void OnStorageListUpdate();
    void OnTemplateGroupsUpdate();
    void OnCategoriesUpdate();
    void OnWorkflowListUpdate();
    void OnStoreWriteFailed(QString databasePath, QString reason);

private:
    void RestoreUploadItems();
    void InitListHeaders();
    void InitFeatureTree();
    void InitRegionCombo();
    // The region chooser shows mCurrentRegion, telling no one.
    void ShowCurrentRegion();
    void UpdateWorkTypeCombo();
    void OnWorkTypeIndexChanged(int index);
    void OnTemplateOrWorkflowIndexChanged(int index);
    void OnCategoryIndexChanged(int index);
    void OnStorageIndexChanged(int index);
    // Refills the template-group or workflow chooser; the pick reaches the
    // pre-upload rows only when tellRows.
    void FillTemplateOrWorkflowChooser(bool tellRows);
    // Fills the template-group or workflow chooser: the entry with the selected
    // id, else the default one, becomes current and is handed to select.
    template <typename Info, typename Select>
    static void FillChooser(QComboBox* combo, const QList<Info>& list, const QString& selectedId, int defaultIndex,
                            QString Info::*id, Select select);
    void UpdatePreUploadControls(bool enabled);
    void UpdateStartButtonText();
    // One pass of the scheduler.
    void StartWaitingItems();
    // Appends a data row to a list.
    static void AppendRow(QListWidget* list, QWidget* row);
    // Takes the item whose widget is row out of the list; the widget is deleted
    // once control returns to the event loop. False when it is not there.
    static bool RemoveRow(QListWidget* list, QWidget* row);
    VCUploadItem* AddUploadItem(QListWidget* list, const UploadItemInfo& info);
    void ShowError(const QString& text);
    // Keeps the add-files dialog within the screen the window is on.
    void FitToScreen(QFileDialog& dialog) const;
    void FitWindowToScreen();
    void ShowPage(int page, const QString& label, bool storageRowVisible);
    static void SetLayoutVisible(QLayout* layout, bool visible);
    // Writes what the store owes; once it could, the scheduler runs again.
    void RetryOwedWrites();
    // True when the store owes nothing, or the user closes all the same.
    bool MayCloseWithUnwrittenRecords();
    // A creation's answer left unread would leave its media on the service
    // without a record; a deletion not sent would leave it there too.
    bool HasMediaRequestsInFlight() const;
    void WaitForMediaRequests();

    Ui::VCMainDlg* ui;
    QString mCurrentRegion;
    WorkType mWorkType = WorkTypeTemplateGroup;
    QString mUploadManagerLabel;
    QString mUploadPrepareLabel;
    QString mUploadingLabel;
    QString mUploadFinishLabel;
    QString mStartUploadText;
    QString mAccelerateUploadText;
    QStandardItemModel* mFeatureModel = nullptr;
    QList<QMetaObject::Connection> mConnections;
    // The scheduler runs one pass at a time: a request that arrives during a
    // pass (a row failing at once) makes the pass run again after it ends.
    bool mScheduling = false;
    bool mScheduleAgain = false;
    // One box about the store at a time.
    bool mStoreBoxOpen = false;
    bool mFittedToScreen = false;
    // Runs while the store owes writes: nothing else may write again soon.
    QTimer mOwedWritesTimer;
    int mCloseWaitMs = kCloseWaitMs;
    // Set once a close goes ahead: nothing starts any more.
    bool mClosing = false;
    bool mWaitingToClose = false;
};
