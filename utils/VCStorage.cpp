/*
 * Keeps one account's SQLite database, which holds a key-value settings table, the upload records
 * and the pending media deletions, together with the account folder, its lock file and the
 * per-upload checkpoint folders. OpenDatabase must succeed before any read or write; until then
 * every operation logs and returns false or an empty result. Record writes pass through the mOwed
 * queue. Each new write first replays what failed before, in order. A failed write joins the
 * queue, replacing any earlier entry for the same media id. A run of failures is reported once
 * through the upload manager. Changes to several rows run in one transaction. CloseDatabase tries
 * the queue once more, drops the connection and releases the account lock.
 */
#include "utils/VCStorage.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

// user_key is the primary key, so the INSERT OR REPLACE in SetStringValue overwrites a key's
// earlier value instead of adding a second row.
constexpr char kSettingsTable[] =
    "CREATE TABLE IF NOT EXISTS StringKeyValueTable (user_key TEXT PRIMARY KEY, user_value TEXT)";
// ReadRecord reads these columns by index 0 to 14, and WriteUploadItem inserts by position. A
// column added or moved here must change both.
constexpr char kRecordTable[] =
    "CREATE TABLE IF NOT EXISTS UploadItemsTable_v2 (mediaID TEXT PRIMARY KEY, uploadID TEXT, "
    "filePath TEXT, title TEXT, templateGroupId TEXT, tags TEXT, description TEXT, cateId INT, "
    "fileSize INT, status INT, uploadPercent REAL, extJson TEXT, region TEXT, error_code "
    "TEXT,error_message TEXT)";
// Deletions of media the service has not confirmed. A table of their own: older
// databases gain it on opening, and older programs read theirs unchanged.
constexpr char kDeletionTable[] =
    "CREATE TABLE IF NOT EXISTS PendingDeletionTable (mediaID TEXT PRIMARY KEY, mediaType TEXT, region TEXT)";
// ListPendingDeletions counts a row as an image only when mediaType equals this text; any other
// value reads as a video.
constexpr char kImageType[] = "image";
constexpr char kVideoType[] = "video";
// A rewritten record is deleted and inserted anew, so the row id orders records
// by their last write. Unfinished records are always listed: an upload must not
// vanish with its checkpoint because many others finished after it.
constexpr char kListRecords[] =
    "SELECT * FROM UploadItemsTable_v2 WHERE status IS NOT 4 OR rowid IN (SELECT rowid FROM "
    "UploadItemsTable_v2 WHERE status = 4 ORDER BY rowid DESC LIMIT 500) ORDER BY rowid DESC";
// Bounds the name length in IsSafePathComponent. A 129-character AccessKey ID gets no folder, so
// OpenDatabase and LockAccount fail for it.
constexpr int kMaxComponentLength = 128;
// What a row keeps beyond the table's columns rides in extJson, which only
// images fill (with their credential reply): no column is added, so older
// programs still read the table, and records they wrote still load here.
constexpr char kWorkflowMember[] = "WorkflowId";
constexpr char kStorageLocationMember[] = "StorageLocation";

QByteArray ErrorText(const QSqlError& error)
{
    // Converted to UTF-8 so that constData() can fill a %s of VCUtils::Log.
    return error.text().toUtf8();
}

// Prepares, binds the values by name and runs one statement; a failure is
// logged as "[VCStorage] <operation>, prepare err:" or "..., <verb> err:".
bool Run(QSqlQuery& query, const char* operation, const char* verb, const QString& statement,
         const QVariantMap& values)
{
    // When prepare fails, nothing is bound or run.
    if (!query.prepare(statement)) {
        VCUtils::Log(2, "[VCStorage] %s, prepare err:%s", operation, ErrorText(query.lastError()).constData());
        return false;
    }
    // Each map key gets a colon: the key "mediaID" binds ":mediaID" in the statement.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!query.exec()) {
        VCUtils::Log(2, "[VCStorage] %s, %s err:%s", operation, verb, ErrorText(query.lastError()).constData());
        return false;
    }
    return true;
}

// Only an object of our own text members, and nothing else, is ours; anything
// else is kept as it stands and means neither.
bool IsOwnExtJson(const QJsonDocument& document)
{
    const QJsonObject object = document.object();
    if (!document.isObject() || object.isEmpty())
        return false;
    // Every member must be one of the two known names and hold a string. For
    // {"WorkflowId":"w1","Extra":1} this returns false, and the whole text is kept as extJson.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const bool known = it.key() == QLatin1String(kWorkflowMember) ||
                           it.key() == QLatin1String(kStorageLocationMember);
        if (!known || !it.value().isString())
            return false;
    }
    return true;
}

void ReadExtJson(const QString& stored, UploadItemInfo& item)
{
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    // An image's credential reply is not ours and stays verbatim in extJson. An empty stored text
    // parses to a null document, so extJson stays empty and both fields stay empty.
    if (!IsOwnExtJson(document)) {
        item.extJson = stored;
        return;
    }
    // A member that is absent reads as an empty string.
    item.workflowId = document.object().value(QLatin1String(kWorkflowMember)).toString();
    item.storageLocation = document.object().value(QLatin1String(kStorageLocationMember)).toString();
}

// An image's credential reply wins: once it is there, the location has served.
QString WriteExtJson(const UploadItemInfo& item)
{
    // A record that comes back with a credential reply therefore has empty workflowId and
    // storageLocation, because ReadExtJson fills only extJson for such text.
    if (!item.extJson.isEmpty())
        return item.extJson;
    QJsonObject object;
    if (!item.workflowId.isEmpty())
        object.insert(QLatin1String(kWorkflowMember), item.workflowId);
    if (!item.storageLocation.isEmpty())
        object.insert(QLatin1String(kStorageLocationMember), item.storageLocation);
    // With neither field set the column stores empty text, which reads back as no values at all.
    if (object.isEmpty())
        return QString();
    // For example, a workflow id "w1" alone is stored as {"WorkflowId":"w1"}.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Reads by position, which works because kListRecords selects every column in kRecordTable's
// order.
UploadItemInfo ReadRecord(const QSqlQuery& query)
{
    UploadItemInfo item;
    item.mediaID = query.value(0).toString();
    item.uploadID = query.value(1).toString();
    item.filePath = query.value(2).toString();
    item.title = query.value(3).toString();
    item.templateGroupId = query.value(4).toString();
    item.tags = query.value(5).toString();
    item.description = query.value(6).toString();
    item.cateId = query.value(7).toInt();
    // Read as 64 bits so that file sizes above 2 GiB keep their value.
    item.fileSize = query.value(8).toLongLong();
    item.status = static_cast<UploadStatus>(query.value(9).toInt());
    item.uploadPercent = query.value(10).toDouble();
    ReadExtJson(query.value(11).toString(), item);
    item.region = query.value(12).toString();
    item.error_code = query.value(13).toString();
    item.error_message = query.value(14).toString();
    return item;
}

QString AppDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The account folder holds the credentials' database: its owner alone may enter.
bool MakeOwnerOnlyDir(const QString& path)
{
    // Permissions are set on every call, on a folder that already existed as well as on a new one.
    return VCStorage::MakePath(path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

VCStorage& VCStorage::GetInstance()
{
    // Made on the first call and destroyed at program exit.
    static VCStorage instance;
    return instance;
}

// The program closes the store before the application object goes; by the
// time statics die, the database driver's own registry may be gone.
VCStorage::~VCStorage()
{
    if (mDatabase.isOpen())
        mDatabase.close();
}

VCStorage::LockResult VCStorage::LockAccount(const QString& accessKeyId)
{
    const QString folder = GetAccountDir(accessKeyId);
    if (folder.isEmpty() || !MakeOwnerOnlyDir(folder)) {
        VCUtils::Log(2, "[VCStorage] the account folder %s cannot be made", folder.toUtf8().constData());
        return LockNotWritable;
    }
    // A new lock object is made on each call. Only a Taken one is kept, and it replaces any lock
    // held before.
    auto lock = std::make_unique<VCAccountLock>(GetAccountLockPath(accessKeyId));
    switch (lock->TryLock()) {
    case VCAccountLock::Taken:
        mAccountLock = std::move(lock);
        return LockTaken;
    case VCAccountLock::InUse:
        VCUtils::Log(2, "[VCStorage] the account %s is in use by another program", accessKeyId.toUtf8().constData());
        return LockInUse;
    case VCAccountLock::NotAFile:
        VCUtils::Log(2, "[VCStorage] the account lock %s is not a file",
                     GetAccountLockPath(accessKeyId).toUtf8().constData());
        return LockNotAFile;
    // Failed falls through to the not-writable result, logging the lock's own error text.
    case VCAccountLock::Failed:
        break;
    }
    VCUtils::Log(2, "[VCStorage] the account folder %s cannot be written: %s", folder.toUtf8().constData(),
                 lock->ErrorText().toUtf8().constData());
    return LockNotWritable;
}

QString VCStorage::GetAccountLockPath(const QString& accessKeyId)
{
    const QString folder = GetAccountDir(accessKeyId);
    // For the ID "AKID1" this is "<app data>/AKID1/KuvVodClient.lock".
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/KuvVodClient.lock");
}

void VCStorage::CloseDatabase()
{
    // On an open database, WriteOwed tries each owed write in order. The log counts the entries
    // still left, which the clear below then discards.
    if (mDatabase.isOpen() && !WriteOwed())
        VCUtils::Log(2, "[VCStorage] %d record writes are lost at close", int(mOwed.size()));
    mOwed.clear();
    // Resetting this lets the first failure on the next opened database be reported again.
    mFailing = false;
    // The member is replaced with an empty object before removeDatabase, because Qt cannot remove
    // a connection while a QSqlDatabase still refers to it.
    if (mDatabase.isValid()) {
        const QString connection = mDatabase.connectionName();
        mDatabase.close();
        mDatabase = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    // The lock goes last, so the account is not freed while its database file is still open here.
    mAccountLock.reset();
}

bool VCStorage::OpenDatabase(const QString& accessKeyId, const QString& /*accessKeySecret*/)
{
    if (mDatabase.isOpen())
        return true;
    const QString folder = GetAccountDir(accessKeyId);
    if (folder.isEmpty()) {
        VCUtils::Log(2, "[VCStorage] open database failed: the AccessKey ID is no folder name");
        return false;
    }
    // The default connection is reused without opening it when one exists; otherwise a QSQLITE one
    // is added.
    mDatabase = QSqlDatabase::contains() ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // If the folder fails, the connection stays set up but not open, so CheckOpen still refuses
    // every later call.
    if (!MakeOwnerOnlyDir(folder)) {
        VCUtils::Log(2, "[VCStorage] open database failed: cannot create %s", folder.toUtf8().constData());
        return false;
    }
    // For "AKID1" the file is "<app data>/AKID1/vod2.db"; SQLite creates it when missing.
    mDatabase.setDatabaseName(folder + QStringLiteral("/vod2.db"));
    if (!mDatabase.open()) {
        VCUtils::Log(2, "[VCStorage] open database failed:%s", ErrorText(mDatabase.lastError()).constData());
        return false;
    }
    // Each statement is CREATE TABLE IF NOT EXISTS, so an older database gains only the tables it
    // lacks. The chain stops at the first failure, and the database is left open.
    return CreateTable("InitStringKeyValueTable", kSettingsTable) &&
           CreateTable("InitUploadItemTable", kRecordTable) &&
           CreateTable("InitPendingDeletionTable", kDeletionTable);
}

bool VCStorage::CreateTable(const char* operation, const char* statement)
{
    if (!CheckOpen(operation))
        return false;
    QSqlQuery query(mDatabase);
    // The statements are constants with nothing to bind, so they run directly.
    if (!query.exec(QLatin1String(statement))) {
        VCUtils::Log(2, "[VCStorage] %s, create err:%s", operation, ErrorText(query.lastError()).constData());
        return false;
    }
    return true;
}

bool VCStorage::CheckOpen(const char* operation)
{
    if (mDatabase.isOpen())
        return true;
    VCUtils::Log(2, "[VCStorage] %s, the database is not open", operation);
    return false;
}

bool VCStorage::CheckOpenFor(const char* operation, const QString& mediaID)
{
    if (!CheckOpen(operation))
        return false;
    if (mediaID.isEmpty()) {
        VCUtils::Log(2, "[VCStorage] %s, the mediaID is empty", operation);
        return false;
    }
    return true;
}

QString VCStorage::GetStringValue(const QString& key)
{
    if (!CheckOpen("GetStringValue"))
        return QString();
    QSqlQuery query(mDatabase);
    // A missing key and a stored empty value both give an empty string.
    if (!Run(query, "GetStringValue", "select",
             QStringLiteral("SELECT * FROM StringKeyValueTable WHERE user_key = :user_key"),
             {{QStringLiteral("user_key"), key}}) ||
        !query.next())
        return QString();
    // Read by column name because the select uses *.
    return query.value(QStringLiteral("user_value")).toString();
}

void VCStorage::SetStringValue(const QString& key, const QString& value)
{
    if (!CheckOpen("SetStringValue"))
        return;
    QSqlQuery query(mDatabase);
    // A failure is only logged; the caller learns nothing.
    Run(query, "SetStringValue", "insert",
        QStringLiteral("INSERT OR REPLACE INTO StringKeyValueTable (user_key, user_value) VALUES "
                       "(:user_key, :user_value)"),
        {{QStringLiteral("user_key"), key}, {QStringLiteral("user_value"), value}});
}

bool VCStorage::UpdateUploadItem(const UploadItemInfo& item)
{
    if (!CheckOpen("UpdateUploadItem"))
        return false;
    if (item.mediaID.isEmpty()) {
        VCUtils::Log(2, "[VCStorage] UpdateUploadItem, the mediaId is empty");
        return false;
    }
    // What is owed is older: written first, it stays behind this record in the listing.
    if (WriteOwed() && WriteUploadItem(item))
        return true;
    // Owe drops any earlier owed entry for this media id and appends this record as the newest.
    // For example, if owed record A fails again, B is not tried and is queued behind A.
    // WriteFailed then reports only the first failure of a run.
    Owe(item.mediaID, item);
    WriteFailed();
    return false;
}

bool VCStorage::UpdateUploadItems(const QList<UploadItemInfo>& items)
{
    if (!CheckOpen("UpdateUploadItems"))
        return false;
    // The whole list is checked before anything is written or owed, so one empty id leaves every
    // record untouched.
    QList<OwedWrite> writes;
    for (const UploadItemInfo& item : items) {
        if (item.mediaID.isEmpty()) {
            VCUtils::Log(2, "[VCStorage] UpdateUploadItems, a mediaID is empty");
            return false;
        }
        writes.append({item.mediaID, item});
    }
    return WriteTogether("UpdateUploadItems", writes);
}

bool VCStorage::MoveUploadItem(const QString& oldMediaID, const UploadItemInfo& item)
{
    if (!CheckOpen("MoveUploadItem"))
        return false;
    if (oldMediaID.isEmpty() || item.mediaID.isEmpty()) {
        VCUtils::Log(2, "[VCStorage] MoveUploadItem, a mediaID is empty");
        return false;
    }
    // The old record is deleted first, then the new one is written. When both ids are the same,
    // Owe keeps only the second entry, and the row ends up holding the new record.
    return WriteTogether("MoveUploadItem", {{oldMediaID, std::nullopt}, {item.mediaID, item}});
}

bool VCStorage::WriteTogether(const char* operation, const QList<OwedWrite>& writes)
{
    // When the owed writes fail, the transaction is not tried and every write below is owed.
    if (WriteOwed() && WriteInTransaction(operation, writes))
        return true;
    // The writes are owed in list order. A later entry for the same id replaces an earlier one, so
    // the final state is kept.
    for (const OwedWrite& write : writes)
        Owe(write.mediaID, write.record);
    WriteFailed();
    return false;
}

bool VCStorage::WriteInTransaction(const char* operation, const QList<OwedWrite>& writes)
{
    return InTransaction(operation, [this, &writes] {
        // all_of stops at the first failing write; InTransaction then rolls back the writes before
        // it.
        return std::all_of(writes.cbegin(), writes.cend(), [this](const OwedWrite& write) { return ApplyWrite(write); });
    });
}

bool VCStorage::InTransaction(const char* operation, const std::function<bool()>& writes)
{
    if (!mDatabase.transaction()) {
        // Stored here because WriteFailed reports mLastWriteError to the user.
        mLastWriteError = mDatabase.lastError().text();
        VCUtils::Log(2, "[VCStorage] %s, transaction err:%s", operation, mLastWriteError.toUtf8().constData());
        return false;
    }
    // A failing write has already set mLastWriteError; only a failed commit sets it here. Both
    // cases roll back.
    if (writes()) {
        if (mDatabase.commit())
            return true;
        mLastWriteError = mDatabase.lastError().text();
    }
    mDatabase.rollback();
    return false;
}

bool VCStorage::WriteUploadItem(const UploadItemInfo& item)
{
    QSqlQuery query(mDatabase);
    // Values are inserted by position, so the placeholders must keep kRecordTable's column order.
    // Every caller's failure is logged under "UpdateUploadItem".
    const bool written = Run(query, "UpdateUploadItem", "insert",
        QStringLiteral("INSERT OR REPLACE INTO UploadItemsTable_v2 VALUES (:mediaID, :uploadID, "
                       ":filePath, :title, :templateGroupId, :tags, :description, :cateId, "
                       ":fileSize, :status, :uploadPercent, :extJson, :region, :error_code, "
                       ":error_message )"),
        {
            {QStringLiteral("mediaID"), item.mediaID},
            {QStringLiteral("uploadID"), item.uploadID},
            {QStringLiteral("filePath"), item.filePath},
            {QStringLiteral("title"), item.title},
            {QStringLiteral("templateGroupId"), item.templateGroupId},
            {QStringLiteral("tags"), item.tags},
            {QStringLiteral("description"), item.description},
            {QStringLiteral("cateId"), qint32(item.cateId)},
            {QStringLiteral("fileSize"), qint64(item.fileSize)},
            {QStringLiteral("status"), qint32(item.status)},
            {QStringLiteral("uploadPercent"), item.uploadPercent},
            {QStringLiteral("extJson"), WriteExtJson(item)},
            {QStringLiteral("region"), item.region},
            {QStringLiteral("error_code"), item.error_code},
            {QStringLiteral("error_message"), item.error_message},
        });
    if (!written)
        mLastWriteError = query.lastError().text();
    return written;
}

// A deletion when the record is none.
bool VCStorage::ApplyWrite(const OwedWrite& owed)
{
    // A deletion of a media id that has no row affects nothing and still succeeds.
    if (owed.record)
        return WriteUploadItem(*owed.record);
    QSqlQuery query(mDatabase);
    if (Run(query, "DeleteUploadItem", "delete",
            QStringLiteral("DELETE FROM UploadItemsTable_v2 WHERE mediaID = :mediaID"),
            {{QStringLiteral("mediaID"), owed.mediaID}}))
        return true;
    mLastWriteError = query.lastError().text();
    return false;
}

void VCStorage::Owe(const QString& mediaID, const std::optional<UploadItemInfo>& record)
{
    // mOwed therefore holds at most one entry per media id, and the new one goes behind everything
    // owed before.
    ForgetOwed(mediaID);
    mOwed.append({mediaID, record});
}

void VCStorage::ForgetOwed(const QString& mediaID)
{
    // The loop walks backwards, so removeAt never shifts an index not yet visited.
    for (int i = mOwed.size() - 1; i >= 0; --i) {
        if (mOwed.at(i).mediaID == mediaID)
            mOwed.removeAt(i);
    }
}

bool VCStorage::WriteOwed()
{
    // On a closed database nothing is written; the result is true only when nothing is owed.
    if (!mDatabase.isOpen())
        return mOwed.isEmpty();
    while (!mOwed.isEmpty()) {
        // The oldest entry goes first. An entry is removed only after it succeeds, so a failing
        // one and all behind it wait for the next call.
        if (!ApplyWrite(mOwed.first()))
            return false;
        mOwed.removeFirst();
    }
    // mOwed is empty here, so this clears the failing state.
    WriteSucceeded();
    return true;
}

bool VCStorage::OwesWrites() const
{
    return !mOwed.isEmpty();
}

// One report for a run of failures: the next comes only after writes succeeded again.
void VCStorage::WriteFailed()
{
    // For example, three failed writes in a row give one log line and one signal. Once WriteOwed
    // empties the queue the state clears, and the next failure is reported again.
    if (mFailing)
        return;
    mFailing = true;
    VCUtils::Log(2, "[VCStorage] the records cannot be written to %s: %s", GetDatabasePath().toUtf8().constData(),
                 mLastWriteError.toUtf8().constData());
    VCUploadMgr::GetInstance()->EmitStoreWriteFailed(GetDatabasePath(), mLastWriteError);
}

void VCStorage::WriteSucceeded()
{
    // DeleteRecord also calls this when owed writes may remain. In that case the failing state
    // stays.
    if (mOwed.isEmpty())
        mFailing = false;
}

QString VCStorage::GetDatabasePath() const
{
    return mDatabase.databaseName();
}

QString VCStorage::GetLastWriteError() const
{
    return mLastWriteError;
}

bool VCStorage::HoldsUploadItem(const QString& mediaID)
{
    // An owed entry is newer than the table, so it decides the answer. An owed deletion returns
    // false even while the row is still stored. Because ids are unique in mOwed, the first match
    // is the only one.
    for (const OwedWrite& owed : mOwed) {
        if (owed.mediaID == mediaID)
            return owed.record.has_value();
    }
    return HoldsRow("HoldsUploadItem",
                    QStringLiteral("SELECT mediaID FROM UploadItemsTable_v2 WHERE mediaID = :mediaID"), mediaID);
}

bool VCStorage::HoldsRow(const char* operation, const QString& statement, const QString& mediaID)
{
    if (!CheckOpen(operation))
        return false;
    QSqlQuery query(mDatabase);
    // True when the select returns at least one row.
    return Run(query, operation, "select", statement, {{QStringLiteral("mediaID"), mediaID}}) && query.next();
}

bool VCStorage::DeleteUploadItem(const QString& mediaID)
{
    return DeleteRecord("DeleteUploadItem", mediaID, nullptr);
}

bool VCStorage::DeleteUploadItemAndMedia(const PendingDeletion& deletion)
{
    return DeleteRecord("DeleteUploadItemAndMedia", deletion.mediaID, &deletion);
}

bool VCStorage::DeleteRecord(const char* operation, const QString& mediaID, const PendingDeletion* deletion)
{
    if (!CheckOpenFor(operation, mediaID))
        return false;
    // An owed move must not bring its old record back after this.
    WriteOwed();
    const bool deleted = InTransaction(operation, [&] {
        // The record's deletion is logged as "DeleteUploadItem" and the pending deletion as
        // "AddPendingDeletion", whatever operation is passed.
        return ApplyWrite({mediaID, std::nullopt}) && (!deletion || WritePendingDeletion(*deletion));
    });
    if (!deleted)
        return false;
    // After the commit, any write still owed for this id is dropped, so a later WriteOwed cannot
    // bring the record back.
    ForgetOwed(mediaID);
    WriteSucceeded();
    return true;
}

bool VCStorage::AddPendingDeletion(const PendingDeletion& deletion)
{
    // Unlike record writes, a failed insert here is only logged and returns false; it is not owed.
    return CheckOpenFor("AddPendingDeletion", deletion.mediaID) && WritePendingDeletion(deletion);
}

bool VCStorage::WritePendingDeletion(const PendingDeletion& deletion)
{
    QSqlQuery query(mDatabase);
    return Run(query, "AddPendingDeletion", "insert",
               QStringLiteral("INSERT OR REPLACE INTO PendingDeletionTable (mediaID, mediaType, region) VALUES "
                              "(:mediaID, :mediaType, :region)"),
               {
                   {QStringLiteral("mediaID"), deletion.mediaID},
                   {QStringLiteral("mediaType"), QLatin1String(deletion.image ? kImageType : kVideoType)},
                   {QStringLiteral("region"), deletion.region},
               });
}

bool VCStorage::RemovePendingDeletion(const QString& mediaID)
{
    if (!CheckOpen("RemovePendingDeletion"))
        return false;
    QSqlQuery query(mDatabase);
    // Removing a media id that is not listed still returns true.
    return Run(query, "RemovePendingDeletion", "delete",
               QStringLiteral("DELETE FROM PendingDeletionTable WHERE mediaID = :mediaID"),
               {{QStringLiteral("mediaID"), mediaID}});
}

bool VCStorage::HoldsPendingDeletion(const QString& mediaID)
{
    return HoldsRow("HoldsPendingDeletion",
                    QStringLiteral("SELECT mediaID FROM PendingDeletionTable WHERE mediaID = :mediaID"), mediaID);
}

QList<PendingDeletion> VCStorage::ListPendingDeletions()
{
    QList<PendingDeletion> deletions;
    if (!CheckOpen("ListPendingDeletions"))
        return deletions;
    QSqlQuery query(mDatabase);
    if (!Run(query, "ListPendingDeletions", "select",
             QStringLiteral("SELECT mediaID, mediaType, region FROM PendingDeletionTable ORDER BY rowid"), {}))
        return deletions;
    while (query.next()) {
        const QString mediaID = query.value(0).toString();
        // Rows with an empty media id are skipped.
        if (!mediaID.isEmpty())
            deletions.append({mediaID, query.value(1).toString() == QLatin1String(kImageType), query.value(2).toString()});
    }
    return deletions;
}

QList<UploadItemInfo> VCStorage::ListUploadItems()
{
    QList<UploadItemInfo> items;
    if (!CheckOpen("ListUploadItems"))
        return items;
    QSqlQuery query(mDatabase);
    if (!Run(query, "ListUploadItems", "select", QLatin1String(kListRecords), {}))
        return items;
    while (query.next())
        items.append(ReadRecord(query));
    return items;
}

QString VCStorage::GetAccountDir(const QString& accessKeyId)
{
    // Every caller treats the empty result as a refusal.
    if (!IsSafePathComponent(accessKeyId))
        return QString();
    // For "AKID1" this gives "<app data>/AKID1".
    return AppDataDir() + QLatin1Char('/') + accessKeyId;
}

QString VCStorage::GetUploadDir(const QString& accessKeyId, const QString& mediaID)
{
    const QString account = GetAccountDir(accessKeyId);
    if (account.isEmpty() || !IsSafePathComponent(mediaID))
        return QString();
    // For media id "m1" this gives "<app data>/AKID1/upload/m1".
    return account + QStringLiteral("/upload/") + mediaID;
}

bool VCStorage::MakePath(const QString& path)
{
    // An empty path is refused without touching the file system; mkpath also creates missing
    // parent folders.
    return !path.isEmpty() && (QDir(path).exists() || QDir().mkpath(path));
}

bool VCStorage::RemovePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The path is made absolute and cleaned so that ".." cannot pass the root test: "<app
    // data>/A/upload/../../x" becomes "<app data>/x".
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A folder that does not exist already counts as gone.
    if (!QDir(folder).exists())
        return true;
    // Only folders inside an account folder, and never above it.
    const QString root = QDir::cleanPath(AppDataDir()) + QLatin1Char('/');
    // The application-data folder itself lacks the trailing slash and is refused. For "<app
    // data>/AKID1/upload", the first component "AKID1" must be a safe name.
    if (!folder.startsWith(root) || !IsSafePathComponent(folder.mid(root.size()).section(QLatin1Char('/'), 0, 0))) {
        VCUtils::Log(2, "[VCStorage] RemovePath, not inside an account folder:%s", folder.toUtf8().constData());
        return false;
    }
    // QDir::rmdir removes only an empty folder, so a folder that still holds files stays and the
    // result is false.
    if (!QDir().rmdir(folder))
        return false;
    // The loop climbs while the path is at least as long as root, which includes its slash. From
    // "<app data>/A/upload/m1" it tries "<app data>/A/upload", then "<app data>/A", then stops at
    // "<app data>", which is one character shorter. It also stops at the first parent that is not
    // empty.
    for (QString parent = QFileInfo(folder).path(); parent.size() >= root.size() && QDir().rmdir(parent);
         parent = QFileInfo(parent).path()) {
    }
    // True even when parents remain.
    return true;
}

bool VCStorage::RemoveUploadDir(const QString& accessKeyId, const QString& mediaID)
{
    const QString folder = GetUploadDir(accessKeyId, mediaID);
    if (folder.isEmpty())
        return false;
    // Unlike RemovePath, this deletes the checkpoint files inside.
    if (QDir(folder).exists() && !QDir(folder).removeRecursively()) {
        VCUtils::Log(2, "[VCStorage] RemoveUploadDir, cannot remove %s", folder.toUtf8().constData());
        return false;
    }
    // The "upload" folder and the account folder go only when empty.
    RemovePath(QFileInfo(folder).path());
    return true;
}

bool VCStorage::IsSafePathComponent(const QString& name)
{
    // Compiled once. The anchors make the whole name match: "a/b" and "" fail, while names such as
    // "..." or ".x" pass.
    static const QRegularExpression kAllowed(QStringLiteral("^[A-Za-z0-9._-]{1,%1}$").arg(kMaxComponentLength));
    return name != QLatin1String(".") && name != QLatin1String("..") && kAllowed.match(name).hasMatch();
}
