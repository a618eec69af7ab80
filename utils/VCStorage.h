#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "utils/PendingDeletion.h"
#include "utils/UploadItemInfo.h"
#include "utils/VCAccountLock.h"

// The per-account store: "vod2.db" in the account folder under the application-data
// folder, with the settings and the upload records; the checkpoint folders lie
// beside it. GUI thread only.
class VCStorage
{
public:
    static VCStorage& GetInstance();
    ~VCStorage();

    // Opens (creating when missing) the account's database; a second call keeps
    // the first database. False for an AccessKey ID that is no safe folder name.
    bool OpenDatabase(const QString& accessKeyId, const QString& accessKeySecret);

    enum LockResult { LockTaken, LockInUse, LockNotWritable, LockNotAFile };
    // Claims the account for this process with a lock file in its folder: two
    // programs on one account would run the same uploads into the same
    // checkpoint files. LockInUse only while another running program holds it;
    // a file that no running program holds is taken over, whatever it reads.
    // LockNotAFile when something else is at the lock file's name.
    LockResult LockAccount(const QString& accessKeyId);
    // Where the account's lock file lies, or empty for an unsafe AccessKey ID.
    static QString GetAccountLockPath(const QString& accessKeyId);
    // Writes what is owed, closes the database and releases the account; before
    // the application object goes, since the database driver belongs to it.
    void CloseDatabase();

    QString GetStringValue(const QString& key);
    void SetStringValue(const QString& key, const QString& value);

    // Writes the whole record; it becomes the newest. An empty mediaID is refused.
    // A write the database fails is owed: it is written before the next one, and
    // the first failure after a success is told through the upload manager.
    bool UpdateUploadItem(const UploadItemInfo& item);
    // Writes the records in one transaction, the last one newest: all or, owed,
    // none of them. False without writing when a mediaID is empty.
    bool UpdateUploadItems(const QList<UploadItemInfo>& items);
    bool DeleteUploadItem(const QString& mediaID);
    // Deletes the record and keeps the deletion of its media in one transaction:
    // neither goes without the other.
    bool DeleteUploadItemAndMedia(const PendingDeletion& deletion);
    // Moves a record to a new media id: the old record goes and the new one is
    // written in one transaction, so that a crash between them loses nothing.
    bool MoveUploadItem(const QString& oldMediaID, const UploadItemInfo& item);
    // True when a record of that media id is stored or owed.
    bool HoldsUploadItem(const QString& mediaID);
    // Writes what failed before; true when nothing is owed any more.
    bool WriteOwed();
    bool OwesWrites() const;
    // The database file and the reason of the last failed write, for the user.
    QString GetDatabasePath() const;
    QString GetLastWriteError() const;
    // Every record not yet uploaded and the 500 newest uploaded ones, newest first.
    QList<UploadItemInfo> ListUploadItems();

    // Deletions of media the service has not confirmed, one per media id, kept
    // until removed; listed oldest first.
    bool AddPendingDeletion(const PendingDeletion& deletion);
    bool RemovePendingDeletion(const QString& mediaID);
    bool HoldsPendingDeletion(const QString& mediaID);
    QList<PendingDeletion> ListPendingDeletions();

    // The account's folder under the application-data folder, or empty for an
    // unsafe AccessKey ID.
    static QString GetAccountDir(const QString& accessKeyId);
    // The checkpoint folder of one upload; nothing is created. Empty when the
    // AccessKey ID or the media id is no safe folder name.
    static QString GetUploadDir(const QString& accessKeyId, const QString& mediaID);
    // True if the folder exists or was created.
    static bool MakePath(const QString& path);
    // Removes the folder if empty, then its empty parents up to the account
    // folder, never above it; files are never deleted. True if it is gone.
    static bool RemovePath(const QString& path);
    // Removes one upload's checkpoint folder with its checkpoint files, then the
    // empty parents as RemovePath does; true if it is gone.
    static bool RemoveUploadDir(const QString& accessKeyId, const QString& mediaID);
    // One folder name of letters, digits, ".", "_", "-" (not "." or ".."), at
    // most 128 characters.
    static bool IsSafePathComponent(const QString& name);

private:
    VCStorage() = default;
    VCStorage(const VCStorage&) = delete;
    VCStorage& operator=(const VCStorage&) = delete;

    // A write to do again: the record, or none for a deletion.
    struct OwedWrite {
        QString mediaID;
        std::optional<UploadItemInfo> record;
    };

    bool CreateTable(const char* operation, const char* statement);
    bool WriteUploadItem(const UploadItemInfo& item);
    // Writes what is owed, then these in one transaction; what failed is owed.
    bool WriteTogether(const char* operation, const QList<OwedWrite>& writes);
    bool WriteInTransaction(const char* operation, const QList<OwedWrite>& writes);
    // Runs the writes in one transaction; false, with nothing written, when one fails.
    bool InTransaction(const char* operation, const std::function<bool()>& writes);
    bool ApplyWrite(const OwedWrite& owed);
    // Deletes the record, and keeps the deletion of its media when there is one.
    bool DeleteRecord(const char* operation, const QString& mediaID, const PendingDeletion* deletion);
    bool WritePendingDeletion(const PendingDeletion& deletion);
    // Replaces what was owed for the same media id.
    void Owe(const QString& mediaID, const std::optional<UploadItemInfo>& record);
    void ForgetOwed(const QString& mediaID);
    void WriteFailed();
    void WriteSucceeded();
    // Logs "[VCStorage] <operation>, the database is not open" when closed.
    bool CheckOpen(const char* operation);
    // The select of a row by its media id finds one.
    bool HoldsRow(const char* operation, const QString& statement, const QString& mediaID);
    // CheckOpen, and "[VCStorage] <operation>, the mediaID is empty" for an empty id.
    bool CheckOpenFor(const char* operation, const QString& mediaID);

    QSqlDatabase mDatabase;
    std::unique_ptr<VCAccountLock> mAccountLock;
    QList<OwedWrite> mOwed;
    QString mLastWriteError;
    // Between a failed write and the next one that succeeds with nothing owed.
    bool mFailing = false;
};
