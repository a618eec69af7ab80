/*
 * Tests the rows and headers of the upload lists against the OpenAPI emulator. SetUp gives the
 * emulator one account and two template groups for cn-shanghai, starts it and points the client at
 * it, then sets the manager's key, opens the account store and picks the region, waiting until the
 * groups and four categories have arrived. Each test builds VCPreUploadItem rows from files it
 * writes into the working folder, finds their widgets by object name, and checks the upload info a
 * row gives, how its choosers follow the manager's global choice, what deleting a row does, and
 * how the list headers' check boxes and signals interact.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "client/ElideTextEventFilter.h"
#include "client/VCPreUploadItem.h"
#include "client/VCPreUploadItemHeader.h"
#include "client/VCUploadItemHeader.h"
#include "tests/client/MessageBoxCatcher.h"
#include "tools/openapi-emulator/OpenApiEmulator.h"
#include "utils/VCLanguage.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

const char kId[] = "LTAIlistRows001";
const char kSecret[] = "listRowsSecret1";

class ListRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetLanguage(qApp, true);
        mApi.AddAccount({kId, kSecret, false});
        // The second group's long name is what the elision check in
        // ChoosersPreselectTheGlobalChoiceOrTheLastDefault draws.
        mApi.UpdateData("cn-shanghai", [](VodOpenApiEmulator::RegionData& data) {
            data.templateGroups = {{"tg-a", "Group A", true},
                                   {"tg-b", "Group B with a name far too long for its narrow chooser", true}};
        });
        ASSERT_TRUE(mApi.Start()) << mApi.LastError();
        // Set before any request is made, so the client sends its calls to this emulator.
        qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", QByteArray::fromStdString(mApi.EndpointPattern()));
        VCUploadMgr* manager = VCUploadMgr::GetInstance();
        manager->SetAccessKey(QString::fromLatin1(kId), QString::fromLatin1(kSecret));
        ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kId), QString::fromLatin1(kSecret)));
        manager->SetRegion(QStringLiteral("cn-shanghai"));
        // Region data arrive asynchronously after SetRegion; the rows built later fill their
        // choosers from the groups and categories, so the test waits for both.
        ASSERT_TRUE(WaitUntil([manager] {
            return !manager->RequestTemplateGroups().isEmpty() && manager->GetCategoryInfos().size() == 4;
        }));
    }

    // Writes size bytes of 'x' and returns the absolute path; the default 1536 bytes is 1536 /
    // 1024 = 1.5 KiB, shown as "1.50KB".
    static QString MakeFile(const QString& name, int size = 1536)
    {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return QFileInfo(file).absoluteFilePath();
    }

    // findChild searches all descendants and returns null when nothing has that name and type.
    template <typename T>
    static T* Child(QWidget& widget, const char* name)
    {
        return widget.findChild<T*>(QString::fromLatin1(name));
    }

    VodOpenApiEmulator::OpenApiEmulator mApi;
};

TEST_F(ListRowsTest, AddedFilesAreCheckedBySuffix)
{
    // The suffix check ignores case (MOVIE.MP4, photo.JPG pass) and looks only at the last suffix
    // (archive.mp4.zip fails); a missing file gets a different error from a wrong suffix.
    const struct {
        const char* name;
        bool create;
        bool valid;
        bool image;
        const char* error;
    } cases[] = {
        {"MOVIE.MP4", true, true, false, ""},
        {"clip.gif", true, true, true, ""},
        {"photo.JPG", true, true, true, ""},
        {"archive.mp4.zip", true, false, false, "ID_File_Not_Found"},
        {"missing.mp4", false, false, false, "ID_Select_File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.create ? MakeFile(QString::fromLatin1(c.name)) : QString::fromLatin1(c.name);
        VCPreUploadItem row;
        row.SetFile(path);
        EXPECT_EQ(row.IsValid(), c.valid);
        // A valid file leaves the error text empty; an invalid one shows its translated error id.
        EXPECT_EQ(row.GetErrorText(), c.valid ? QString() : QObject::tr(c.error));
        if (!c.valid) {
            continue;
        }
        // Widgets are built only for valid rows, after SetFile.
        row.InitWidgets();
        const UploadItemInfo info = row.GetUploadItemInfo();
        // Before upload the media id is "preupload:" followed by a lowercase UUID in 8-4-4-4-12
        // hex groups.
        EXPECT_TRUE(QRegExp(QStringLiteral("preupload:[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"))
                        .exactMatch(info.mediaID)) << info.mediaID.toStdString();
        EXPECT_EQ(info.sizeText, QStringLiteral("1.50KB"));
        EXPECT_EQ(info.fileSize, 1536);
        // Images get both choosers disabled; videos keep them enabled.
        EXPECT_EQ(Child<QComboBox>(row, "comboCategory")->isEnabled(), !c.image);
        EXPECT_EQ(Child<QComboBox>(row, "combotTemplateGroup")->isEnabled(), !c.image);
        // An image goes without a category (-1), never as category 0.
        EXPECT_EQ(info.cateId, -1);
        // Videos take the last default group, tg-b; images go without a group.
        EXPECT_EQ(info.templateGroupId, c.image ? QString() : QStringLiteral("tg-b"));
    }
}

TEST_F(ListRowsTest, ChoosersPreselectTheGlobalChoiceOrTheLastDefault)
{
    VCPreUploadItem row;
    row.SetFile(MakeFile(QStringLiteral("film.mp4")));
    row.InitWidgets();
    QComboBox* groups = Child<QComboBox>(row, "combotTemplateGroup");
    QComboBox* categories = Child<QComboBox>(row, "comboCategory");
    // Two defaults: the last wins.
    EXPECT_EQ(groups->currentData().toString(), QStringLiteral("tg-b"));
    // Index 0 is the added "Not Classified" entry with data -1, followed by the region's four
    // categories, five in all.
    EXPECT_EQ(categories->itemText(0), QStringLiteral("Not Classified"));
    EXPECT_EQ(categories->currentData().toInt(), -1);
    EXPECT_EQ(categories->count(), 5);
    row.resize(1001, 52);
    SaveScreenshot(row, "pre-upload-row.png");

    // Changing the manager's global choice updates the choosers of a row that is already built.
    VCUploadMgr::GetInstance()->SetSelectedTemplateGroup({QStringLiteral("tg-a"), QStringLiteral("Group A"), true});
    EXPECT_EQ(groups->currentData().toString(), QStringLiteral("tg-a"));
    CategoryInfo drama;
    drama.cateId = 1002;
    VCUploadMgr::GetInstance()->SetSelectedCategory(drama);
    EXPECT_EQ(categories->currentData().toInt(), 1002);
    // An edited title is read back from the field when the info is built.
    Child<QLineEdit>(row, "editTitle")->setText(QStringLiteral("Edited"));
    const UploadItemInfo info = row.GetUploadItemInfo();
    EXPECT_EQ(info.templateGroupId, QStringLiteral("tg-a"));
    EXPECT_EQ(info.cateId, 1002);
    EXPECT_EQ(info.title, QStringLiteral("Edited"));

    // The long name is drawn by the filter, elided to the field.
    const QObjectList filters = groups->children();
    // The filter is found by type among the chooser's children.
    EXPECT_TRUE(std::any_of(filters.begin(), filters.end(),
                            [](QObject* child) { return dynamic_cast<ElideTextEventFilter*>(child); }));
    groups->setCurrentIndex(1);
    groups->resize(120, 28);
    SaveScreenshot(*groups, "elided-template-group.png");
}

TEST_F(ListRowsTest, DeletingAPreUploadRowRemovesItsRecordAndAsksToGo)
{
    VCPreUploadItem row;
    row.SetFile(MakeFile(QStringLiteral("gone.mp4")));
    const UploadItemInfo info = row.GetUploadItemInfo();
    VCStorage::GetInstance().UpdateUploadItem(info);
    // Collects the row pointers the manager announces for deletion.
    QList<void*> deleted;
    QObject::connect(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnDeleteUploadItem,
                     [&](void* item, UploadStatus status) {
                         EXPECT_EQ(status, UploadStatusPreUpload);
                         deleted << item;
                     });
    // One click both removes the stored record and emits the signal with this very row and the
    // pre-upload status.
    Child<QPushButton>(row, "btnDelete")->click();
    EXPECT_EQ(deleted, QList<void*>{&row});
    EXPECT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
}

TEST_F(ListRowsTest, HeaderBoxSelectsItsListAndFollowsTheRows)
{
    VCUploadMgr* manager = VCUploadMgr::GetInstance();
    QStringList raised;
    QObject::connect(manager, &VCUploadMgr::SgnSelectAllUploadedItem, [&] { raised << "select uploaded"; });
    QObject::connect(manager, &VCUploadMgr::SgnUnselectAllUploadedItem, [&] { raised << "unselect uploaded"; });
    QObject::connect(manager, &VCUploadMgr::SgnSelectAllUploadingItem, [&] { raised << "select uploading"; });

    // The uploaded list's header shows a select-all box; the uploading list's header hides its
    // own.
    VCUploadItemHeader uploaded(nullptr, VCUploadItemHeader::TypeUploaded);
    VCUploadItemHeader uploading(nullptr, VCUploadItemHeader::TypeUploading);
    QCheckBox* box = Child<QCheckBox>(uploaded, "checkBox");
    EXPECT_TRUE(Child<QCheckBox>(uploading, "checkBox")->isHidden());
    // Checking then unchecking raises exactly the uploaded list's select and unselect signals;
    // nothing for the uploading list.
    box->click();
    box->click();
    EXPECT_EQ(raised, (QStringList{"select uploaded", "unselect uploaded"}));

    // The box follows the uploaded list only: the same state keeps it checked, a change for the
    // uploading list is ignored, and unselecting the uploaded list clears it.
    box->setChecked(true);
    manager->EmitSelectUploadedItem(true);
    EXPECT_TRUE(box->isChecked());
    manager->EmitSelectUploadingItem(false);
    EXPECT_TRUE(box->isChecked());
    manager->EmitSelectUploadedItem(false);
    EXPECT_FALSE(box->isChecked());

    uploaded.resize(1001, 40);
    SaveScreenshot(uploaded, "uploaded-list-header.png");
    VCPreUploadItemHeader preUpload;
    preUpload.resize(1001, 40);
    // The pre-upload header's label, checked in English as set in SetUp.
    EXPECT_EQ(Child<QLabel>(preUpload, "label_5")->text(), QStringLiteral("Workflow/Templates"));
    SaveScreenshot(preUpload, "pre-upload-list-header.png");
}

} // namespace
