#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QNetworkAccessManager>
#include <QMargins>
#include <QNetworkReply>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "client/VCLoginDlg.h"
#include "client/VCMainDlg.h"
#include "client/VCPreUploadItem.h"
#include "client/VCSettingsDlg.h"
#include "tests/client/UploadRowFixture.h"
#include "tests/qtsupport/QStringPrinter.h"
#include "tests/support/ReadOnlyFolder.h"
#include "utils/VCLanguage.h"
#include "utils/VCSettings.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

using VodOpenApiEmulator::FaultEffect;
using VodOpenApiEmulator::FaultRule;

constexpr qint64 kMiB = 1024 * 1024;
const char kRegion[] = "cn-shanghai";

// The main window against the real library and both emulators, in a signed-in
// account. Rows created by a window are its own; the fixture's row list stays empty.
class MainDlgTest : public UploadRowFixture
{
protected:
    void TearDown() override
    {
        for (auto& release : mReleases) {
            release->open();
        }
        mWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UploadRowFixture::TearDown();
    }

    VCMainDlg* OpenWindow()
    {
        mWindow = std::make_unique<VCMainDlg>();
        mWindow->show();
        return mWindow.get();
    }

    void CloseWindow()
    {
        mWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename T>
    T* Child(const char* name)
    {
        T* child = mWindow->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QListWidget* PreUploadList() { return Child<QListWidget>("listPreUploadItem"); }
    QListWidget* UploadingList() { return Child<QListWidget>("listUploadingItem"); }
    QListWidget* UploadedList() { return Child<QListWidget>("listUploadedItem"); }

    // The upload rows of a list, header left out.
    QList<VCUploadItem*> Rows(QListWidget* list)
    {
        QList<VCUploadItem*> rows;
        for (int i = 1; i < list->count(); ++i) {
            if (auto* row = qobject_cast<VCUploadItem*>(list->itemWidget(list->item(i)))) {
                rows << row;
            }
        }
        return rows;
    }

    // The x and width of each column of a header or row form.
    static std::vector<std::pair<int, int>> Columns(QWidget* form)
    {
        std::vector<std::pair<int, int>> columns;
        QLayout* layout = form->findChild<QWidget*>(QStringLiteral("centralWidget"))->layout();
        for (int i = 0; i < layout->count(); ++i) {
            const QRect cell = layout->itemAt(i)->geometry();
            columns.emplace_back(cell.x(), cell.width());
        }
        return columns;
    }

    // Each row's columns lie under its header's, and no label or category
    // chooser of the list cuts its text.
    void ExpectColumnsFit(QListWidget* list)
    {
        ASSERT_TRUE(list->isVisible());
        ASSERT_GE(list->count(), 2);
        QWidget* header = list->itemWidget(list->item(0));
        for (int i = 0; i < list->count(); ++i) {
            QWidget* form = list->itemWidget(list->item(i));
            EXPECT_EQ(Columns(form), Columns(header)) << "row " << i;
            for (QLabel* label : form->findChildren<QLabel*>()) {
                if (label->isVisibleTo(form)) {
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                        << label->text().toStdString();
                }
            }
            for (QComboBox* combo : form->findChildren<QComboBox*>(QStringLiteral("comboCategory"))) {
                ExpectTextFits(combo);
            }
        }
    }

    // The chooser shows its current text uncut.
    static void ExpectTextFits(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        EXPECT_LE(combo->fontMetrics().horizontalAdvance(option.currentText), field.width())
            << option.currentText.toStdString();
    }

    int CountStatus(QListWidget* list, UploadStatus status)
    {
        const QList<VCUploadItem*> rows = Rows(list);
        return int(std::count_if(rows.begin(), rows.end(), [&](VCUploadItem* row) {
            return row->GetUploadItemInfo().status == status;
        }));
    }

    void Click(const char* button) { Child<QPushButton>(button)->click(); }

    // Adds files through the window's file dialog, typing their names as a user
    // would once the folder shows, under the filter "All".
    void AddFilesThroughDialog(const QStringList& names)
    {
        QTimer timer;
        bool prepared = false;
        bool answered = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (!dialog || !dialog->isVisible() || answered) {
                    continue;
                }
                const QString folder = QDir::currentPath();
                if (!prepared) {
                    prepared = true;
                    dialog->setDirectory(folder);
                    dialog->selectNameFilter(QStringLiteral("All(*.*)"));
                }
                auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
                if (view->model()->rowCount(view->rootIndex()) < QDir(folder).entryList(QDir::Files).size()) {
                    continue;
                }
                answered = true;
                QStringList quoted;
                for (const QString& name : names) {
                    quoted << QLatin1Char('"') + name + QLatin1Char('"');
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        timer.start(10);
        Click("btnAddUploadItem");
        EXPECT_TRUE(answered);
    }

    // Closes the window, answering OK to its question; the one record left, waiting.
    UploadItemInfo CloseLeavingOneWaitingRecord()
    {
        mBoxes.SetAnswer(QMessageBox::Ok);
        mWindow->close();
        EXPECT_FALSE(mWindow->isVisible());
        const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
        EXPECT_EQ(stored.size(), 1);
        const UploadItemInfo record = stored.value(0);
        EXPECT_EQ(record.status, UploadStatusWaiting);
        return record;
    }

    // The service creates the next count videos but keeps its answers until released.
    void HoldCreationAnswers(int count)
    {
        FaultRule late;
        late.action = "CreateUploadVideo";
        late.effect = FaultEffect::HoldAnswer;
        late.count = count;
        mApi.AddFaultRule(late);
    }

    // Queues files and presses Start.
    void StartFiles(const QStringList& names)
    {
        AddFilesThroughDialog(names);
        ASSERT_TRUE(WaitUntil([&] { return !VCUploadMgr::GetInstance()->GetStorageInfos().isEmpty(); }));
        Click("btnStartUpload");
    }

    // Every first upload of the part waits until the returned gate opens;
    // entered counts the uploads held so far.
    std::shared_ptr<KuvTest::Gate> HoldEveryPart(int partNumber, std::shared_ptr<std::atomic<int>> entered)
    {
        auto release = std::make_shared<KuvTest::Gate>();
        YssEmulator::FaultRule rule;
        rule.operation = "UploadPart";
        rule.partNumber = partNumber;
        rule.count = -1;
        rule.action = YssEmulator::FaultAction::Hook;
        rule.hook = [entered, release](const YssEmulator::FaultContext&) {
            ++*entered;
            release->waitFor(std::chrono::seconds(30));
        };
        mApi.Storage().AddFaultRule(rule);
        mReleases.push_back(release);
        return release;
    }

    std::vector<int> PartsOf(const QString& mediaId, size_t from)
    {
        const auto media = mApi.FindMedia(mediaId.toStdString());
        std::vector<int> parts;
        const auto log = mApi.Storage().RequestLog();
        for (size_t i = from; media && i < log.size(); ++i) {
            if (log[i].operation == "UploadPart" && log[i].status == 200 && log[i].key == media->objectKey) {
                parts.push_back(log[i].partNumber);
            }
        }
        return parts;
    }

    // Keeps the event loop turning for a while.
    static void Spin(int ms) { WaitUntil([] { return false; }, ms); }

    // The account folder, where the database journal must be made for every write.
    std::unique_ptr<KuvTest::ReadOnlyFolder> FailTheStore()
    {
        auto folder = std::make_unique<KuvTest::ReadOnlyFolder>(
            VCStorage::GetAccountDir(QString::fromLatin1(kAccessKeyId)).toStdString());
        EXPECT_TRUE(folder->IsReadOnly());
        return folder;
    }

    // The stored status of each record, by media id.
    static std::map<QString, UploadStatus> StoredStatuses()
    {
        std::map<QString, UploadStatus> statuses;
        for (const UploadItemInfo& item : VCStorage::GetInstance().ListUploadItems()) {
            statuses[item.mediaID] = item.status;
        }
        return statuses;
    }

    // The one box about the store names the database and why it failed.
    void ExpectOneStoreBox()
    {
        ASSERT_EQ(mBoxes.Texts().size(), 1) << mBoxes.Texts().join(" | ").toStdString();
        const QString text = mBoxes.Texts().at(0);
        EXPECT_TRUE(text.contains(VCStorage::GetInstance().GetDatabasePath())) << text.toStdString();
        EXPECT_TRUE(text.contains(VCStorage::GetInstance().GetLastWriteError())) << text.toStdString();
    }

    std::unique_ptr<VCMainDlg> mWindow;
};

TEST_F(MainDlgTest, ChoosersFillFromTheServiceAndTheLastPageComesBack)
{
    VCStorage::GetInstance().SetStringValue(QStringLiteral("lastTab"), QObject::tr("ID_Uploading"));
    OpenWindow();
    QComboBox* storage = Child<QComboBox>("yss_store");
    QComboBox* groups = Child<QComboBox>("combo_work");
    QComboBox* categories = Child<QComboBox>("combo_classify");
    ASSERT_TRUE(WaitUntil([&] { return storage->count() == 2 && groups->count() == 2 && categories->count() > 1; }));
    // The default location and the default group are chosen, "Not Classified" leads.
    EXPECT_EQ(storage->currentText(), QStringLiteral("outin-1-cn-shanghai.vod-storage.example"));
    EXPECT_EQ(VCUploadMgr::GetInstance()->GetStorageLocation(), storage->currentText());
    EXPECT_EQ(groups->currentText(), QStringLiteral("Default cn-shanghai"));
    EXPECT_EQ(categories->itemText(0), QStringLiteral("Not Classified"));
    EXPECT_EQ(Child<QComboBox>("combo_workflow")->currentText(), QStringLiteral("transcoding template group"));
    EXPECT_EQ(Child<QPushButton>("btnStartUpload")->text(), QStringLiteral("Upload"));
    EXPECT_FALSE(Child<QWidget>("translateSettings")->isVisible());

    // A refill reaches none of the choosers' own operations: the chosen
    // category stays chosen although the chooser starts over.
    categories->setCurrentIndex(2);
    const CategoryInfo chosen = VCUploadMgr::GetInstance()->GetSelectedCategory();
    EXPECT_EQ(chosen.cateName, categories->itemText(2));
    emit VCUploadMgr::GetInstance()->SgnCategoriesUpdate();
    EXPECT_EQ(categories->currentIndex(), 0);
    EXPECT_EQ(VCUploadMgr::GetInstance()->GetSelectedCategory().cateId, chosen.cateId);
    groups->setCurrentIndex(1);
    EXPECT_EQ(VCUploadMgr::GetInstance()->GetSelectedTemplateGroup().name, QStringLiteral("NoTranscode"));
    emit VCUploadMgr::GetInstance()->SgnTemplateGroupsUpdate();
    EXPECT_EQ(groups->currentIndex(), 1);

    // The stored page opens, without the storage row.
    QTabWidget* tabs = Child<QTabWidget>("tabWidget");
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabUploading"));
    EXPECT_EQ(Child<QLabel>("tab_title")->text(), QStringLiteral("Uploading"));
    EXPECT_FALSE(storage->isVisible());

    QTreeView* tree = Child<QTreeView>("treeViewFeatures");
    const QModelIndex group = tree->model()->index(0, 0);
    const QModelIndex preparing = tree->model()->index(0, 0, group);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(preparing).center());
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabUploadPrepare"));
    EXPECT_TRUE(storage->isVisible());
    EXPECT_TRUE(Child<QLabel>("bucket_Text")->isVisible());
    EXPECT_EQ(VCStorage::GetInstance().GetStringValue(QStringLiteral("lastTab")), QStringLiteral("Preparing"));
    // Shown only now, the work-type chooser still fits its text.
    ExpectTextFits(Child<QComboBox>("combo_workflow"));
    SaveScreenshot(*mWindow, "main-window-preparing.png");

    // The group folds and unfolds without changing the page.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(group).center());
    EXPECT_FALSE(tree->isExpanded(group));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(group).center());
    EXPECT_TRUE(tree->isExpanded(group));
    EXPECT_EQ(tree->currentIndex(), preparing);
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabUploadPrepare"));
}

TEST_F(MainDlgTest, TheRegionChooserKeepsItsOwnOrder)
{
    OpenWindow();
    QComboBox* regions = Child<QComboBox>("comboRegion");
    const QStringList expected = {"cn-shanghai",    "cn-beijing",   "cn-shenzhen", "ap-southeast-1", "ap-southeast-5",
                                  "ap-northeast-1", "eu-central-1", "ap-south-1",  "us-west-1"};
    QStringList ids;
    for (int i = 0; i < regions->count(); ++i) {
        ids << regions->itemData(i).toString();
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(regions->itemText(0), QStringLiteral("China (Shanghai)"));
    EXPECT_EQ(regions->itemText(5), QStringLiteral("Japan (Tokyo)"));
    EXPECT_EQ(regions->itemText(8), QStringLiteral("US (Silicon Valley)"));
    EXPECT_EQ(regions->currentIndex(), 0);
}

// A pre-upload row's choices are its own: the lists that arrive, or come again,
// fill the choosers without changing them, and neither does a close before they
// came; only the user's pick in the window's chooser reaches the row.
TEST_F(MainDlgTest, APreUploadRowKeepsItsChoicesThroughTheListsAndARestart)
{
    UploadItemInfo record = NewRecord(MakeFile(QStringLiteral("kept.mp4"), 1000));
    record.status = UploadStatusPreUpload;
    record.templateGroupId = QStringLiteral("tg-cn-shanghai-none");
    record.cateId = 1001;
    VCStorage::GetInstance().UpdateUploadItem(record);
    const auto stored = [] { return VCStorage::GetInstance().ListUploadItems().value(0); };

    FaultRule hold;
    hold.effect = FaultEffect::Hold;
    hold.count = -1;
    for (const char* action : {"ListTranscodeTemplateGroup", "GetCategories"}) {
        hold.action = action;
        mApi.AddFaultRule(hold);
    }
    OpenWindow();
    ASSERT_TRUE(WaitForHeld(2));
    mWindow->close();
    EXPECT_EQ(stored().templateGroupId, record.templateGroupId);
    EXPECT_EQ(stored().cateId, 1001);
    CloseWindow();
    mApi.ClearFaultRules();
    mApi.ReleaseHeld();

    OpenWindow();
    auto* row = qobject_cast<VCPreUploadItem*>(PreUploadList()->itemWidget(PreUploadList()->item(1)));
    ASSERT_NE(row, nullptr);
    QComboBox* rowGroups = row->findChild<QComboBox*>(QStringLiteral("combotTemplateGroup"));
    QComboBox* rowCategories = row->findChild<QComboBox*>(QStringLiteral("comboCategory"));
    QComboBox* groups = Child<QComboBox>("combo_work");
    ASSERT_TRUE(WaitUntil([&] {
        return groups->count() == 2 && rowGroups->count() == 2 && rowCategories->count() == 5;
    }));
    EXPECT_EQ(groups->currentText(), QStringLiteral("Default cn-shanghai"));
    EXPECT_EQ(rowGroups->currentText(), QStringLiteral("NoTranscode"));
    EXPECT_EQ(rowCategories->currentText(), QStringLiteral("Action"));
    EXPECT_EQ(row->GetUploadItemInfo().templateGroupId, record.templateGroupId);
    EXPECT_EQ(row->GetUploadItemInfo().cateId, 1001);
    SaveScreenshot(*mWindow, "main-window-restored-choices.png");

    // The user's pick in the row stays through a list that comes again.
    rowGroups->setCurrentIndex(0);
    rowCategories->setCurrentIndex(rowCategories->findData(2000));
    emit VCUploadMgr::GetInstance()->SgnTemplateGroupsUpdate();
    emit VCUploadMgr::GetInstance()->SgnCategoriesUpdate();
    EXPECT_EQ(rowGroups->currentText(), QStringLiteral("Default cn-shanghai"));
    EXPECT_EQ(rowCategories->currentData().toInt(), 2000);
    // The user's pick in the window reaches it.
    groups->setCurrentIndex(1);
    EXPECT_EQ(rowGroups->currentText(), QStringLiteral("NoTranscode"));
    mWindow->close();
    EXPECT_EQ(stored().templateGroupId, record.templateGroupId);
    EXPECT_EQ(stored().cateId, 2000);
}

// A row's category deeper in the tree is kept while the walk has yet to list
// it: a close then, or a Start, takes the row's own choice, not "not classified".
TEST_F(MainDlgTest, APreUploadRowKeepsASubCategoryTheWalkHasNotListedYet)
{
    UploadItemInfo record = NewRecord(MakeFile(QStringLiteral("kept.mp4"), 1000));
    record.status = UploadStatusPreUpload;
    record.cateId = 1001;
    VCStorage::GetInstance().UpdateUploadItem(record);
    // The top level comes; the page of its children is held.
    FaultRule hold;
    hold.action = "GetCategories";
    hold.effect = FaultEffect::Hold;
    hold.skip = 1;
    mApi.AddFaultRule(hold);
    OpenWindow();
    ASSERT_TRUE(WaitUntil([&] { return mApi.HeldCount() == 1; }));
    QComboBox* categories = Child<QComboBox>("combo_classify");
    ASSERT_TRUE(WaitUntil([&] { return categories->count() == 3; }));
    auto* row = qobject_cast<VCPreUploadItem*>(PreUploadList()->itemWidget(PreUploadList()->item(1)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetUploadItemInfo().cateId, 1001);
    mWindow->close();
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().value(0).cateId, 1001);

    mApi.ReleaseHeld();
    QComboBox* rowCategories = row->findChild<QComboBox*>(QStringLiteral("comboCategory"));
    ASSERT_TRUE(WaitUntil([&] { return rowCategories->count() == 5; }));
    EXPECT_EQ(rowCategories->currentText(), QStringLiteral("Action"));
    EXPECT_EQ(row->GetUploadItemInfo().cateId, 1001);
}

// A row keeps the storage location it was queued with, through a restart,
// whatever the chooser shows when its turn comes; a record of an earlier
// version, which kept none, goes with the chooser's.
TEST_F(MainDlgTest, AQueuedRowSendsTheStorageLocationItWasQueuedWith)
{
    SetMaxConcurrentUploadingCount(1);
    const QString chosen = QStringLiteral("outin-2-cn-shanghai.vod-storage.example");
    UploadItemInfo older = NewRecord(MakeFile(QStringLiteral("older.mp4"), 50 * 1024));
    older.status = UploadStatusWaiting;
    VCStorage::GetInstance().UpdateUploadItem(older);
    UploadItemInfo queued = NewRecord(MakeFile(QStringLiteral("queued.mp4"), 50 * 1024));
    queued.status = UploadStatusWaiting;
    queued.storageLocation = chosen;
    VCStorage::GetInstance().UpdateUploadItem(queued);

    OpenWindow();
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 2; }, 60000));
    EXPECT_EQ(Child<QComboBox>("yss_store")->currentText(), QStringLiteral("outin-1-cn-shanghai.vod-storage.example"));
    const auto creates = mApi.Requests("CreateUploadVideo");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].Param("StorageLocation"), chosen.toStdString());
    EXPECT_EQ(creates[1].Param("StorageLocation"), "outin-1-cn-shanghai.vod-storage.example");
    for (VCUploadItem* row : Rows(UploadedList())) {
        ExpectStoredObject(row);
    }
}

// The chooser shows the region every request uses: a stored id that is no
// region any more gives way to the default, which is stored again.
TEST_F(MainDlgTest, AnUnknownStoredRegionGivesWayToTheDefault)
{
    struct Case {
        const char* stored;
        const char* used;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"", "cn-shanghai", ""},
        {"xx-retired-9", "cn-shanghai", "cn-shanghai"},
        {"CN-SHANGHAI", "cn-shanghai", "cn-shanghai"},
        {"ap-southeast-1", "ap-southeast-1", "ap-southeast-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        VCStorage::GetInstance().SetStringValue(QStringLiteral("currentRegion"), QString::fromLatin1(c.stored));
        OpenWindow();
        EXPECT_EQ(Child<QComboBox>("comboRegion")->currentData().toString(), c.used);
        EXPECT_EQ(VCUploadMgr::GetInstance()->GetRegion(), c.used);
        EXPECT_EQ(VCStorage::GetInstance().GetStringValue(QStringLiteral("currentRegion")), c.storedAfter);
        // The lists are those of the region shown.
        QComboBox* storage = Child<QComboBox>("yss_store");
        QComboBox* groups = Child<QComboBox>("combo_work");
        QComboBox* categories = Child<QComboBox>("combo_classify");
        EXPECT_TRUE(WaitUntil([&] {
            return storage->currentText().contains(QLatin1String(c.used)) &&
                   groups->currentText() == QStringLiteral("Default ") + c.used && categories->count() > 1;
        }));
        if (c.stored == std::string("xx-retired-9")) {
            SaveScreenshot(*mWindow, "main-window-region-fallback.png");
        }
        CloseWindow();
    }

    OpenWindow();
    mWindow->ChangeRegion(QStringLiteral("zz-nowhere-1"));
    EXPECT_EQ(Child<QComboBox>("comboRegion")->currentData().toString(), QStringLiteral("cn-shanghai"));
    EXPECT_EQ(VCStorage::GetInstance().GetStringValue(QStringLiteral("currentRegion")), QStringLiteral("cn-shanghai"));
    EXPECT_EQ(VCUploadMgr::GetInstance()->GetRegion(), QStringLiteral("cn-shanghai"));
}

// Many files at once are rows in the order given and their records in one
// write, the last one newest; a refused file among them is told and left out.
TEST_F(MainDlgTest, ManyFilesAddedAtOnceBecomeRowsAndRecordsInOrder)
{
    QStringList paths;
    for (int i = 0; i < 40; ++i) {
        paths << MakeFile(QStringLiteral("many%1.mp4").arg(i), 100 + i);
        if (i == 20) {
            paths << MakeFile(QStringLiteral("notes.txt"), 10);
        }
    }
    OpenWindow();
    mWindow->AddFiles(paths);
    EXPECT_EQ(mBoxes.Texts(), QStringList{QObject::tr("ID_File_Not_Found")});
    ASSERT_EQ(PreUploadList()->count(), 41);
    QStringList titles;
    for (int i = 1; i < PreUploadList()->count(); ++i) {
        titles << qobject_cast<VCPreUploadItem*>(PreUploadList()->itemWidget(PreUploadList()->item(i)))
                      ->GetUploadItemInfo()
                      .title;
    }
    QStringList stored;
    for (const UploadItemInfo& record : VCStorage::GetInstance().ListUploadItems()) {
        EXPECT_EQ(record.status, UploadStatusPreUpload);
        stored.prepend(record.title);
    }
    EXPECT_EQ(titles.size(), 40);
    EXPECT_EQ(titles.first(), QStringLiteral("many0"));
    EXPECT_EQ(titles.last(), QStringLiteral("many39"));
    EXPECT_EQ(stored, titles);
    EXPECT_TRUE(Child<QPushButton>("btnStartUpload")->isEnabled());
    EXPECT_EQ(Child<QTabWidget>("tabWidget")->currentWidget()->objectName(), QStringLiteral("tabUploadPrepare"));
}

TEST_F(MainDlgTest, AddedFilesAreStoredAndStartMovesThemToUploading)
{
    MakeFile(QStringLiteral("first.mp4"), 300 * 1024);
    MakeFile(QStringLiteral("notes.txt"), 100);
    MakeFile(QStringLiteral("second.mov"), 200 * 1024);
    OpenWindow();
    EXPECT_FALSE(Child<QPushButton>("btnStartUpload")->isEnabled());
    AddFilesThroughDialog({"first.mp4", "notes.txt", "second.mov"});

    // The refused file shows why, once; the others are rows and records.
    EXPECT_EQ(mBoxes.Texts(), QStringList{QObject::tr("ID_File_Not_Found")});
    EXPECT_EQ(mBoxes.Titles(), QStringList{QObject::tr("ID_Error")});
    ASSERT_EQ(PreUploadList()->count(), 3);
    const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
    ASSERT_EQ(stored.size(), 2);
    for (const UploadItemInfo& record : stored) {
        EXPECT_EQ(record.status, UploadStatusPreUpload);
        EXPECT_TRUE(record.mediaID.startsWith(QStringLiteral("preupload:")));
    }
    EXPECT_EQ(VCStorage::GetInstance().GetStringValue(QStringLiteral("lastSelectDirectory")), QDir::currentPath());
    EXPECT_TRUE(Child<QPushButton>("btnStartUpload")->isEnabled());
    // The window fits itself to the short test screen: the columns are looked
    // at in the form's own size.
    mWindow->resize(1104, 801);
    SaveScreenshot(*mWindow, "main-window-added.png");
    EXPECT_EQ(mWindow->size(), QSize(1104, 801));
    ExpectColumnsFit(PreUploadList());

    ASSERT_TRUE(WaitUntil([&] { return !VCUploadMgr::GetInstance()->GetStorageInfos().isEmpty(); }));
    Click("btnStartUpload");
    EXPECT_EQ(PreUploadList()->count(), 1);
    EXPECT_FALSE(Child<QPushButton>("btnStartUpload")->isEnabled());
    EXPECT_EQ(Child<QTabWidget>("tabWidget")->currentWidget()->objectName(), QStringLiteral("tabUploading"));
    const QList<VCUploadItem*> rows = Rows(UploadingList());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->GetUploadItemInfo().title, QStringLiteral("first"));
    EXPECT_EQ(rows[0]->GetUploadItemInfo().region, QString::fromLatin1(kRegion));

    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 2; }, 60000));
    EXPECT_TRUE(Rows(UploadingList()).isEmpty());
    for (VCUploadItem* row : Rows(UploadedList())) {
        ExpectStoredObject(row);
        // A location of the region the row was queued under went with it.
        const auto media = mApi.FindMedia(row->GetUploadItemInfo().mediaID.toStdString());
        EXPECT_EQ(media->storageLocation, "outin-1-cn-shanghai.vod-storage.example");
    }
    mWindow->SelectPage(QObject::tr("ID_Upload_Finish"));
    SaveScreenshot(*mWindow, "main-window-uploaded.png");
    ExpectColumnsFit(UploadedList());
}

TEST_F(MainDlgTest, NoMoreUploadsRunThanTheSettingAllows)
{
    SetMaxConcurrentUploadingCount(2);
    QStringList names;
    for (int i = 1; i <= 5; ++i) {
        names << QStringLiteral("clip%1.mp4").arg(i);
        MakeFile(names.last(), 2 * kMiB + 1000 * i);
    }
    auto entered = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<KuvTest::Gate> release = HoldEveryPart(1, entered);
    OpenWindow();
    StartFiles(names);

    int most = 0;
    const auto watch = [&] {
        most = std::max(most, CountStatus(UploadingList(), UploadStatusUploading));
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { watch(); return entered->load() == 2; }, 60000));
    WaitUntil(watch, 500);
    EXPECT_EQ(entered->load(), 2);
    EXPECT_EQ(CountStatus(UploadingList(), UploadStatusUploading), 2);
    EXPECT_EQ(CountStatus(UploadingList(), UploadStatusWaiting), 3);
    // The first two from the top run.
    const QList<VCUploadItem*> rows = Rows(UploadingList());
    EXPECT_EQ(rows[0]->GetUploadItemInfo().status, UploadStatusUploading);
    EXPECT_EQ(rows[1]->GetUploadItemInfo().status, UploadStatusUploading);

    release->open();
    ASSERT_TRUE(WaitUntil([&] { watch(); return Rows(UploadedList()).size() == 5; }, 120000));
    EXPECT_EQ(most, 2);
    for (VCUploadItem* row : Rows(UploadedList())) {
        ExpectStoredObject(row);
    }
}

TEST_F(MainDlgTest, PauseFreesASlotAndAMissingFileFailsWithoutABox)
{
    SetMaxConcurrentUploadingCount(1);
    MakeFile(QStringLiteral("long.mp4"), 4 * kMiB + 3);
    MakeFile(QStringLiteral("gone.mp4"), 100 * 1024);
    MakeFile(QStringLiteral("next.mp4"), 200 * 1024);
    std::shared_ptr<KuvTest::Gate> entered;
    std::shared_ptr<KuvTest::Gate> release = HoldPart(3, &entered);
    OpenWindow();
    StartFiles({"long.mp4", "gone.mp4", "next.mp4"});
    // The replies come through the event loop, which must keep turning.
    ASSERT_TRUE(WaitUntil([&] { return entered->isOpen(); }, 30000));
    QList<VCUploadItem*> rows = Rows(UploadingList());
    ASSERT_EQ(rows.size(), 3);
    VCUploadItem* paused = rows[0];
    ASSERT_TRUE(QFile::remove(QStringLiteral("gone.mp4")));

    UploadRowFixture::Click(paused, "btnPause");
    release->open();
    // The missing file fails at once, quietly, and the next row takes the slot.
    EXPECT_EQ(rows[1]->GetUploadItemInfo().status, UploadStatusFailed);
    EXPECT_EQ(rows[1]->GetUploadItemInfo().error_message, QObject::tr("ID_File_Not_Exist"));
    EXPECT_EQ(rows[2]->GetUploadItemInfo().status, UploadStatusUploading);
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 1; }, 60000));
    EXPECT_TRUE(mBoxes.Texts().isEmpty());

    // Start resumes from the checkpoint: the finished parts are not sent again.
    const QString mediaId = paused->GetUploadItemInfo().mediaID;
    ASSERT_TRUE(WaitUntil([&] { return !PartsOf(mediaId, 0).empty(); }));
    const size_t mark = mApi.Storage().RequestLog().size();
    UploadRowFixture::Click(paused, "btnStart");
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 2; }, 60000));
    for (int part : PartsOf(mediaId, mark)) {
        EXPECT_GE(part, 3);
    }
    ExpectStoredObject(Rows(UploadedList()).last());
    EXPECT_EQ(mApi.Requests("RefreshUploadVideo").size(), 0u);
}

// A close while videos are being created waits for their answers: the row
// that waits keeps its video's id for the next start, and the video of a row
// deleted meanwhile is deleted on the service before the window goes.
TEST_F(MainDlgTest, ACloseWaitsForTheVideosBeingCreated)
{
    MakeFile(QStringLiteral("kept.mp4"), kMiB);
    MakeFile(QStringLiteral("dropped.mp4"), kMiB);
    HoldCreationAnswers(2);
    OpenWindow();
    StartFiles({"kept.mp4", "dropped.mp4"});
    ASSERT_TRUE(WaitForHeld(2));
    const QList<VCUploadItem*> rows = Rows(UploadingList());
    ASSERT_EQ(rows.size(), 2);
    UploadRowFixture::Click(rows[1], "btnPause");
    UploadRowFixture::Click(rows[1], "btnDelete");

    // The answers come only once the close waits for them, with the window
    // disabled: not while its question is still open, when the kept row
    // would start its upload.
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [this, &release] {
        if (!mWindow->isEnabled()) {
            release.stop();
            mApi.ReleaseHeld();
        }
    });
    release.start(1);
    const UploadItemInfo stored = CloseLeavingOneWaitingRecord();
    const auto kept = mApi.FindMedia(stored.mediaID.toStdString());
    ASSERT_TRUE(kept.has_value()) << stored.mediaID.toStdString();
    EXPECT_FALSE(kept->deleted);
    const auto media = mApi.Media();
    ASSERT_EQ(media.size(), 2u);
    EXPECT_EQ(std::count_if(media.begin(), media.end(), [](const auto& m) { return m.deleted; }), 1);
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
    CloseWindow();

    // The next start goes on with that video.
    OpenWindow();
    // A finished row leaves the Uploading list for a new one on Uploaded.
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 1; }, 60000));
    EXPECT_EQ(Rows(UploadedList())[0]->GetUploadItemInfo().mediaID, stored.mediaID);
    EXPECT_EQ(mApi.Requests("CreateUploadVideo").size(), 2u);
    EXPECT_EQ(mApi.Requests("RefreshUploadVideo").size(), 1u);
}

// A close gives up waiting after its bound: the window goes all the same.
TEST_F(MainDlgTest, ACloseWaitsNoLongerThanItsBound)
{
    MakeFile(QStringLiteral("slow.mp4"), kMiB);
    HoldCreationAnswers(1);
    OpenWindow();
    mWindow->SetCloseWait(200);
    StartFiles({"slow.mp4"});
    ASSERT_TRUE(WaitForHeld(1));
    mBoxes.SetAnswer(QMessageBox::Ok);
    mWindow->close();
    EXPECT_FALSE(mWindow->isVisible());
    mApi.ReleaseHeld();
}

TEST_F(MainDlgTest, ARestartContinuesFromTheCheckpoint)
{
    MakeFile(QStringLiteral("movie.mp4"), 5 * kMiB + 11);
    std::shared_ptr<KuvTest::Gate> entered;
    std::shared_ptr<KuvTest::Gate> release = HoldPart(3, &entered);
    OpenWindow();
    StartFiles({"movie.mp4"});
    // The replies come through the event loop, which must keep turning.
    ASSERT_TRUE(WaitUntil([&] { return entered->isOpen(); }, 30000));
    VCUploadItem* row = Rows(UploadingList()).first();
    const QString mediaId = row->GetUploadItemInfo().mediaID;

    // Cancel keeps everything running.
    mWindow->close();
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusUploading);
    ASSERT_EQ(mBoxes.Titles(), QStringList{QObject::tr("ID_Uploading2")});

    EXPECT_EQ(CloseLeavingOneWaitingRecord().mediaID, mediaId);
    release->open();
    CloseWindow();

    const size_t mark = mApi.Storage().RequestLog().size();
    OpenWindow();
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 1; }, 60000));
    const std::vector<int> resent = PartsOf(mediaId, mark);
    EXPECT_FALSE(resent.empty());
    for (int part : resent) {
        EXPECT_GE(part, 3);
    }
    EXPECT_EQ(mApi.Requests("RefreshUploadVideo").size(), 1u);
    ExpectStoredObject(Rows(UploadedList()).first());
}

TEST_F(MainDlgTest, EveryStoredStatusComesBackInItsList)
{
    SetMaxConcurrentUploadingCount(1);
    const auto seed = [&](const char* id, UploadStatus status) {
        UploadItemInfo info = NewRecord(MakeFile(QString::fromLatin1(id) + QStringLiteral(".mp4"), 1000));
        info.mediaID = QString::fromLatin1(id);
        info.status = status;
        info.uploadPercent = status == UploadStatusUploaded ? 1.7e9 : 40.0;
        VCStorage::GetInstance().UpdateUploadItem(info);
    };
    // Written oldest first; the newest is listed first.
    seed("v-run", UploadStatusUploading);
    seed("v-paused", UploadStatusPaused);
    seed("v-failed", UploadStatusFailed);
    seed("v-done", UploadStatusUploaded);
    seed("v-pre", UploadStatusPreUpload);
    seed("v-odd", UploadStatus(9));
    seed("v-wait", UploadStatusWaiting);

    OpenWindow();
    QStringList uploading;
    QList<int> statuses;
    for (VCUploadItem* row : Rows(UploadingList())) {
        uploading << row->GetUploadItemInfo().mediaID;
        statuses << row->GetUploadItemInfo().status;
    }
    EXPECT_EQ(uploading, (QStringList{"v-wait", "v-failed", "v-paused", "v-run"}));
    // The newest waiting row took the one slot; the interrupted one waits again.
    EXPECT_EQ(statuses, (QList<int>{UploadStatusUploading, UploadStatusFailed, UploadStatusPaused,
                                    UploadStatusWaiting}));
    ASSERT_EQ(Rows(UploadedList()).size(), 1);
    EXPECT_TRUE(Rows(UploadedList())[0]
                    ->findChild<QLabel*>(QStringLiteral("labelStatus"))
                    ->text()
                    .startsWith(QStringLiteral("has uploaded ")));
    ASSERT_EQ(PreUploadList()->count(), 2);
    // Only a row that asked the service has a network manager.
    const QList<VCUploadItem*> restored = Rows(UploadingList()) + Rows(UploadedList());
    for (VCUploadItem* row : restored) {
        EXPECT_EQ(row->findChildren<QNetworkAccessManager*>().size(),
                  row->GetUploadItemInfo().mediaID == QLatin1String("v-wait") ? 1 : 0)
            << row->GetUploadItemInfo().mediaID.toStdString();
    }
    for (const UploadItemInfo& record : VCStorage::GetInstance().ListUploadItems()) {
        if (record.mediaID == QLatin1String("v-run")) {
            EXPECT_EQ(record.status, UploadStatusWaiting);
        }
    }
    // Every reply is released once read; the failure frees the slot.
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadingList())[0]->GetUploadItemInfo().status == UploadStatusFailed; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Rows(UploadingList())[0]->findChildren<QNetworkReply*>().isEmpty());
}

TEST_F(MainDlgTest, ARegionChangeAsksForTheListsAgainAndRunningRowsKeepTheirRegion)
{
    SetMaxConcurrentUploadingCount(1);
    MakeFile(QStringLiteral("held.mp4"), 3 * kMiB);
    MakeFile(QStringLiteral("later.mp4"), 100 * 1024);
    std::shared_ptr<KuvTest::Gate> entered;
    std::shared_ptr<KuvTest::Gate> release = HoldPart(2, &entered);
    OpenWindow();
    StartFiles({"held.mp4", "later.mp4"});
    // The replies come through the event loop, which must keep turning.
    ASSERT_TRUE(WaitUntil([&] { return entered->isOpen(); }, 30000));

    QComboBox* regions = Child<QComboBox>("comboRegion");
    regions->setCurrentIndex(regions->findData(QStringLiteral("ap-southeast-1")));
    EXPECT_EQ(VCStorage::GetInstance().GetStringValue(QStringLiteral("currentRegion")),
              QStringLiteral("ap-southeast-1"));
    QComboBox* storage = Child<QComboBox>("yss_store");
    ASSERT_TRUE(WaitUntil([&] { return storage->currentText().contains(QStringLiteral("ap-southeast-1")); }));
    // Each list is asked again at the new region; the replies come in any order.
    for (const char* action : {"ListTranscodeTemplateGroup", "GetStorageList", "ListWorkflow", "GetCategories"}) {
        EXPECT_TRUE(WaitUntil([&] {
            const auto asked = mApi.Requests(action);
            return std::any_of(asked.begin(), asked.end(), [](const auto& r) { return r.region == "ap-southeast-1"; });
        })) << action;
    }
    ASSERT_TRUE(WaitUntil([&] { return Child<QComboBox>("combo_work")->currentText() == "Default ap-southeast-1"; }));

    release->open();
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 2; }, 60000));
    const auto creates = mApi.Requests("CreateUploadVideo");
    ASSERT_EQ(creates.size(), 2u);
    for (const auto& create : creates) {
        EXPECT_EQ(create.region, kRegion);
    }
    // The row started after the change sends the location it was queued with.
    EXPECT_EQ(creates[0].Param("StorageLocation"), "outin-1-cn-shanghai.vod-storage.example");
    EXPECT_EQ(creates[1].Param("StorageLocation"), "outin-1-cn-shanghai.vod-storage.example");
    for (VCUploadItem* row : Rows(UploadedList())) {
        EXPECT_EQ(row->GetUploadItemInfo().region, QString::fromLatin1(kRegion));
        ExpectStoredObject(row);
    }
}

TEST_F(MainDlgTest, AccelerationChangesTheStartButtonAndTheEndpoint)
{
    OpenWindow();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<VCSettingsDlg*>(widget);
            if (dialog && dialog->isVisible()) {
                dialog->findChild<QCheckBox*>(QStringLiteral("checkboxAccelerate"))->click();
                dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            }
        }
    });
    timer.start(10);
    Click("btnSettings");
    timer.stop();
    EXPECT_TRUE(GetAccelerateUpload());
    EXPECT_EQ(Child<QPushButton>("btnStartUpload")->text(), QStringLiteral("Accelerated Upload"));

    // Nothing listens at the acceleration endpoint: the upload went there.
    qputenv("KUV_VOD_TEST_ACCELERATE_ENDPOINT", "http://127.0.0.1:9");
    MakeFile(QStringLiteral("fast.mp4"), 100 * 1024);
    StartFiles({"fast.mp4"});
    VCUploadItem* row = Rows(UploadingList()).first();
    WaitForStatus(row, UploadStatusFailed);
    qunsetenv("KUV_VOD_TEST_ACCELERATE_ENDPOINT");
    EXPECT_TRUE(row->GetUploadItemInfo().error_code.startsWith(QStringLiteral("ClientError:2000")))
        << row->GetUploadItemInfo().error_code.toStdString();
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
}

TEST_F(MainDlgTest, ClearAllAndClearSelected)
{
    for (const char* id : {"v-old", "v-new"}) {
        UploadItemInfo info = NewRecord(MakeFile(QString::fromLatin1(id) + QStringLiteral(".mp4"), 1000));
        info.mediaID = QString::fromLatin1(id);
        info.status = UploadStatusUploaded;
        info.uploadPercent = 1.7e9;
        VCStorage::GetInstance().UpdateUploadItem(info);
    }
    MakeFile(QStringLiteral("a.mp4"), 1000);
    MakeFile(QStringLiteral("b.mp4"), 1000);
    OpenWindow();
    AddFilesThroughDialog({"a.mp4", "b.mp4"});
    ASSERT_EQ(PreUploadList()->count(), 3);

    // A row's own Delete takes it out; the last one disables Start and Clear All.
    for (int left : {2, 1}) {
        PreUploadList()->itemWidget(PreUploadList()->item(1))->findChild<QPushButton*>("btnDelete")->click();
        EXPECT_EQ(PreUploadList()->count(), left);
        EXPECT_EQ(Child<QPushButton>("btnStartUpload")->isEnabled(), left > 1);
        EXPECT_EQ(Child<QPushButton>("btnBatchDelete")->isEnabled(), left > 1);
    }
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().size(), 2);
    AddFilesThroughDialog({"a.mp4", "b.mp4"});
    ASSERT_EQ(PreUploadList()->count(), 3);

    // Cancel deletes nothing; OK deletes every pre-upload row and record.
    Click("btnBatchDelete");
    EXPECT_EQ(PreUploadList()->count(), 3);
    mBoxes.SetAnswer(QMessageBox::Ok);
    Click("btnBatchDelete");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PreUploadList()->count(), 1);
    EXPECT_FALSE(Child<QPushButton>("btnStartUpload")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("btnBatchDelete")->isEnabled());
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().size(), 2);
    EXPECT_EQ(mBoxes.Titles(), (QStringList{QObject::tr("ID_Batch_Delete"), QObject::tr("ID_Batch_Delete")}));

    // Uploaded rows: only the ticked one goes, and only locally.
    mWindow->SelectPage(QObject::tr("ID_Upload_Finish"));
    QList<VCUploadItem*> uploaded = Rows(UploadedList());
    ASSERT_EQ(uploaded.size(), 2);
    uploaded[0]->SetChecked(true);
    Click("btnUploadedBatchDelete");
    uploaded = Rows(UploadedList());
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded[0]->GetUploadItemInfo().mediaID, QStringLiteral("v-old"));
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().size(), 1);
    EXPECT_TRUE(mApi.Requests("DeleteVideo").empty());

    Click("btnUploadedBatchDelete");
    EXPECT_EQ(mBoxes.Texts().last(), QObject::tr("ID_No_File_Selected"));
    EXPECT_EQ(Rows(UploadedList()).size(), 1);
}

// The file dialog, with its buttons, lies within the screen: its type chooser
// does not take the width of the long media filter, which stays as it is.
TEST_F(MainDlgTest, TheFileDialogFitsTheScreen)
{
    OpenWindow();
    QRect available;
    QRect dialogFrame;
    QRect dialogArea;
    QRect buttons;
    QStringList filters;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible() || !filters.isEmpty()) {
                continue;
            }
            available = dialog->screen()->availableGeometry();
            dialogFrame = dialog->frameGeometry();
            dialogArea = dialog->geometry();
            QWidget* box = dialog->findChild<QWidget*>(QStringLiteral("buttonBox"));
            buttons = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
            filters = dialog->nameFilters();
            SaveScreenshot(*dialog, "file-dialog.png");
            dialog->reject();
        }
    });
    timer.start(10);
    Click("btnAddUploadItem");
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_LE(dialogFrame.width(), available.width());
    // Qt centres it on the window and keeps it on the screen, its frame aside.
    EXPECT_GE(dialogArea.left(), available.left());
    EXPECT_LE(dialogArea.right(), available.right());
    EXPECT_LE(buttons.right(), available.right());
    const QString media = QStringLiteral(
        "Media(*.mp4 *.ts *.3gp *.mpg *.mpe *.dat *.vob *.asf *.avi *.wmv *.flv *.f4v *.rm *.rmvb *.mov *.mkv *.dv "
        "*.gif *.m2t *.m4v *.mj2 *.mjpeg *.mts *.ogg *.qt *.swf *.webm *.png *.jpg *.jpeg *.mp3 *.wma *.wav *.aac "
        "*.ra *.m4a *.flac *.ape *.ac3 *.amr *.caf *.acm)");
    EXPECT_EQ(filters, QStringList({media, QStringLiteral("All(*.*)")}));
}

// The form's 1104 x 801 where the screen holds them; on a shorter or narrower
// screen as much as fits and the minimum allows, frame included, centred, the
// top-left never off the available area (a task bar may take its top).
TEST(MainDlgGeometry, TheWindowFitsTheAvailableArea)
{
    const QSize form(1104, 801);
    const QSize minimum(1087, 444);
    const QMargins frame(8, 31, 8, 8);
    const struct {
        const char* screen;
        QRect available;
        QRect fitted;
    } cases[] = {
        {"1920 x 1080, task bar below", QRect(0, 0, 1920, 1040), QRect(408, 131, 1104, 801)},
        {"1366 x 768, task bar below", QRect(0, 0, 1366, 728), QRect(131, 31, 1104, 689)},
        {"1366 x 768, no task bar", QRect(0, 0, 1366, 768), QRect(131, 31, 1104, 729)},
        {"1366 x 768, task bar above", QRect(0, 40, 1366, 728), QRect(131, 71, 1104, 689)},
        {"second screen left of the first", QRect(-1366, 0, 1366, 728), QRect(-1235, 31, 1104, 689)},
        {"narrower than the minimum", QRect(0, 0, 800, 600), QRect(8, 31, 1087, 561)},
        {"lower than the minimum", QRect(0, 0, 1366, 400), QRect(131, 31, 1104, 444)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect fitted = VCMainDlg::FitWithin(form, minimum, frame, c.available);
        EXPECT_EQ(fitted, c.fitted);
        const QRect withFrame = fitted.marginsAdded(frame);
        if (withFrame.width() <= c.available.width() && withFrame.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(withFrame));
        }
    }
}

// Shown on a screen lower than the form, the window keeps its bottom row, with
// Clear All and Upload, on the screen.
TEST_F(MainDlgTest, TheWindowKeepsItsBottomRowOnAShortScreen)
{
    OpenWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    const QRect available = mWindow->screen()->availableGeometry();
    ASSERT_LT(available.height(), 801) << "the test screen holds the whole form";
    EXPECT_LE(mWindow->frameGeometry().height(), available.height());
    EXPECT_GE(mWindow->frameGeometry().top(), available.top());
    for (const char* name : {"btnBatchDelete", "btnStartUpload"}) {
        QWidget* button = Child<QPushButton>(name);
        ASSERT_TRUE(button->isVisible()) << name;
        // The test screen is also narrower than the window's minimum: only
        // its height is looked at.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_GE(onScreen.top(), available.top()) << name;
        EXPECT_LE(onScreen.bottom(), available.bottom()) << name;
    }
    SaveScreenshot(*mWindow, "main-window-short-screen.png");
}

TEST_F(MainDlgTest, ALoneRestoredPreUploadRowCanBeStarted)
{
    UploadItemInfo info = NewRecord(MakeFile(QStringLiteral("kept.mp4"), 1000));
    info.mediaID = QStringLiteral("preupload:kept");
    info.status = UploadStatusPreUpload;
    VCStorage::GetInstance().UpdateUploadItem(info);
    OpenWindow();
    ASSERT_EQ(PreUploadList()->count(), 2);
    EXPECT_TRUE(Child<QPushButton>("btnStartUpload")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("btnBatchDelete")->isEnabled());
}

TEST_F(MainDlgTest, ClosingWithOnlyPausedOrFailedRowsAsksNothing)
{
    for (const auto& [id, status] : {std::pair<const char*, UploadStatus>{"v-paused", UploadStatusPaused},
                                     {"v-failed", UploadStatusFailed}}) {
        UploadItemInfo info = NewRecord(MakeFile(QString::fromLatin1(id) + QStringLiteral(".mp4"), 1000));
        info.mediaID = QString::fromLatin1(id);
        info.status = status;
        VCStorage::GetInstance().UpdateUploadItem(info);
    }
    OpenWindow();
    ASSERT_EQ(Rows(UploadingList()).size(), 2);
    // Two records, yet nothing to start or clear.
    EXPECT_FALSE(Child<QPushButton>("btnStartUpload")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("btnBatchDelete")->isEnabled());
    mWindow->close();
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_TRUE(mBoxes.Texts().isEmpty());
}

struct LanguageCase
{
    bool english;
    QStringList tree;
    const char* otherLanguagePage;
};

class MainDlgLanguageTest : public MainDlgTest, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(MainDlgLanguageTest, TheTreeSpeaksTheLanguageAndAForeignPageLabelOpensPreparing)
{
    const LanguageCase& c = GetParam();
    SetLanguage(qApp, c.english);
    VCStorage::GetInstance().SetStringValue(QStringLiteral("lastTab"), QString::fromUtf8(c.otherLanguagePage));
    OpenWindow();
    QTreeView* tree = Child<QTreeView>("treeViewFeatures");
    const QModelIndex group = tree->model()->index(0, 0);
    QStringList texts{group.data().toString()};
    for (int row = 0; row < 3; ++row) {
        texts << tree->model()->index(row, 0, group).data().toString();
    }
    EXPECT_EQ(texts, c.tree);
    EXPECT_EQ(Child<QTabWidget>("tabWidget")->currentWidget()->objectName(), QStringLiteral("tabUploadPrepare"));
    EXPECT_EQ(tree->currentIndex(), tree->model()->index(0, 0, group));
    EXPECT_EQ(Child<QLabel>("tab_title")->text(), c.tree[1]);
    SaveScreenshot(*mWindow, c.english ? "main-window-en.png" : "main-window-zh.png");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MainDlgLanguageTest,
    ::testing::Values(
        LanguageCase{true, {"Upload Management", "Preparing", "Uploading", "Uploaded"}, "正在上传"},
        LanguageCase{false,
                     {QString::fromUtf8("上传管理"), QString::fromUtf8("上传准备"), QString::fromUtf8("正在上传"),
                      QString::fromUtf8("上传完成")},
                     "Uploading"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.english ? "English" : "Chinese"; });

// Started while the store cannot be written, no upload begins and the user is
// told once; once it can be written again, the records are written and the
// uploads go on by themselves.
TEST_F(MainDlgTest, NothingStartsWhileTheStoreCannotBeWritten)
{
    MakeFile(QStringLiteral("one.mp4"), 300 * 1024);
    MakeFile(QStringLiteral("two.mp4"), 200 * 1024);
    OpenWindow();
    AddFilesThroughDialog({"one.mp4", "two.mp4"});
    ASSERT_TRUE(WaitUntil([&] { return !VCUploadMgr::GetInstance()->GetStorageInfos().isEmpty(); }));
    std::unique_ptr<KuvTest::ReadOnlyFolder> folder = FailTheStore();
    Click("btnStartUpload");
    ASSERT_TRUE(WaitUntil([&] { return !mBoxes.Texts().isEmpty(); }));
    Spin(300);
    ExpectOneStoreBox();
    EXPECT_EQ(CountStatus(UploadingList(), UploadStatusWaiting), 2);
    EXPECT_TRUE(mApi.Requests("CreateUploadVideo").empty());
    for (const auto& stored : StoredStatuses()) {
        EXPECT_EQ(stored.second, UploadStatusPreUpload);
    }

    folder.reset();
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 2; }, 60000));
    EXPECT_EQ(mBoxes.Texts().size(), 1);
    const std::map<QString, UploadStatus> stored = StoredStatuses();
    ASSERT_EQ(stored.size(), 2u);
    for (VCUploadItem* row : Rows(UploadedList())) {
        EXPECT_EQ(stored.at(row->GetUploadItemInfo().mediaID), UploadStatusUploaded);
    }
}

// An upload that finishes while the store cannot be written shows as uploaded,
// the user is told, and the store holds it once writes succeed again; a row
// started meanwhile fails without asking for a credential.
TEST_F(MainDlgTest, AFinishedUploadIsWrittenOnceTheStoreCanBeWrittenAgain)
{
    MakeFile(QStringLiteral("finish.mp4"), 3 * kMiB);
    MakeFile(QStringLiteral("pause.mp4"), 3 * kMiB + 5);
    auto entered = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<KuvTest::Gate> release = HoldEveryPart(2, entered);
    OpenWindow();
    StartFiles({"finish.mp4", "pause.mp4"});
    ASSERT_TRUE(WaitUntil([&] { return entered->load() == 2; }, 30000));
    QList<VCUploadItem*> rows = Rows(UploadingList());
    ASSERT_EQ(rows.size(), 2);
    const QString finished = rows[0]->GetUploadItemInfo().mediaID;
    VCUploadItem* paused = rows[1];
    UploadRowFixture::Click(paused, "btnPause");

    std::unique_ptr<KuvTest::ReadOnlyFolder> folder = FailTheStore();
    release->open();
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 1; }, 60000));
    ASSERT_TRUE(WaitUntil([&] { return !mBoxes.Texts().isEmpty(); }));
    EXPECT_EQ(StoredStatuses().at(finished), UploadStatusUploading);

    const size_t refreshes = mApi.Requests("RefreshUploadVideo").size();
    UploadRowFixture::Click(paused, "btnStart");
    const UploadItemInfo refused = paused->GetUploadItemInfo();
    EXPECT_EQ(refused.status, UploadStatusFailed);
    EXPECT_EQ(refused.error_code, QStringLiteral("LocalStoreError"));
    EXPECT_TRUE(refused.error_message.contains(VCStorage::GetInstance().GetDatabasePath()))
        << refused.error_message.toStdString();
    Spin(300);
    ExpectOneStoreBox();
    EXPECT_EQ(mApi.Requests("RefreshUploadVideo").size(), refreshes);
    EXPECT_EQ(StoredStatuses().at(refused.mediaID), UploadStatusPaused);

    folder.reset();
    ASSERT_TRUE(WaitUntil([&] { return StoredStatuses().at(finished) == UploadStatusUploaded; }));
    EXPECT_EQ(StoredStatuses().at(refused.mediaID), UploadStatusFailed);
    UploadRowFixture::Click(paused, "btnStart");
    ASSERT_TRUE(WaitUntil([&] { return Rows(UploadedList()).size() == 2; }, 60000));
    EXPECT_EQ(StoredStatuses().at(refused.mediaID), UploadStatusUploaded);
    EXPECT_EQ(mBoxes.Texts().size(), 1);
}

// Closed while the store owes records, the window asks first, naming the store
// and why: Cancel keeps it open; once the store can be written again it closes
// without a word, and the store holds what the lists showed.
TEST_F(MainDlgTest, ClosingWhileRecordsCannotBeWrittenAsksFirst)
{
    MakeFile(QStringLiteral("queued.mp4"), 1000);
    OpenWindow();
    std::unique_ptr<KuvTest::ReadOnlyFolder> folder = FailTheStore();
    AddFilesThroughDialog({"queued.mp4"});
    ASSERT_TRUE(WaitUntil([&] { return !mBoxes.Texts().isEmpty(); }));
    ASSERT_EQ(PreUploadList()->count(), 2);

    mWindow->close();
    EXPECT_TRUE(mWindow->isVisible());
    ASSERT_EQ(mBoxes.Texts().size(), 2);
    const QString asked = mBoxes.Texts().at(1);
    EXPECT_TRUE(asked.contains(VCStorage::GetInstance().GetDatabasePath())) << asked.toStdString();
    EXPECT_TRUE(asked.contains(VCStorage::GetInstance().GetLastWriteError())) << asked.toStdString();
    EXPECT_TRUE(StoredStatuses().empty());

    mBoxes.SetAnswer(QMessageBox::Ok);
    mWindow->close();
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_EQ(mBoxes.Texts().size(), 3);

    folder.reset();
    mWindow->show();
    mWindow->close();
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_EQ(mBoxes.Texts().size(), 3);
    const std::map<QString, UploadStatus> stored = StoredStatuses();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.begin()->second, UploadStatusPreUpload);
}

TEST_F(MainDlgTest, ASecondSignInToAnAccountInUseIsRefused)
{
    // Another program holds the account.
    QLockFile other(VCStorage::GetAccountDir(QString::fromLatin1(kAccessKeyId)) +
                    QStringLiteral("/KuvVodClient.lock"));
    ASSERT_TRUE(other.tryLock(0));
    VCLoginDlg login;
    login.findChild<QLineEdit*>(QStringLiteral("editAccessKeyID"))->setText(QString::fromLatin1(kAccessKeyId));
    login.findChild<QLineEdit*>(QStringLiteral("editAccessKeySecret"))->setText(QString::fromLatin1(kAccessKeySecret));
    login.findChild<QPushButton*>(QStringLiteral("btnLogin"))->click();
    ASSERT_TRUE(WaitUntil([&] { return !mBoxes.Texts().isEmpty(); }));
    EXPECT_NE(login.result(), QDialog::Accepted);
    EXPECT_TRUE(mBoxes.LastPlainText().contains(QStringLiteral("in use by another KuvVodClient")));

    // Once it is gone, the sign-in goes through.
    other.unlock();
    login.findChild<QPushButton*>(QStringLiteral("btnLogin"))->click();
    ASSERT_TRUE(WaitUntil([&] { return login.result() == QDialog::Accepted; }));
}

}  // namespace
