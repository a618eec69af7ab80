/*
 * Runs the main window. A feature tree picks one of three list pages: pre-upload, uploading and
 * uploaded. Each list holds a header widget in row 0, with upload rows below it. Records are
 * restored from VCStorage at start, and chosen files become pre-upload rows. Start turns those
 * rows into waiting rows in the uploading list, and OnCheckWaitingItem starts waiting rows up to
 * the concurrency limit, holding off while the store owes writes. The upload manager's signals
 * move finished rows to the uploaded list, remove deleted rows and refill the choosers. Closing
 * asks about busy uploads and unwritten records, puts running rows back to waiting and waits a
 * bounded time for media requests.
 */
#include "client/VCMainDlg.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QWindow>

#include "client/IndentItemDelegate.h"
#include "client/VCPreUploadItem.h"
#include "client/VCPreUploadItemHeader.h"
#include "client/VCSettingsDlg.h"
#include "client/VCUploadItem.h"
#include "client/VCUploadItemHeader.h"
#include "ui_VCMainDlg.h"
#include "utils/VCLanguage.h"
#include "utils/VCSettings.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

// The chooser's order, which is not the order of the region table.
const char* const kRegionChooserOrder[] = {
    "cn-shanghai", "cn-beijing", "cn-shenzhen", "ap-southeast-1", "ap-southeast-5",
    "ap-northeast-1", "eu-central-1", "ap-south-1", "us-west-1",
};
// Passed through tr() as the file dialog's filter. Its length is why FitToScreen elides the type
// chooser.
const char kMediaFilter[] =
    "Media(*.mp4 *.ts *.3gp *.mpg *.mpe *.dat *.vob *.asf *.avi *.wmv *.flv *.f4v *.rm *.rmvb *.mov *.mkv "
    "*.dv *.gif *.m2t *.m4v *.mj2 *.mjpeg *.mts *.ogg *.qt *.swf *.webm *.png *.jpg *.jpeg *.mp3 *.wma *.wav "
    "*.aac *.ra *.m4a *.flac *.ape *.ac3 *.amr *.caf *.acm);;All(*.*)";
// Row 0 of each list is a 36 px header; each upload row below it is 52 px tall.
const int kHeaderHeight = 36;
const int kRowHeight = 52;
const int kPopupFontPixelSize = 13;
// Milliseconds between retries of the writes the store owes.
const int kOwedWritesRetryMs = 5000;
// Characters the file-type chooser shows before it elides a filter.
const int kFileTypeChooserChars = 24;

// Tab indexes of the pages. Subtracting PageUploadPrepare from PageUploadPrepare through
// PageUploaded gives child rows 0 to 2 of the tree's group.
enum Page { PageVideo = 0, PageUploadPrepare = 1, PageUploading = 2, PageUploaded = 3 };

// The widest of the texts in the chooser's font at 13 px.
int PopupWidth(const QComboBox* combo)
{
    // Each item's bounding width is measured in a copy of the combo's font set to 13 px; an empty
    // combo yields 0.
    QFont font = combo->font();
    font.setPixelSize(kPopupFontPixelSize);
    const QFontMetrics metrics(font);
    int width = 0;
    for (int i = 0; i < combo->count(); ++i) {
        width = std::max(width, metrics.boundingRect(combo->itemText(i)).width());
    }
    return width;
}

// Null when the row has no widget or its widget is not a Row, as with the header in row 0; callers
// skip nulls.
template <typename Row>
Row* RowAt(const QListWidget* list, int row)
{
    return qobject_cast<Row*>(list->itemWidget(list->item(row)));
}

} // namespace

// The labels are translated once, here, and later compared as text: the tree's items, SelectPage
// and the stored lastTab all rely on these same strings.
VCMainDlg::VCMainDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::VCMainDlg)
    , mUploadManagerLabel(QObject::tr("ID_Upload_Manager"))
    , mUploadPrepareLabel(QObject::tr("ID_Upload_Prepare"))
    , mUploadingLabel(QObject::tr("ID_Uploading"))
    , mUploadFinishLabel(QObject::tr("ID_Upload_Finish"))
    , mStartUploadText(QObject::tr("ID_Start_upload"))
    , mAccelerateUploadText(QObject::tr("ID_Use_accelerated_upload"))
{
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    ui->translateSettings->hide();
    ui->add_batch_file->hide();

    // The delegate is parented to the tree view, which owns it.
    ui->treeViewFeatures->setItemDelegate(new IndentItemDelegate(ui->treeViewFeatures));
    InitFeatureTree();
    ui->tabWidget->tabBar()->hide();
    InitListHeaders();
    // The page comes from the stored lastTab text; an empty or unknown text falls back to the
    // pre-upload page.
    SelectPage(VCStorage::GetInstance().GetStringValue(QStringLiteral("lastTab")));

    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // Every connection is kept in mConnections, so the destructor can cut each one before ui is
    // deleted.
    mConnections
        << connect(manager, &VCUploadMgr::SgnUploadSuccessed, this, &VCMainDlg::OnUploadSuccessed)
        << connect(manager, &VCUploadMgr::SgnDeleteUploadItem, this, &VCMainDlg::OnDeleteUploadItem)
        << connect(manager, &VCUploadMgr::SgnCheckWaitingItem, this, &VCMainDlg::OnCheckWaitingItem)
        << connect(manager, &VCUploadMgr::SgnAccelerateUploadChanged, this, &VCMainDlg::OnAccelerateUploadChanged)
        << connect(manager, &VCUploadMgr::SgnStorageListUpdate, this, &VCMainDlg::OnStorageListUpdate)
        << connect(manager, &VCUploadMgr::SgnWorkflowListUpdate, this, &VCMainDlg::OnWorkflowListUpdate)
        << connect(manager, &VCUploadMgr::SgnTemplateGroupsUpdate, this, &VCMainDlg::OnTemplateGroupsUpdate)
        << connect(manager, &VCUploadMgr::SgnCategoriesUpdate, this, &VCMainDlg::OnCategoriesUpdate)
        // Queued: the failing write may be deep inside a row's slot, where a
        // box's event loop must not run.
        << connect(manager, &VCUploadMgr::SgnStoreWriteFailed, this, &VCMainDlg::OnStoreWriteFailed,
                   Qt::QueuedConnection)
        << connect(ui->combo_workflow, QOverload<int>::of(&QComboBox::currentIndexChanged),
                   this, &VCMainDlg::OnWorkTypeIndexChanged)
        << connect(ui->combo_work, QOverload<int>::of(&QComboBox::currentIndexChanged),
                   this, &VCMainDlg::OnTemplateOrWorkflowIndexChanged)
        << connect(ui->combo_classify, QOverload<int>::of(&QComboBox::currentIndexChanged),
                   this, &VCMainDlg::OnCategoryIndexChanged)
        << connect(ui->yss_store, QOverload<int>::of(&QComboBox::currentIndexChanged),
                   this, &VCMainDlg::OnStorageIndexChanged);

    mOwedWritesTimer.setInterval(kOwedWritesRetryMs);
    mConnections << connect(&mOwedWritesTimer, &QTimer::timeout, this, &VCMainDlg::RetryOwedWrites);

    // The order matters: restoring sets the manager's region before the region chooser is filled
    // to show it, and the other choosers are filled last from what the manager then holds.
    RestoreUploadItems();
    InitRegionCombo();
    UpdateStartButtonText();
    OnStorageListUpdate();
    UpdateWorkTypeCombo();
    OnTemplateGroupsUpdate();
    OnCategoriesUpdate();
}

VCMainDlg::~VCMainDlg()
{
    // Disconnected before ui is deleted, so no signal reaches a slot that would read widgets being
    // destroyed.
    for (const QMetaObject::Connection& connection : mConnections) {
        disconnect(connection);
    }
    delete ui;
}

// ---- Restoring ------------------------------------------------------------

void VCMainDlg::RestoreUploadItems()
{
    VCStorage& storage = VCStorage::GetInstance();
    const QString stored = storage.GetStringValue(QStringLiteral("currentRegion"));
    // Only a stored value that differs from the value it maps to is written back; an empty stored
    // value stays unwritten.
    mCurrentRegion = VCUtils::KnownRegionOrDefault(stored);
    // Kept, an unknown id would be the chooser's first region while every
    // list is asked of no endpoint at all.
    if (!stored.isEmpty() && stored != mCurrentRegion) {
        storage.SetStringValue(QStringLiteral("currentRegion"), mCurrentRegion);
    }
    VCUploadMgr::GetInstance()->SetRegion(mCurrentRegion);
    // Media the service did not confirm deleted in an earlier run.
    VCUploadMgr::GetInstance()->ResumeDeletions();

    const QList<UploadItemInfo> records = storage.ListUploadItems();
    for (const UploadItemInfo& record : records) {
        // A record without a media ID gets no row.
        if (record.mediaID.isEmpty()) {
            continue;
        }
        switch (record.status) {
        case UploadStatusPreUpload: {
            VCPreUploadItem* row = new VCPreUploadItem(ui->listPreUploadItem);
            row->SetUploadItemInfo(record);
            AppendRow(ui->listPreUploadItem, row);
            break;
        }
        case UploadStatusWaiting:
        case UploadStatusUploading:
        case UploadStatusPaused:
        case UploadStatusFailed: {
            VCUploadItem* row = AddUploadItem(ui->listUploadingItem, record);
            // It was running when the program ended: it queues again.
            if (record.status == UploadStatusUploading) {
                row->SetWaiting();
            }
            break;
        }
        case UploadStatusUploaded:
            AddUploadItem(ui->listUploadedItem, record);
            break;
        default:
            break;
        }
    }
    // Counting the records of every status would leave a lone restored
    // pre-upload row unstartable, and offer Clear All with nothing to clear.
    UpdatePreUploadControls(ui->listPreUploadItem->count() > 1);
    // Emits SgnCheckWaitingItem, which reaches OnCheckWaitingItem and starts the restored waiting
    // rows.
    VCUploadMgr::GetInstance()->EmitCheckWaitingItem();
}

void VCMainDlg::InitListHeaders()
{
    // The header item is inserted at index 0, which is why every loop over a list starts at 1.
    const auto addHeader = [](QListWidget* list, QWidget* header) {
        QListWidgetItem* item = new QListWidgetItem;
        item->setSizeHint(QSize(0, kHeaderHeight));
        list->insertItem(0, item);
        list->setItemWidget(item, header);
    };
    addHeader(ui->listPreUploadItem, new VCPreUploadItemHeader(ui->listPreUploadItem));
    addHeader(ui->listUploadingItem, new VCUploadItemHeader(ui->listUploadingItem, VCUploadItemHeader::TypeUploading));
    addHeader(ui->listUploadedItem, new VCUploadItemHeader(ui->listUploadedItem, VCUploadItemHeader::TypeUploaded));
}

void VCMainDlg::AppendRow(QListWidget* list, QWidget* row)
{
    // The item's parent list appends it at the end, after the header and the existing rows.
    QListWidgetItem* item = new QListWidgetItem(list);
    item->setSizeHint(QSize(0, kRowHeight));
    list->setItemWidget(item, row);
}

bool VCMainDlg::RemoveRow(QListWidget* list, QWidget* row)
{
    // The search starts at 1 to skip the header. It returns false when the widget is in no row of
    // this list, for example because it was removed already.
    for (int i = 1; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (list->itemWidget(item) != row) {
            continue;
        }
        // The row may be inside one of its own slots: it goes once they return.
        row->hide();
        list->removeItemWidget(item);
        // The item is taken out and deleted now, and the function returns at once, so the shifted
        // indexes are never read.
        delete list->takeItem(i);
        row->deleteLater();
        return true;
    }
    return false;
}

VCUploadItem* VCMainDlg::AddUploadItem(QListWidget* list, const UploadItemInfo& info)
{
    // The row is parented to the list and filled from the record; callers set waiting or other
    // state on the returned row afterwards.
    VCUploadItem* row = new VCUploadItem(list);
    row->SetUploadFileInfo(info);
    AppendRow(list, row);
    return row;
}

// ---- The scheduler ----------------------------------------------------------

void VCMainDlg::OnCheckWaitingItem()
{
    // Once closing has begun, nothing new is scheduled.
    if (mClosing) {
        return;
    }
    // A call made while a pass is running, for example from a signal raised during
    // StartWaitingItems, only marks another pass; the outer call runs that pass once the current
    // one ends.
    if (mScheduling) {
        mScheduleAgain = true;
        return;
    }
    mScheduling = true;
    do {
        mScheduleAgain = false;
        StartWaitingItems();
    } while (mScheduleAgain);
    mScheduling = false;
}

void VCMainDlg::StartWaitingItems()
{
    // A start writes its record first; while writes fail, each start would only fail.
    VCStorage& storage = VCStorage::GetInstance();
    // WriteOwed tries to write what the store owes. False means writes are still owed, and the
    // timer retries every 5 s.
    if (!storage.WriteOwed()) {
        mOwedWritesTimer.start();
        return;
    }
    QListWidget* list = ui->listUploadingItem;
    const int count = list->count();
    int running = 0;
    // Rows already uploading are counted first, so the free slots account for the uploads under
    // way.
    for (int i = 1; i < count; ++i) {
        const VCUploadItem* row = RowAt<VCUploadItem>(list, i);
        if (row && row->GetUploadItemInfo().status == UploadStatusUploading) {
            ++running;
        }
    }
    // For example, a limit of 3 with 1 row uploading leaves 2 slots, and waiting rows are started
    // in list order until 2 more are uploading.
    int free = GetMaxConcurrentUploadingCount() - running;
    for (int i = 1; i < count && free > 0; ++i) {
        VCUploadItem* row = RowAt<VCUploadItem>(list, i);
        if (!row || row->GetUploadItemInfo().status != UploadStatusWaiting) {
            continue;
        }
        // No box under the scheduler: a row whose file fails its check fails.
        row->StartUpload(false);
        // A start that leaves writes owed ends this pass. The timer's retry signals a new check
        // once those writes succeed.
        if (storage.OwesWrites()) {
            mOwedWritesTimer.start();
            break;
        }
        // A row that failed at once takes no slot.
        if (row->GetUploadItemInfo().status == UploadStatusUploading) {
            --free;
        }
    }
}

// ---- Adding, starting and deleting ----------------------------------------

void VCMainDlg::FitToScreen(QFileDialog& dialog) const
{
    // The type chooser would take the width of the long media filter, and the
    // dialog with it, far past a laptop's screen: it elides the text instead.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        types->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        types->setMinimumContentsLength(kFileTypeChooserChars);
    }
    // The dialog's width is capped to the width of the main window's screen.
    dialog.setMaximumWidth(screen()->availableGeometry().width());
}

// Example: an available area of 0,0 1366x768 with frame margins 8,31,8,8 gives room at 8,31 of
// 1350x729. A 1200x900 form with a 800x600 minimum then becomes 1200x729 at 83,31. A minimum
// larger than the room wins, and the centring is clamped at 0.
QRect VCMainDlg::FitWithin(const QSize& form, const QSize& minimum, const QMargins& frame, const QRect& available)
{
    const QRect room = available.marginsRemoved(frame);
    const QSize size = form.boundedTo(room.size()).expandedTo(minimum);
    const QPoint centring(std::max(0, (room.width() - size.width()) / 2),
                          std::max(0, (room.height() - size.height()) / 2));
    return QRect(room.topLeft() + centring, size);
}

void VCMainDlg::setVisible(bool visible)
{
    // Fitted on the first show only; later shows keep whatever size the user gave the window.
    if (visible && !mFittedToScreen) {
        mFittedToScreen = true;
        FitWindowToScreen();
    }
    QDialog::setVisible(visible);
}

void VCMainDlg::FitWindowToScreen()
{
    // The form is taller than a laptop's screen: its bottom row, with the
    // Upload button, would be off-screen. Made now, the window knows its frame.
    winId();
    // setGeometry sets the client area, which is why the frame margins are taken off the available
    // rectangle first.
    setGeometry(FitWithin(size(), minimumSizeHint().expandedTo(minimumSize()), windowHandle()->frameMargins(),
                          windowHandle()->screen()->availableGeometry()));
}

void VCMainDlg::on_btnAddUploadItem_clicked()
{
    VCUtils::Log(4, "[UI] VCMainDlg::on_btnAddUploadItem_clicked\r\n");
    VCStorage& storage = VCStorage::GetInstance();
    QString directory = storage.GetStringValue(QStringLiteral("lastSelectDirectory"));
    // An empty stored directory falls back to the current directory.
    if (directory.isEmpty()) {
        directory = QStringLiteral(".");
    }
    QFileDialog dialog(this, tr("upload"), directory, tr(kMediaFilter));
    dialog.setWindowFlags(dialog.windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                                   Qt::WindowContextHelpButtonHint));
    // The non-native dialog is built from Qt widgets, so FitToScreen can find its type chooser by
    // object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::Detail);
    FitToScreen(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The directory is saved only when the dialog is accepted, and before the files are checked,
    // so it is remembered even if every file fails.
    storage.SetStringValue(QStringLiteral("lastSelectDirectory"), dialog.directory().absolutePath());
    AddFiles(dialog.selectedFiles());
}

void VCMainDlg::AddFiles(const QStringList& files)
{
    if (!files.isEmpty()) {
        // Switches to the pre-upload page only when at least one file was chosen.
        SelectPage(mUploadPrepareLabel);
    }
    QList<UploadItemInfo> added;
    for (const QString& path : files) {
        VCPreUploadItem* row = new VCPreUploadItem(ui->listPreUploadItem);
        row->SetFile(path);
        // An invalid file gets its error shown and no row; the remaining files are still added.
        if (!row->IsValid()) {
            const QString error = row->GetErrorText();
            // Deleted at once: the row was never placed in the list.
            delete row;
            ShowError(error);
            continue;
        }
        AppendRow(ui->listPreUploadItem, row);
        row->InitWidgets();
        VCUtils::Log(4, "[UI] VCMainDlg, add preupload item:%p\r\n", static_cast<void*>(row));
        added << row->GetUploadItemInfo();
    }
    if (!added.isEmpty()) {
        UpdatePreUploadControls(true);
        // All the new rows are written in one store call, after the loop.
        VCStorage::GetInstance().UpdateUploadItems(added);
    }
}

void VCMainDlg::on_btnStartUpload_clicked()
{
    VCUtils::Log(4, "[UI] VCMainDlg::on_btnStartUpload_clicked\r\n");
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // Without any storage location nothing moves. The rich-text box lets the user click its links.
    if (manager->GetStorageInfos().isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Error"), QObject::tr("ID_NO_BUCKET"), QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::RichText);
        box.setTextInteractionFlags(Qt::TextBrowserInteraction);
        box.exec();
        return;
    }
    QListWidget* preUpload = ui->listPreUploadItem;
    const int count = preUpload->count();
    // Read once, so every row moved by this click gets the same location.
    const QString storageLocation = manager->GetStorageLocation();
    int moved = 0;
    for (int i = 1; i < count; ++i) {
        const VCPreUploadItem* source = RowAt<VCPreUploadItem>(preUpload, i);
        if (!source) {
            continue;
        }
        UploadItemInfo record = source->GetUploadItemInfo();
        // The region is stamped now, from the window's current region.
        record.region = mCurrentRegion;
        // Queued rows wait for their turn while the chooser may change.
        record.storageLocation = storageLocation;
        VCUploadItem* row = AddUploadItem(ui->listUploadingItem, record);
        row->SetWaiting();
        VCUtils::Log(4, "[UI] VCMainDlg, add uploading item:%p\r\n", static_cast<void*>(row));
        ++moved;
    }
    VCUtils::Log(4, "[UI] VCMainDlg, start upload item count:%d \r\n", moved);
    if (moved > 0) {
        // Removed from the end down to index 1, so no removal shifts a row that has not yet been
        // visited.
        for (int i = count - 1; i >= 1; --i) {
            if (QWidget* row = preUpload->itemWidget(preUpload->item(i))) {
                RemoveRow(preUpload, row);
            }
        }
        UpdatePreUploadControls(false);
        SelectPage(mUploadingLabel);
    } else {
        ShowError(QObject::tr("ID_Upload_Select"));
    }
    // Signalled in both cases, so the new waiting rows start within the concurrency limit.
    manager->EmitCheckWaitingItem();
    manager->EmitSelectPreuploadItem(false);
}

void VCMainDlg::on_btnBatchDelete_clicked()
{
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, QObject::tr("ID_Batch_Delete"), QObject::tr("ID_Delete_Selected"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer != QMessageBox::Ok) {
        return;
    }
    int deleted = 0;
    // Only rows on the pre-upload page are deleted here; on any other page the count stays 0 and
    // the error is shown.
    if (ui->tabWidget->currentIndex() == PageUploadPrepare) {
        QListWidget* list = ui->listPreUploadItem;
        for (int i = list->count() - 1; i >= 1; --i) {
            VCPreUploadItem* row = RowAt<VCPreUploadItem>(list, i);
            // Going downward keeps the indexes of unvisited rows valid; a row counts only when
            // DeleteRecord returns true.
            if (row && row->DeleteRecord()) {
                ++deleted;
            }
        }
    }
    UpdatePreUploadControls(false);
    if (deleted == 0) {
        ShowError(QObject::tr("ID_No_File_Selected"));
    }
}

void VCMainDlg::on_btnUploadedBatchDelete_clicked()
{
    int deleted = 0;
    if (ui->tabWidget->currentIndex() == PageUploaded) {
        QListWidget* list = ui->listUploadedItem;
        for (int i = list->count() - 1; i >= 1; --i) {
            VCUploadItem* row = RowAt<VCUploadItem>(list, i);
            // Each checked row is counted as deleted, whatever DeleteUpload then does; unlike the
            // pre-upload delete, no confirmation is asked.
            if (row && row->IsChecked()) {
                row->DeleteUpload();
                ++deleted;
            }
        }
        VCUploadMgr::GetInstance()->EmitSelectUploadedItem(false);
    }
    if (deleted == 0) {
        ShowError(QObject::tr("ID_No_File_Selected"));
    }
}

void VCMainDlg::RetryOwedWrites()
{
    // Once nothing is owed, the timer stops and scheduling resumes, since StartWaitingItems
    // returns early while writes are owed.
    if (VCStorage::GetInstance().WriteOwed()) {
        mOwedWritesTimer.stop();
        VCUploadMgr::GetInstance()->EmitCheckWaitingItem();
    }
}

void VCMainDlg::OnStoreWriteFailed(QString databasePath, QString reason)
{
    // The retry timer restarts on every failure, even while a box is already shown.
    mOwedWritesTimer.start();
    // One box at a time: a failure reported while the box is open only restarts the timer.
    if (mStoreBoxOpen) {
        return;
    }
    mStoreBoxOpen = true;
    QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Error"),
                    QObject::tr("ID_Store_Write_Failed").arg(databasePath, reason),
                    QMessageBox::Ok, this);
    // Plain text, so the path and the reason are shown as they are and never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    mStoreBoxOpen = false;
}

bool VCMainDlg::MayCloseWithUnwrittenRecords()
{
    VCStorage& storage = VCStorage::GetInstance();
    // If what was owed is written now, the close goes on without asking.
    if (storage.WriteOwed()) {
        return true;
    }
    // Closed now, the store would keep older states than the lists show: a
    // finished upload would be offered again at the next start.
    QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Error"),
                    QObject::tr("ID_Store_Unwritten_Close").arg(storage.GetDatabasePath(), storage.GetLastWriteError()),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    // Cancel is the default button, so pressing Enter keeps the window open.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void VCMainDlg::ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("ID_Error"), text, QMessageBox::Ok, this);
    box.exec();
}

void VCMainDlg::UpdatePreUploadControls(bool enabled)
{
    // Always shows the list and both buttons and hides the batch-add button; only the enabled
    // state follows the argument.
    ui->btnStartUpload->setEnabled(enabled);
    ui->btnBatchDelete->setEnabled(enabled);
    ui->listPreUploadItem->show();
    ui->btnBatchDelete->show();
    ui->btnStartUpload->show();
    ui->add_batch_file->hide();
}

// ---- Moving and removing rows ----------------------------------------------

void VCMainDlg::OnDeleteUploadItem(void* uploadItem, UploadStatus status)
{
    // The status picks the list: pre-upload, uploaded, or the uploading list for any other status.
    QListWidget* list = status == UploadStatusPreUpload ? ui->listPreUploadItem
                        : status == UploadStatusUploaded ? ui->listUploadedItem
                                                         : ui->listUploadingItem;
    // A row that is not found, for example one already removed, changes nothing.
    if (!RemoveRow(list, static_cast<QWidget*>(uploadItem))) {
        return;
    }
    // A count of 1 or less means only the header is left.
    if (status == UploadStatusPreUpload && list->count() <= 1) {
        UpdatePreUploadControls(false);
    }
}

void VCMainDlg::OnUploadSuccessed(VCUploadItem* uploadingItem)
{
    if (!uploadingItem) {
        VCUtils::Log(2, "[UI] VCMainDlg::OnUploadSuccessed, uploadingItem==null");
        return;
    }
    // Copied before RemoveRow, which schedules the row's deletion.
    const UploadItemInfo record = uploadingItem->GetUploadItemInfo();
    if (RemoveRow(ui->listUploadingItem, uploadingItem)) {
        VCUtils::Log(4, "[UI] VCMainDlg::OnUploadSuccessed, remove uploading item:%p\r\n",
                     static_cast<void*>(uploadingItem));
    }
    // A new row is built in the uploaded list from the copy; the old widget is not moved.
    VCUploadItem* row = AddUploadItem(ui->listUploadedItem, record);
    VCUtils::Log(4, "[UI] VCMainDlg, add uploaded item:%p\r\n", static_cast<void*>(row));
}

// ---- Settings, language, closing --------------------------------------------

void VCMainDlg::on_btnSettings_clicked()
{
    VCUtils::Log(4, "[UI] VCMainDlg::on_btnSettings_clicked\r\n");
    VCSettingsDlg dialog;
    dialog.exec();
}

void VCMainDlg::on_translateSettings_clicked()
{
    SetLanguage(qApp, !IsEnglishLanguage());
}

void VCMainDlg::OnAccelerateUploadChanged()
{
    UpdateStartButtonText();
}

void VCMainDlg::UpdateStartButtonText()
{
    ui->btnStartUpload->setText(GetAccelerateUpload() ? mAccelerateUploadText : mStartUploadText);
}

void VCMainDlg::reject()
{
    // Escape goes through close(), so the checks in closeEvent run instead of a plain reject.
    close();
}

void VCMainDlg::closeEvent(QCloseEvent* event)
{
    if (mWaitingToClose) {
        // The close under way ends the window.
        event->ignore();
        return;
    }
    QListWidget* uploading = ui->listUploadingItem;
    bool busy = false;
    // Stops at the first waiting or uploading row; a row that is not an upload row counts as idle.
    for (int i = 1; i < uploading->count() && !busy; ++i) {
        const VCUploadItem* row = RowAt<VCUploadItem>(uploading, i);
        const UploadStatus status = row ? row->GetUploadItemInfo().status : UploadStatusPreUpload;
        busy = status == UploadStatusWaiting || status == UploadStatusUploading;
    }
    if (busy) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, QObject::tr("ID_Uploading2"), QObject::tr("ID_Uploading_tips"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer != QMessageBox::Ok) {
            event->ignore();
            return;
        }
    }
    // Asked after the busy question; cancelling either one keeps the window open.
    if (!MayCloseWithUnwrittenRecords()) {
        event->ignore();
        return;
    }
    QListWidget* preUpload = ui->listPreUploadItem;
    // Each pre-upload row's state is written before the window closes.
    for (int i = 1; i < preUpload->count(); ++i) {
        if (const VCPreUploadItem* row = RowAt<VCPreUploadItem>(preUpload, i)) {
            VCStorage::GetInstance().UpdateUploadItem(row->GetUploadItemInfo());
        }
    }
    // Set before the rows go back to waiting, so OnCheckWaitingItem starts none of them again.
    mClosing = true;
    for (int i = 1; i < uploading->count(); ++i) {
        VCUploadItem* row = RowAt<VCUploadItem>(uploading, i);
        if (row && row->GetUploadItemInfo().status == UploadStatusUploading) {
            // Uploading rows become waiting rows, so they queue again at the next start, as
            // RestoreUploadItems also does with records left uploading.
            row->SetWaiting();
        }
    }
    // Returns at once when no media request is in flight.
    WaitForMediaRequests();
    event->accept();
}

void VCMainDlg::SetCloseWait(int milliseconds)
{
    mCloseWaitMs = milliseconds;
}

bool VCMainDlg::HasMediaRequestsInFlight() const
{
    // True while any uploading row is still creating its media, or while the manager has media
    // requests of its own.
    const QListWidget* uploading = ui->listUploadingItem;
    for (int i = 1; i < uploading->count(); ++i) {
        const VCUploadItem* row = RowAt<VCUploadItem>(uploading, i);
        if (row && row->IsCreating()) {
            return true;
        }
    }
    return VCUploadMgr::GetInstance()->HasMediaRequestsInFlight();
}

void VCMainDlg::WaitForMediaRequests()
{
    if (!HasMediaRequestsInFlight()) {
        return;
    }
    VCUtils::Log(4, "[UI] VCMainDlg::closeEvent, waiting up to %d ms for media requests\r\n", mCloseWaitMs);
    // The rows, now waiting, keep the ids that come back and start nothing.
    setEnabled(false);
    // While this is set, closeEvent ignores any close that arrives through the nested loop.
    mWaitingToClose = true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Each settled request triggers a new check. The loop ends when no request is left or when the
    // deadline fires, whichever comes first.
    connect(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnMediaRequestSettled, &loop, [this, &loop] {
        if (!HasMediaRequestsInFlight()) {
            loop.quit();
        }
    });
    deadline.start(mCloseWaitMs);
    // A nested event loop: replies keep arriving and being handled while this call blocks.
    loop.exec();
    mWaitingToClose = false;
    setEnabled(true);
    // Requests still unanswered are only logged; the close goes on.
    if (HasMediaRequestsInFlight()) {
        VCUtils::Log(2, "[UI] VCMainDlg::closeEvent, media requests still unanswered at close\r\n");
    }
}

// ---- Region and choosers ------------------------------------------------------

void VCMainDlg::on_comboRegion_currentIndexChanged(int)
{
    ChangeRegion(ui->comboRegion->currentData().toString());
}

void VCMainDlg::ChangeRegion(const QString& region)
{
    // An unknown id becomes the default region, and the chooser is set to show that region.
    mCurrentRegion = VCUtils::KnownRegionOrDefault(region);
    ShowCurrentRegion();
    VCStorage::GetInstance().SetStringValue(QStringLiteral("currentRegion"), mCurrentRegion);
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    manager->SetRegion(mCurrentRegion);
    // Changing the region resets the work type to template groups and refills the template or
    // workflow chooser from the manager's lists.
    mWorkType = WorkTypeTemplateGroup;
    manager->SetWorkType(mWorkType);
    OnTemplateGroupsUpdate();
    // UpdateWorkTypeCombo selects index 0 with signals blocked, which matches
    // WorkTypeTemplateGroup set above.
    UpdateWorkTypeCombo();
}

void VCMainDlg::InitRegionCombo()
{
    // Signals are blocked, so filling and selecting entries do not call ChangeRegion.
    const QSignalBlocker blocker(ui->comboRegion);
    ui->comboRegion->clear();
    for (const char* region : kRegionChooserOrder) {
        // Each entry shows a translated label and keeps the region id as item data, which
        // on_comboRegion_currentIndexChanged reads back.
        ui->comboRegion->addItem(QObject::tr(VCUtils::GetRegionLabelId(region)), QString::fromLatin1(region));
    }
    ShowCurrentRegion();
}

void VCMainDlg::ShowCurrentRegion()
{
    const QSignalBlocker blocker(ui->comboRegion);
    // findData returns -1 for an id that is not listed, which leaves no entry shown.
    ui->comboRegion->setCurrentIndex(ui->comboRegion->findData(mCurrentRegion));
}

void VCMainDlg::UpdateWorkTypeCombo()
{
    const QSignalBlocker blocker(ui->combo_workflow);
    ui->combo_workflow->clear();
    ui->combo_workflow->addItem(QObject::tr("ID_Combo_Transcode"));
    ui->combo_workflow->addItem(QObject::tr("ID_Combo_Workflow"));
    ui->combo_workflow->setCurrentIndex(0);
}

void VCMainDlg::OnWorkTypeIndexChanged(int index)
{
    // Index 0 means template groups and any other index means workflows, matching the two entries
    // UpdateWorkTypeCombo adds.
    mWorkType = index == 0 ? WorkTypeTemplateGroup : WorkTypeWorkflow;
    VCUploadMgr::GetInstance()->SetWorkType(mWorkType);
    // The user's own choice: the rows take what the chooser picks.
    FillTemplateOrWorkflowChooser(true);
}

void VCMainDlg::OnTemplateGroupsUpdate()
{
    FillTemplateOrWorkflowChooser(false);
}

void VCMainDlg::FillTemplateOrWorkflowChooser(bool tellRows)
{
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    // A list that arrives picks for the window only: a row keeps its choice,
    // restored or made, until the user picks in the window's chooser.
    QObject* const silenced = tellRows ? nullptr : manager;
    // Blocking the chooser keeps the clear and FillChooser's selection from reaching
    // OnTemplateOrWorkflowIndexChanged.
    const QSignalBlocker blocker(ui->combo_work);
    ui->combo_work->clear();
    if (mWorkType == WorkTypeTemplateGroup) {
        const QList<TemplateGroupInfo> groups = manager->RequestTemplateGroups();
        // The last group flagged as default wins; if none is flagged, index 0 is used.
        int defaultIndex = 0;
        for (int i = 0; i < groups.size(); ++i) {
            if (groups[i].isDefault) {
                defaultIndex = i;
            }
        }
        FillChooser(ui->combo_work, groups, manager->GetSelectedTemplateGroup().templateGroupId, defaultIndex,
                    &TemplateGroupInfo::templateGroupId, [manager, silenced](const TemplateGroupInfo& group) {
                        // A QSignalBlocker on a null object blocks nothing, so when tellRows is
                        // true the manager's signals go out.
                        const QSignalBlocker quiet(silenced);
                        manager->SetSelectedTemplateGroup(group);
                    });
    } else {
        FillChooser(ui->combo_work, manager->RequestWorkflowList(), manager->GetSelectedWorkflow().workflowId, 0,
                    &WorkflowInfo::workflowId, [manager, silenced](const WorkflowInfo& workflow) {
                        const QSignalBlocker quiet(silenced);
                        manager->SetSelectedWorkflow(workflow);
                    });
    }
}

template <typename Info, typename Select>
void VCMainDlg::FillChooser(QComboBox* combo, const QList<Info>& list, const QString& selectedId, int defaultIndex,
                            QString Info::*id, Select select)
{
    // The entry whose id equals selectedId is selected and passed to select; if several match,
    // each is selected in turn and the last one stays. With no match the default index is used,
    // and an empty list selects nothing.
    bool matched = false;
    for (int i = 0; i < list.size(); ++i) {
        combo->addItem(list[i].name);
        if (list[i].*id == selectedId) {
            combo->setCurrentIndex(i);
            select(list[i]);
            matched = true;
        }
    }
    if (!matched && !list.isEmpty()) {
        // defaultIndex must lie inside the list; the callers pass 0 or an index found within it.
        combo->setCurrentIndex(defaultIndex);
        select(list[defaultIndex]);
    }
}

void VCMainDlg::OnWorkflowListUpdate()
{
    // A workflow list that arrives refills the chooser for the current work type, without telling
    // the rows.
    OnTemplateGroupsUpdate();
}

void VCMainDlg::OnTemplateOrWorkflowIndexChanged(int index)
{
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    if (manager->IsTranscodeWorkType()) {
        const QList<TemplateGroupInfo> groups = manager->RequestTemplateGroups();
        // An index outside the manager's current list, such as -1 after a clear, is ignored.
        if (index >= 0 && index < groups.size()) {
            manager->SetSelectedTemplateGroup(groups[index]);
        }
    } else {
        const QList<WorkflowInfo> workflows = manager->RequestWorkflowList();
        if (index >= 0 && index < workflows.size()) {
            manager->SetSelectedWorkflow(workflows[index]);
        }
    }
}

void VCMainDlg::OnCategoriesUpdate()
{
    const QList<CategoryInfo> categories = VCUploadMgr::GetInstance()->GetCategoryInfos();
    const QSignalBlocker blocker(ui->combo_classify);
    ui->combo_classify->clear();
    // Entry 0 means no category, so category i sits at index i + 1.
    ui->combo_classify->addItem(QObject::tr("ID_Combo_NoClassify"));
    for (const CategoryInfo& category : categories) {
        ui->combo_classify->addItem(category.cateName);
    }
    ui->combo_classify->setCurrentIndex(0);
}

void VCMainDlg::OnCategoryIndexChanged(int index)
{
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    const QList<CategoryInfo> categories = manager->GetCategoryInfos();
    // Example: index 3 picks categories[2]; index 0, or any index past the list, selects an empty
    // CategoryInfo.
    if (index > 0 && index - 1 < categories.size()) {
        manager->SetSelectedCategory(categories[index - 1]);
    } else {
        manager->SetSelectedCategory(CategoryInfo());
    }
}

void VCMainDlg::OnStorageListUpdate()
{
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    const QList<StorageInfo> storages = manager->GetStorageInfos();
    QComboBox* combo = ui->yss_store;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int i = 0; i < storages.size(); ++i) {
        combo->addItem(storages[i].location);
        // The entry flagged defaultUpload becomes current and becomes the manager's location; if
        // none is flagged, the manager's location is left as it was.
        if (storages[i].defaultUpload) {
            combo->setCurrentIndex(i);
            manager->SetStorageLocation(storages[i].location);
        }
    }
    // The popup is at least as wide as the widest location text, while the closed combo keeps its
    // own width.
    combo->view()->setMinimumWidth(PopupWidth(combo));
}

void VCMainDlg::OnStorageIndexChanged(int index)
{
    const QList<StorageInfo> storages = VCUploadMgr::GetInstance()->GetStorageInfos();
    if (index >= 0 && index < storages.size()) {
        VCUploadMgr::GetInstance()->SetStorageLocation(storages[index].location);
    }
}

// ---- Feature tree and pages -----------------------------------------------------

void VCMainDlg::InitFeatureTree()
{
    mFeatureModel = new QStandardItemModel(ui->treeViewFeatures);
    // One group item with three page children, in the order of the Page values 1 to 3.
    QStandardItem* group =
        new QStandardItem(QIcon(QStringLiteral(":/res/images/ic_cloud_upload.png")), mUploadManagerLabel);
    // The group cannot be selected; clicking it toggles its expansion in
    // on_treeViewFeatures_clicked instead of picking a page.
    group->setSelectable(false);
    group->setEditable(false);
    for (const QString& label : {mUploadPrepareLabel, mUploadingLabel, mUploadFinishLabel}) {
        QStandardItem* page = new QStandardItem(label);
        page->setEditable(false);
        group->appendRow(page);
    }
    mFeatureModel->appendRow(group);
    ui->treeViewFeatures->setModel(mFeatureModel);
    ui->treeViewFeatures->expandAll();
}

void VCMainDlg::SelectPage(const QString& label)
{
    // Any label other than the uploading and finished ones, including an empty one, shows the
    // pre-upload page.
    if (label == mUploadingLabel) {
        ShowPage(PageUploading, label, false);
    } else if (label == mUploadFinishLabel) {
        ShowPage(PageUploaded, label, false);
    } else {
        ShowPage(PageUploadPrepare, mUploadPrepareLabel, true);
    }
}

void VCMainDlg::ShowPage(int page, const QString& label, bool storageRowVisible)
{
    ui->tab_title->setText(label);
    // The storage row and the three frames show only on the pre-upload page.
    SetLayoutVisible(ui->yss_storage_layout, storageRowVisible);
    ui->frame->setVisible(storageRowVisible);
    ui->frame_2->setVisible(storageRowVisible);
    ui->frame_3->setVisible(storageRowVisible);
    ui->tabWidget->setCurrentIndex(page);
    const QModelIndex group = mFeatureModel->index(0, 0);
    // The tree's highlight follows the page shown: for example, PageUploading (2) selects child
    // row 1.
    ui->treeViewFeatures->setCurrentIndex(mFeatureModel->index(page - PageUploadPrepare, 0, group));
}

void VCMainDlg::on_treeViewFeatures_clicked(QModelIndex index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    VCUtils::Log(4, "[UI] VCMainDlg::on_treeViewFeatures_clicked, %s\r\n", text.toUtf8().constData());
    // Clicking the group toggles it. On expanding, the stored lastTab picks which child is
    // highlighted, without switching the page.
    if (text == mUploadManagerLabel) {
        QTreeView* tree = ui->treeViewFeatures;
        const bool expand = !tree->isExpanded(index);
        tree->setExpanded(index, expand);
        if (expand) {
            const QString lastTab = VCStorage::GetInstance().GetStringValue(QStringLiteral("lastTab"));
            const int row = lastTab == mUploadingLabel ? 1 : lastTab == mUploadFinishLabel ? 2 : 0;
            tree->setCurrentIndex(mFeatureModel->index(row, 0, index));
        }
        return;
    }
    if (text == mUploadPrepareLabel) {
        ShowPage(PageUploadPrepare, text, true);
    } else if (text == mUploadingLabel) {
        ShowPage(PageUploading, text, false);
    } else if (text == mUploadFinishLabel) {
        ShowPage(PageUploaded, text, false);
    }
    // The clicked text is stored as lastTab, which SelectPage reads at the next start.
    VCStorage::GetInstance().SetStringValue(QStringLiteral("lastTab"), text);
}

void VCMainDlg::SetLayoutVisible(QLayout* layout, bool visible)
{
    // Recurses into nested layouts; a spacer has neither a widget nor a layout, so it is left
    // alone.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            widget->setVisible(visible);
        }
        if (QLayout* inner = item->layout()) {
            SetLayoutVisible(inner, visible);
        }
    }
}
