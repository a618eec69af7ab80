/*
 * Tests VCStorage, a per-account SQLite store kept under the application data folder, reached
 * through its singleton via Store(). Opening an account creates an owner-only folder holding
 * vod2.db with three tables. On top of that file the store keeps settings as strings, upload
 * records listed newest first, pending media deletions, record moves, writes of several records
 * together, a cap on how many uploaded records are kept, and a queue of writes that failed. It
 * also covers path helpers that create and remove checkpoint folders only inside account folders,
 * and the per-account lock file taken by LockAccount and VCAccountLock. RunOn and Select read and
 * change the database file through a connection of their own, so tests can build databases another
 * writer left and see exactly what the store wrote. The tests expect to start with an empty
 * application data folder and a closed store.
 */
#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVariant>

#include "tests/qtsupport/QStringPrinter.h"
#include "tests/support/ReadOnlyFolder.h"
#include "utils/VCAccountLock.h"
#include "utils/VCSettings.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

// The exact statements the store creates its tables with. sqlite_master keeps statement text as
// written, so spacing such as "error_code TEXT,error_message" has to stay byte for byte.
const char kSettingsStatement[] =
    "CREATE TABLE IF NOT EXISTS StringKeyValueTable (user_key TEXT PRIMARY KEY, user_value TEXT)";
const char kRecordStatement[] =
    "CREATE TABLE IF NOT EXISTS UploadItemsTable_v2 (mediaID TEXT PRIMARY KEY, uploadID TEXT, filePath TEXT, "
    "title TEXT, templateGroupId TEXT, tags TEXT, description TEXT, cateId INT, fileSize INT, status INT, "
    "uploadPercent REAL, extJson TEXT, region TEXT, error_code TEXT,error_message TEXT)";
// Databases built from only the first two statements lack this table, which is how the deletion
// test checks that opening adds it.
const char kDeletionStatement[] =
    "CREATE TABLE IF NOT EXISTS PendingDeletionTable (mediaID TEXT PRIMARY KEY, mediaType TEXT, region TEXT)";

QString AppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

VCStorage& Store()
{
    return VCStorage::GetInstance();
}

// Only the id and status are set; every other field keeps its default.
UploadItemInfo Record(const QString& mediaId, UploadStatus status = UploadStatusWaiting)
{
    UploadItemInfo item;
    item.mediaID = mediaId;
    item.status = status;
    return item;
}

// Ids in the order ListUploadItems gives, newest record first.
QStringList ListedIds()
{
    QStringList ids;
    for (const UploadItemInfo& item : Store().ListUploadItems())
        ids.append(item.mediaID);
    return ids;
}

// Runs statements on the database file through a connection of its own.
void RunOn(const QString& path, const QStringList& statements)
{
    {
        // A separately named connection leaves the store's own connection alone. The inner scope
        // ends the db handle before removeDatabase, which Qt requires before a connection is
        // removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            // An ASSERT failure here returns from this helper only; the calling test carries on.
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
}

// The first column of each row a query of the database file gives, read
// through a connection of its own.
QStringList Select(const QString& path, const QString& statement)
{
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(statement, db);
        while (query.next())
            values.append(query.value(0).toString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return values;
}

TEST(Storage, CreatesTheTablesInAnOwnerOnlyAccountFolder)
{
    ASSERT_TRUE(Store().OpenDatabase("LTAI5tAccount", "secret"));
    const QString folder = AppData() + "/LTAI5tAccount";
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Only the rwx bits are compared: the owner must have all three, and group and others none.
    EXPECT_EQ(QFile::permissions(folder) & (owner | others), owner);
    // The "CREATE TABLE IF NOT EXISTS" of a statement is stored as "CREATE TABLE".
    QString deletions = kDeletionStatement;
    QString settings = kSettingsStatement;
    QString records = kRecordStatement;
    // Ordering by name gives PendingDeletionTable, StringKeyValueTable, UploadItemsTable_v2.
    EXPECT_EQ(Select(folder + "/vod2.db", "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (QStringList{deletions.remove(" IF NOT EXISTS"), settings.remove(" IF NOT EXISTS"),
                           records.remove(" IF NOT EXISTS")}));
    // A second open keeps the first database.
    EXPECT_TRUE(Store().OpenDatabase("Other", "secret"));
    // The second open reports success but keeps the database already open, so no folder is made
    // for "Other".
    EXPECT_FALSE(QDir(AppData() + "/Other").exists());
}

TEST(Storage, ReadsADatabaseWrittenWithTheSameStatements)
{
    const QString folder = AppData() + "/AKID";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The database lives at <AppData>/<account id>/vod2.db. Status 2 and 4 are read back below as
    // Uploading and Uploaded.
    RunOn(folder + "/vod2.db",
          {kSettingsStatement, kRecordStatement,
           "INSERT INTO StringKeyValueTable VALUES ('currentRegion', 'cn-beijing')",
           "INSERT INTO UploadItemsTable_v2 VALUES ('m1', 'u1', '/v/a.mp4', 'A', 'tg', 't1,t2', 'd', 7, 5368709120, "
           "4, 1765000000.0, '{}', 'cn-beijing', 'E1', 'bad')",
           "INSERT INTO UploadItemsTable_v2 VALUES ('m2', '', '/v/b.mp4', 'B', '', '', '', -1, 3, 2, 12.5, '', "
           "'us-west-1', '', '')"});

    // The secret is not checked against the file written without it.
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    EXPECT_EQ(Store().GetStringValue("currentRegion"), "cn-beijing");
    const QList<UploadItemInfo> items = Store().ListUploadItems();
    ASSERT_EQ(items.size(), 2);
    // m2 was inserted last and is listed first.
    EXPECT_EQ(items[0].mediaID, "m2");
    EXPECT_EQ(items[0].cateId, -1);
    EXPECT_EQ(items[0].status, UploadStatusUploading);
    EXPECT_DOUBLE_EQ(items[0].uploadPercent, 12.5);
    const UploadItemInfo& first = items[1];
    EXPECT_EQ(first.uploadID, "u1");
    EXPECT_EQ(first.filePath, "/v/a.mp4");
    EXPECT_EQ(first.title, "A");
    EXPECT_EQ(first.templateGroupId, "tg");
    EXPECT_EQ(first.tags, "t1,t2");
    EXPECT_EQ(first.description, "d");
    EXPECT_EQ(first.cateId, 7);
    // 5368709120 needs more than 32 bits and must survive as a 64-bit value.
    EXPECT_EQ(first.fileSize, 5368709120LL);
    EXPECT_EQ(first.status, UploadStatusUploaded);
    // uploadPercent is read back exactly as stored, with no clamping.
    EXPECT_DOUBLE_EQ(first.uploadPercent, 1765000000.0);
    EXPECT_EQ(first.extJson, "{}");
    EXPECT_EQ(first.region, "cn-beijing");
    EXPECT_EQ(first.error_code, "E1");
    EXPECT_EQ(first.error_message, "bad");
}

// Deletions of media wait in a table of their own, which a database of an
// earlier version gains on opening; one is kept per media id across a restart,
// and a record goes only together with the deletion of its media.
TEST(Storage, PendingDeletionsOutliveARestartAndGoOnlyWithTheirRecord)
{
    const QString folder = AppData() + "/AKID";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only the two older tables exist here, so opening must add the pending-deletion table.
    RunOn(folder + "/vod2.db",
          {kSettingsStatement, kRecordStatement,
           "INSERT INTO UploadItemsTable_v2 VALUES ('v1', '', '/v/a.mp4', 'A', '', '', '', -1, 3, 3, 12.5, '', "
           "'cn-beijing', '', '')"});
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    EXPECT_EQ(ListedIds(), QStringList{"v1"});
    EXPECT_TRUE(Store().ListPendingDeletions().isEmpty());

    // The argument is {media id, image flag, region}: the record goes and a deletion for its media
    // is queued.
    EXPECT_TRUE(Store().DeleteUploadItemAndMedia({"v1", false, "cn-beijing"}));
    EXPECT_TRUE(ListedIds().isEmpty());
    EXPECT_TRUE(Store().AddPendingDeletion({"i1", true, "us-west-1"}));
    // Adding the same id again succeeds but keeps one entry, as the count of two below shows. An
    // empty id is refused.
    EXPECT_TRUE(Store().AddPendingDeletion({"i1", true, "us-west-1"}));
    EXPECT_FALSE(Store().AddPendingDeletion({"", false, "us-west-1"}));
    Store().UpdateUploadItem(Record("v2"));
    Store().CloseDatabase();

    // When the deletion cannot be kept, the record stays.
    RunOn(folder + "/vod2.db", {"CREATE TRIGGER refuse BEFORE INSERT ON PendingDeletionTable "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    // With the deletion refused, the call fails and record v2 stays.
    EXPECT_FALSE(Store().DeleteUploadItemAndMedia({"v2", false, "cn-shanghai"}));
    EXPECT_EQ(ListedIds(), QStringList{"v2"});
    // Pending deletions come back in the order they were added, each with its image flag and
    // region.
    const QList<PendingDeletion> kept = Store().ListPendingDeletions();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].mediaID, "v1");
    EXPECT_FALSE(kept[0].image);
    EXPECT_EQ(kept[0].region, "cn-beijing");
    EXPECT_EQ(kept[1].mediaID, "i1");
    EXPECT_TRUE(kept[1].image);
    EXPECT_EQ(kept[1].region, "us-west-1");
    EXPECT_TRUE(Store().RemovePendingDeletion("v1"));
    ASSERT_EQ(Store().ListPendingDeletions().size(), 1);
    EXPECT_EQ(Store().ListPendingDeletions()[0].mediaID, "i1");
}

TEST(Storage, ARewrittenRecordMovesToTheFrontWithItsStoredFieldsOnly)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    UploadItemInfo a = Record("a");
    // fileName, format and sizeText are not stored; workflowId is, and it returns below.
    a.fileName = "a.mp4";
    a.format = "mp4";
    a.sizeText = "1.00KB";
    a.workflowId = "wf";
    // Single quotes and non-ASCII text check that the title is bound as a value, not pasted into
    // the SQL.
    a.title = QString::fromUtf8("\xe8\xa7\x86\xe9\xa2\x91 'quoted'");
    a.fileSize = 1LL << 40;
    Store().UpdateUploadItem(a);
    Store().UpdateUploadItem(Record("b"));
    Store().UpdateUploadItem(Record("c"));
    EXPECT_EQ(ListedIds(), (QStringList{"c", "b", "a"}));
    a.status = UploadStatusPaused;
    // Writing an existing id again replaces the row and moves it to the front.
    Store().UpdateUploadItem(a);
    const QList<UploadItemInfo> items = Store().ListUploadItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].mediaID, "a");
    EXPECT_EQ(items[0].status, UploadStatusPaused);
    EXPECT_EQ(items[0].title, a.title);
    EXPECT_EQ(items[0].fileSize, 1LL << 40);
    EXPECT_TRUE(items[0].fileName.isEmpty() && items[0].format.isEmpty() && items[0].sizeText.isEmpty());
    EXPECT_EQ(items[0].workflowId, "wf");
    EXPECT_TRUE(Store().DeleteUploadItem("b"));
    EXPECT_EQ(ListedIds(), (QStringList{"a", "c"}));
}

// A record moves to the service's id in one step: a write that fails leaves the
// record under its old id.
TEST(Storage, AMovedRecordIsNeverLost)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    UploadItemInfo item = Record("preupload:1");
    item.title = "kept";
    Store().UpdateUploadItem(item);
    Store().UpdateUploadItem(Record("other"));

    // An empty new id is refused, and the record stays under its old id.
    item.mediaID.clear();
    EXPECT_FALSE(Store().MoveUploadItem("preupload:1", item));
    EXPECT_EQ(ListedIds(), (QStringList{"other", "preupload:1"}));

    item.mediaID = "video-1";
    // The move keeps the record's fields and puts it in front, ahead of "other", which was written
    // later.
    EXPECT_TRUE(Store().MoveUploadItem("preupload:1", item));
    const QList<UploadItemInfo> items = Store().ListUploadItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].mediaID, "video-1");
    EXPECT_EQ(items[0].title, "kept");
    EXPECT_EQ(items[1].mediaID, "other");
}

TEST(Storage, UnfinishedRecordsOutliveThe500NewestUploadedOnes)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    // 503 records go in. The cap keeps the 500 newest Uploaded ones, so uploaded-0 is dropped
    // while the Paused and PreUpload records stay whatever their age, giving 502, listed newest
    // first.
    Store().UpdateUploadItem(Record("unfinished", UploadStatusPaused));
    Store().UpdateUploadItem(Record("uploaded-0", UploadStatusUploaded));
    Store().UpdateUploadItem(Record("pre-upload", UploadStatusPreUpload));
    for (int i = 1; i <= 500; ++i)
        Store().UpdateUploadItem(Record(QStringLiteral("uploaded-%1").arg(i), UploadStatusUploaded));

    const QStringList ids = ListedIds();
    ASSERT_EQ(ids.size(), 502);
    EXPECT_EQ(ids.first(), "uploaded-500");
    EXPECT_EQ(ids.at(499), "uploaded-1");
    EXPECT_EQ(ids.at(500), "pre-upload");
    EXPECT_EQ(ids.last(), "unfinished");
    EXPECT_FALSE(ids.contains("uploaded-0"));
}

TEST(Storage, EmptyMediaIdsAndAClosedStoreChangeNothing)
{
    // While the store is closed, writes are dropped, reads come back empty and a delete fails.
    Store().UpdateUploadItem(Record("before-open"));
    Store().SetStringValue("lastTab", "1");
    EXPECT_TRUE(Store().GetStringValue("lastTab").isEmpty());
    EXPECT_TRUE(Store().ListUploadItems().isEmpty());
    EXPECT_FALSE(Store().DeleteUploadItem("before-open"));

    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    // A record with an empty id is never written.
    Store().UpdateUploadItem(Record(""));
    EXPECT_TRUE(Store().ListUploadItems().isEmpty());
    EXPECT_FALSE(Store().DeleteUploadItem(""));
    // Deleting an id that is not there counts as success; only an empty id fails.
    EXPECT_TRUE(Store().DeleteUploadItem("absent"));
}

TEST(Storage, SettingsAccessors)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    // Rows run in order, each overwriting the last stored value. Missing, non-numeric, empty, or
    // outside 1..6 reads as 3, and values 1..6 read as stored.
    const struct { const char* stored; int count; } counts[] = {
        {nullptr, 3}, {"0", 3}, {"7", 3}, {"abc", 3}, {"-1", 3}, {"", 3}, {"1", 1}, {"6", 6}, {"4", 4},
    };
    for (const auto& c : counts) {
        if (c.stored)
            Store().SetStringValue("Settings.MaxConcurrentUploadingCount", c.stored);
        EXPECT_EQ(GetMaxConcurrentUploadingCount(), c.count) << (c.stored ? c.stored : "absent");
    }
    // 7 and 0 are refused and leave "4", the last value the table stored.
    EXPECT_FALSE(SetMaxConcurrentUploadingCount(7));
    EXPECT_FALSE(SetMaxConcurrentUploadingCount(0));
    EXPECT_EQ(Store().GetStringValue("Settings.MaxConcurrentUploadingCount"), "4");
    EXPECT_TRUE(SetMaxConcurrentUploadingCount(6));
    EXPECT_EQ(Store().GetStringValue("Settings.MaxConcurrentUploadingCount"), "6");

    EXPECT_FALSE(GetAccelerateUpload());
    // Only the exact lower-case "true" turns acceleration on, and a missing value reads as off.
    const struct { const char* stored; bool on; } accelerate[] = {
        {"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"false", false},
    };
    for (const auto& c : accelerate) {
        Store().SetStringValue("Settings.AccelerateUpload", c.stored);
        EXPECT_EQ(GetAccelerateUpload(), c.on) << c.stored;
    }
    SetAccelerateUpload(true);
    EXPECT_EQ(Store().GetStringValue("Settings.AccelerateUpload"), "true");
    SetAccelerateUpload(false);
    EXPECT_EQ(Store().GetStringValue("Settings.AccelerateUpload"), "false");
}

TEST(Storage, UnsafeNamesNeverBecomeFolders)
{
    // 129 characters is too long, while 128 passes below. The list also covers the empty name, dot
    // names, path separators, space, backslash, colon, non-ASCII text and newline.
    const QString tooLong(129, QLatin1Char('a'));
    const QString unsafe[] = {"", ".", "..", "a/b", "../x", "a b", "a\\b", "a:b", tooLong,
                              QString::fromUtf8("\xc3\xa9"), QStringLiteral("a\nb")};
    for (const QString& name : unsafe) {
        EXPECT_FALSE(VCStorage::IsSafePathComponent(name)) << name.toStdString();
        EXPECT_TRUE(VCStorage::GetUploadDir(name, "media").isEmpty()) << name.toStdString();
        EXPECT_TRUE(VCStorage::GetUploadDir("AKID", name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(Store().OpenDatabase(name, "secret")) << name.toStdString();
    }
    // No refused name created anything under the application data folder.
    EXPECT_TRUE(QDir(AppData()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(VCStorage::IsSafePathComponent(QString(128, QLatin1Char('a'))));
    EXPECT_TRUE(VCStorage::IsSafePathComponent("LTAI5t-x_y.z"));
    EXPECT_TRUE(VCStorage::IsSafePathComponent("...")); // one name, no climb
}

TEST(Storage, CheckpointFoldersPerAccountAndTheirRemoval)
{
    // The path is <AppData>/<account>/upload/<media>; building it creates nothing.
    const QString first = VCStorage::GetUploadDir("AK1", "m1");
    EXPECT_EQ(first, AppData() + "/AK1/upload/m1");
    EXPECT_EQ(VCStorage::GetUploadDir("AK2", "m1"), AppData() + "/AK2/upload/m1");
    EXPECT_FALSE(QDir(first).exists());

    ASSERT_TRUE(VCStorage::MakePath(first));
    // Making a path that already exists still succeeds.
    ASSERT_TRUE(VCStorage::MakePath(first));
    QFile record(first + "/checkpoint");
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.close();
    // A folder that still holds a file is not removed.
    EXPECT_FALSE(VCStorage::RemovePath(first));
    EXPECT_TRUE(record.exists());

    ASSERT_TRUE(record.remove());
    ASSERT_TRUE(VCStorage::MakePath(AppData() + "/AK1/upload/m2"));
    // With sibling m2 present, removing m1 leaves the upload folder in place.
    EXPECT_TRUE(VCStorage::RemovePath(first));
    EXPECT_FALSE(QDir(first).exists());
    EXPECT_TRUE(QDir(AppData() + "/AK1/upload").exists());
    // Removing the last folder also removes the empty parents up to and including the account
    // folder, but never the application data folder.
    EXPECT_TRUE(VCStorage::RemovePath(AppData() + "/AK1/upload/m2"));
    // Up to the account folder and never above it.
    EXPECT_FALSE(QDir(AppData() + "/AK1").exists());
    EXPECT_TRUE(QDir(AppData()).exists());
    // Removing a path that is already gone succeeds.
    EXPECT_TRUE(VCStorage::RemovePath(first));
}

TEST(Storage, RemovePathStaysInsideAccountFolders)
{
    ASSERT_TRUE(QDir().mkpath("outside/empty"));
    // An empty folder is still refused when it lies outside the application data folder.
    EXPECT_FALSE(VCStorage::RemovePath("outside/empty"));
    EXPECT_TRUE(QDir("outside/empty").exists());
    ASSERT_TRUE(QDir().mkpath(AppData() + "/AK1"));
    EXPECT_FALSE(VCStorage::RemovePath(AppData()));
    // Paths that resolve to the application data folder itself, including one climbing back with
    // "..", are refused, and so is the empty path.
    EXPECT_FALSE(VCStorage::RemovePath(AppData() + "/AK1/.."));
    EXPECT_FALSE(VCStorage::RemovePath(""));
    EXPECT_TRUE(QDir(AppData() + "/AK1").exists());
}

// What a row keeps beyond the columns, a video's workflow and the storage
// location it was queued with, rides through a restart in extJson, which only
// images fill otherwise; what is not our own object reads as neither.
TEST(Storage, AVideosWorkflowAndStorageLocationRideInExtJson)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    const QString database = AppData() + "/AKID/vod2.db";
    struct Kept {
        const char* id;
        const char* workflow;
        const char* location;
        const char* stored;
    };
    // WorkflowId and StorageLocation are kept in extJson as a JSON object with the keys in sorted
    // order. Empty values are left out, and nothing is written when both are empty.
    const Kept kept[] = {
        {"video", "wf-1", "", "{\"WorkflowId\":\"wf-1\"}"},
        {"queued", "", "outin-2", "{\"StorageLocation\":\"outin-2\"}"},
        {"both", "wf-2", "outin-1", "{\"StorageLocation\":\"outin-1\",\"WorkflowId\":\"wf-2\"}"},
        {"plain", "", "", ""},
    };
    for (const Kept& k : kept) {
        UploadItemInfo item = Record(k.id);
        item.workflowId = k.workflow;
        item.storageLocation = k.location;
        Store().UpdateUploadItem(item);
        // The raw column is read through a separate connection, one row per id.
        EXPECT_EQ(Select(database, QStringLiteral("SELECT extJson FROM UploadItemsTable_v2 WHERE mediaID = '%1'")
                                       .arg(k.id)),
                  QStringList{k.stored})
            << k.id;
    }

    // An image's credential reply wins over the location, which has served.
    UploadItemInfo image = Record("image");
    // Here extJson is the image's own text; it is kept as given, and the storage location is not
    // added to it.
    image.extJson = "{\"ImageId\":\"image\",\"UploadAuth\":\"a\"}";
    image.storageLocation = "outin-1";
    Store().UpdateUploadItem(image);

    // Records as earlier versions and others wrote them.
    const QString foreign[] = {"not json", "{\"WorkflowId\":5}", "{\"WorkflowId\":\"x\",\"ImageId\":\"i\"}",
                               "[\"WorkflowId\"]", "{}", "{\"StorageLocation\":null}"};
    QStringList rows;
    for (int i = 0; i < int(std::size(foreign)); ++i) {
        QString value = foreign[i];
        rows << QStringLiteral("INSERT INTO UploadItemsTable_v2 (mediaID, status, extJson) VALUES ('f%1', 1, '%2')")
                    .arg(i)
                    .arg(value.replace("'", "''"));
    }
    // This row leaves extJson NULL, which reads back as empty.
    rows << QStringLiteral("INSERT INTO UploadItemsTable_v2 (mediaID, status) VALUES ('old', 1)");
    RunOn(database, rows);

    for (const UploadItemInfo& item : Store().ListUploadItems()) {
        SCOPED_TRACE(item.mediaID.toStdString());
        const auto own = std::find_if(std::begin(kept), std::end(kept),
                                      [&](const Kept& k) { return item.mediaID == QLatin1String(k.id); });
        if (own != std::end(kept)) {
            EXPECT_EQ(item.workflowId, own->workflow);
            EXPECT_EQ(item.storageLocation, own->location);
            // For the store's own rows, the two fields return from extJson and extJson itself
            // reads as empty.
            EXPECT_TRUE(item.extJson.isEmpty());
            continue;
        }
        if (item.mediaID == "image") {
            EXPECT_EQ(item.extJson, image.extJson);
        } else if (item.mediaID == "old") {
            EXPECT_TRUE(item.extJson.isEmpty());
        } else {
            // Each foreign row's id is "f" plus its index into the array above.
            EXPECT_EQ(item.extJson, foreign[item.mediaID.mid(1).toInt()]);
        }
        EXPECT_TRUE(item.workflowId.isEmpty());
        EXPECT_TRUE(item.storageLocation.isEmpty());
    }
}

// The records of one add are written together, the last one newest; a list
// with a record that cannot be written writes none of them.
TEST(Storage, RecordsWrittenTogetherAreAllOrNone)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    Store().UpdateUploadItem(Record("earlier"));
    // One record with an empty id makes the whole batch fail, so "x" is not written either.
    EXPECT_FALSE(Store().UpdateUploadItems({Record("x", UploadStatusPreUpload), Record("")}));
    EXPECT_EQ(ListedIds(), QStringList{"earlier"});

    QList<UploadItemInfo> added;
    for (const char* id : {"preupload:1", "preupload:2", "earlier", "preupload:3"}) {
        added << Record(id, UploadStatusPreUpload);
    }
    EXPECT_TRUE(Store().UpdateUploadItems(added));
    // The batch is written in order, each record newer than the one before. The existing "earlier"
    // is rewritten in its place in that order and takes the new status.
    EXPECT_EQ(ListedIds(), (QStringList{"preupload:3", "earlier", "preupload:2", "preupload:1"}));
    EXPECT_EQ(Store().ListUploadItems().at(1).status, UploadStatusPreUpload);
    // An empty batch succeeds.
    EXPECT_TRUE(Store().UpdateUploadItems({}));
}

// Writes that fail are told once, kept, and written in order once the store
// can be written again; what is owed counts as held. A suite of its own: the
// telling goes through the upload manager, whose network stack starts Qt's
// uninstrumented threads, which ThreadSanitizer cannot follow.
TEST(StoreFailure, FailedWritesAreToldOnceAndWrittenWhenTheStoreRecovers)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    // The signal carries the database path and the error text.
    QSignalSpy told(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnStoreWriteFailed);
    Store().UpdateUploadItem(Record("running", UploadStatusUploading));
    Store().UpdateUploadItem(Record("preupload:1", UploadStatusUploading));

    // The account folder is made read-only so every write to the database fails.
    auto folder = std::make_unique<KuvTest::ReadOnlyFolder>((AppData() + "/AKID").toStdString());
    ASSERT_TRUE(folder->IsReadOnly());
    EXPECT_FALSE(Store().UpdateUploadItem(Record("running", UploadStatusUploaded)));
    EXPECT_FALSE(Store().MoveUploadItem("preupload:1", Record("video-1", UploadStatusUploading)));
    EXPECT_FALSE(Store().UpdateUploadItem(Record("new", UploadStatusWaiting)));
    EXPECT_FALSE(Store().UpdateUploadItems({Record("added-1", UploadStatusPreUpload),
                                            Record("added-2", UploadStatusPreUpload)}));
    // Trying the owed writes again fails while the folder is still read-only.
    EXPECT_FALSE(Store().WriteOwed());
    EXPECT_TRUE(Store().OwesWrites());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), AppData() + "/AKID/vod2.db");
    EXPECT_FALSE(told.at(0).at(1).toString().isEmpty());
    EXPECT_EQ(Store().GetLastWriteError(), told.at(0).at(1).toString());
    // Read as it stands; what is owed decides what is held.
    EXPECT_EQ(ListedIds(), (QStringList{"preupload:1", "running"}));
    EXPECT_TRUE(Store().HoldsUploadItem("video-1"));
    EXPECT_FALSE(Store().HoldsUploadItem("preupload:1"));
    EXPECT_TRUE(Store().HoldsUploadItem("running"));
    EXPECT_TRUE(Store().HoldsUploadItem("added-2"));
    EXPECT_FALSE(Store().HoldsUploadItem("absent"));

    folder->Restore();
    // Owed writes are replayed in the order they failed: the update, the move, "new", then the two
    // batch records, so added-2 lists first.
    EXPECT_TRUE(Store().WriteOwed());
    EXPECT_FALSE(Store().OwesWrites());
    EXPECT_EQ(ListedIds(), (QStringList{"added-2", "added-1", "new", "video-1", "running"}));
    EXPECT_EQ(Store().ListUploadItems().at(4).status, UploadStatusUploaded);

    // A new run of failures is told again.
    folder = std::make_unique<KuvTest::ReadOnlyFolder>((AppData() + "/AKID").toStdString());
    EXPECT_FALSE(Store().UpdateUploadItem(Record("later")));
    // After a recovery, the next failure is reported again.
    EXPECT_EQ(told.size(), 2);
    // A close writes what it can.
    folder.reset();
    Store().CloseDatabase();
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    EXPECT_EQ(ListedIds().first(), "later");
}

TEST(Storage, ACheckpointFolderGoesWithItsFiles)
{
    const QString folder = VCStorage::GetUploadDir("AK1", "m1");
    ASSERT_TRUE(VCStorage::MakePath(folder + "/deeper"));
    ASSERT_TRUE(VCStorage::MakePath(VCStorage::GetUploadDir("AK1", "m2")));
    for (const QString& name : {folder + "/A--B.ucp", folder + "/deeper/x"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder goes with its files and subfolders, and its sibling stays.
    EXPECT_TRUE(VCStorage::RemoveUploadDir("AK1", "m1"));
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(QDir(VCStorage::GetUploadDir("AK1", "m2")).exists());
    EXPECT_TRUE(VCStorage::RemoveUploadDir("AK1", "m2"));
    // Removing the last checkpoint folder also removes the empty upload folder.
    EXPECT_FALSE(QDir(AppData() + "/AK1/upload").exists());
    // Nothing outside a checkpoint folder.
    ASSERT_TRUE(VCStorage::MakePath(AppData() + "/AK1/keep"));
    // ".." and "preupload:1" are refused as media names, so nothing outside a checkpoint folder is
    // touched.
    EXPECT_FALSE(VCStorage::RemoveUploadDir("AK1", ".."));
    EXPECT_FALSE(VCStorage::RemoveUploadDir("AK1", "preupload:1"));
    EXPECT_TRUE(QDir(AppData() + "/AK1/keep").exists());
}

// Only a lock that a live program holds is "in use"; a folder that cannot be
// written says so, and closing the store frees the account.
TEST(Storage, TheAccountLockTellsInUseFromAFolderThatCannotBeWritten)
{
    const QString folder = VCStorage::GetAccountDir("AKID");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QLockFile other(folder + "/KuvVodClient.lock");
        ASSERT_TRUE(other.tryLock(0));
        // A QLockFile held in this very process still counts as in use.
        EXPECT_EQ(Store().LockAccount("AKID"), VCStorage::LockInUse);
    }
    // This case runs only when the effective user id is 0.
    if (geteuid() == 0) {
        KuvTest::ReadOnlyFolder readOnly(folder.toStdString());
        ASSERT_TRUE(readOnly.IsReadOnly());
        EXPECT_EQ(Store().LockAccount("AKID"), VCStorage::LockNotWritable);
    }
    // A file where the folder should be.
    QFile blocker(VCStorage::GetAccountDir("AKFILE"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file where the account folder should be makes the lock impossible to write.
    EXPECT_EQ(Store().LockAccount("AKFILE"), VCStorage::LockNotWritable);

    EXPECT_EQ(Store().LockAccount("AKID"), VCStorage::LockTaken);
    QLockFile second(folder + "/KuvVodClient.lock");
    EXPECT_FALSE(second.tryLock(0));
    Store().CloseDatabase();
    // Closing the store releases the lock so another holder can take it.
    EXPECT_TRUE(second.tryLock(0));
}


// Writes exactly the given bytes, replacing anything already at the path.
void WriteLockFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

// The id of a process that has ended.
qint64 GoneProcessId()
{
    // Runs "true" and waits for it to exit, so the returned id names a process that has ended.
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    EXPECT_TRUE(process.waitForStarted());
    const qint64 id = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return id;
}

// A lock file that no running program holds is taken over, whatever it reads,
// and the account's records are there: one that power loss left empty or with
// zero bytes, one naming a process that is gone, and one naming a process that
// runs but holds no lock (its id reused).
TEST(Storage, ALockFileThatNoRunningProgramHoldsIsTakenOver)
{
    ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
    ASSERT_TRUE(Store().UpdateUploadItem(Record("queued", UploadStatusPreUpload)));
    // Closing releases the lock so each case can write the lock file itself.
    Store().CloseDatabase();
    const QString lockPath = VCStorage::GetAccountLockPath("AKID");
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // Lock-file contents left behind: empty, five NUL bytes, the id of an ended process, and this
    // process's own id with its program and host, which is a running process that holds no lock
    // through this file. The lines are id, program and host, as QLockFile reads them.
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"zero bytes", QByteArray(5, '\0')},
        {"gone process", QByteArray::number(GoneProcessId()) + "\nKuvVodClient\n" + host + "\n"},
        {"reused id", QByteArray::number(QCoreApplication::applicationPid()) + "\n" + program + "\n" + host + "\n"},
    };
    for (const auto& left : cases) {
        SCOPED_TRACE(left.what);
        WriteLockFile(lockPath, left.content);
        ASSERT_EQ(Store().LockAccount("AKID"), VCStorage::LockTaken);
        ASSERT_TRUE(Store().OpenDatabase("AKID", "secret"));
        EXPECT_EQ(ListedIds(), QStringList{"queued"});
        // Now it is this program's, and says so to whoever reads it.
        QLockFile other(lockPath);
        // After the takeover the file is held and names this process, as getLockInfo shows.
        EXPECT_FALSE(other.tryLock(0));
        qint64 owner = 0;
        QString hostName;
        QString application;
        EXPECT_TRUE(other.getLockInfo(&owner, &hostName, &application));
        EXPECT_EQ(owner, QCoreApplication::applicationPid());
        Store().CloseDatabase();
        // Closing the store deletes the lock file.
        EXPECT_FALSE(QFileInfo::exists(lockPath));
    }
}

// A program the client starts (a browser for a link) never holds the lock: the
// claim would outlive a killed client and shut the account out while it runs.
TEST(Storage, AChildProcessInheritsNoClaimOnTheAccount)
{
    ASSERT_EQ(Store().LockAccount("AKID"), VCStorage::LockTaken);
    QProcess child;
    // "ls -l /proc/self/fd" lists the child's open descriptors with their targets; the "/proc/"
    // check shows the listing worked.
    child.start(QStringLiteral("ls"), {QStringLiteral("-l"), QStringLiteral("/proc/self/fd")});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString open = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_TRUE(open.contains(QStringLiteral("/proc/"))) << open.toStdString();
    // The lock path is absent, so the child did not inherit the descriptor holding the lock.
    EXPECT_FALSE(open.contains(VCStorage::GetAccountLockPath("AKID"))) << open.toStdString();
    Store().CloseDatabase();
}

// Something at the lock file's name that is no file is left as it is, and what
// a link there points to is never written.
TEST(Storage, ALockNameThatIsNoFileRefusesTheAccount)
{
    const QString lockPath = VCStorage::GetAccountLockPath("AKID");
    ASSERT_TRUE(QDir().mkpath(lockPath + "/inside"));
    // A folder at the lock path is refused and left as it is, contents included.
    EXPECT_EQ(Store().LockAccount("AKID"), VCStorage::LockNotAFile);
    EXPECT_TRUE(QDir(lockPath + "/inside").exists());
    ASSERT_TRUE(QDir(lockPath).removeRecursively());

    const QString target = AppData() + "/elsewhere";
    WriteLockFile(target, "kept");
    // A symbolic link at the lock path is refused too, and the file it points to keeps its bytes.
    ASSERT_TRUE(QFile::link(target, lockPath));
    EXPECT_EQ(Store().LockAccount("AKID"), VCStorage::LockNotAFile);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    ASSERT_TRUE(QFile::remove(lockPath));
    // Once the link is gone, the lock is taken.
    EXPECT_EQ(Store().LockAccount("AKID"), VCStorage::LockTaken);
}

// Programs that claim one account at once, over a file left behind and over
// one that its holder lets go of, never hold it together.
TEST(Storage, ClaimsAtOnceNeverHoldTheLockTogether)
{
    const QString path = AppData() + "/claimed.lock";
    ASSERT_TRUE(QDir().mkpath(AppData()));
    // An empty file stands for a lock left behind.
    WriteLockFile(path, QByteArray());
    // holders counts the threads holding the lock at once, most records the highest count seen,
    // and taken counts every successful claim.
    std::atomic<int> holders{0};
    std::atomic<int> most{0};
    std::atomic<int> taken{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> claimants;
    for (int i = 0; i < 8; ++i) {
        claimants.emplace_back([&] {
            // Every thread waits for go so that the claims start together.
            while (!go) {
                std::this_thread::yield();
            }
            for (int round = 0; round < 2000; ++round) {
                // Each round uses a new lock object, which ends with its iteration.
                VCAccountLock lock(path);
                if (lock.TryLock() != VCAccountLock::Taken)
                    continue;
                const int now = ++holders;
                int seen = most;
                // Compare-exchange loop that raises most to now unless another thread has already
                // stored a higher value.
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                ++taken;
                std::this_thread::yield();
                --holders;
            }
        });
    }
    go = true;
    for (std::thread& claimant : claimants)
        claimant.join();
    // One holder at most at any time, and at least one claim succeeded.
    EXPECT_EQ(most, 1);
    EXPECT_GT(taken, 0);
}

} // namespace
