#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "client/VCPreUploadItem.h"
#include "tests/client/UploadRowFixture.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr int kParts = 10;
constexpr int kHeldPart = 5;

// The part numbers of the part uploads that reach the storage, in arrival order,
// answered or not.
struct PartArrivals
{
    std::vector<int> Since(size_t from)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::vector<int>(parts.begin() + long(std::min(from, parts.size())), parts.end());
    }

    std::mutex mutex;
    std::vector<int> parts;
};

// The program's classes in processes of their own (kuv-client-session) on one
// account, against the emulators of this process. The test process opens the
// account's store only before the first run and after the last.
class ProgramKillTest : public UploadRowFixture
{
protected:
    void SetUp() override
    {
        // The program's data folder: its account folders and log files.
        QCoreApplication::setApplicationName(QStringLiteral("KuvVodClient"));
        UploadRowFixture::SetUp();
        VCStorage::GetInstance().CloseDatabase();
        mArrivals = std::make_shared<PartArrivals>();
        YssEmulator::FaultRule record;
        record.operation = "UploadPart";
        record.count = -1;
        record.action = YssEmulator::FaultAction::Hook;
        record.hook = [arrivals = mArrivals](const YssEmulator::FaultContext& request) {
            std::lock_guard<std::mutex> lock(arrivals->mutex);
            arrivals->parts.push_back(request.partNumber);
        };
        mApi.Storage().AddFaultRule(record);
    }

    // Stores the file as the main window stores an added one, as a pre-upload row.
    void AddFile(const QString& path)
    {
        ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kAccessKeyId),
                                                          QString::fromLatin1(kAccessKeySecret)));
        VCPreUploadItem row;
        row.SetFile(path);
        ASSERT_TRUE(row.IsValid()) << row.GetErrorText().toStdString();
        row.InitWidgets();
        VCStorage::GetInstance().UpdateUploadItem(row.GetUploadItemInfo());
        VCStorage::GetInstance().CloseDatabase();
    }

    QList<UploadItemInfo> StoredRecords()
    {
        EXPECT_TRUE(VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kAccessKeyId),
                                                          QString::fromLatin1(kAccessKeySecret)));
        const QList<UploadItemInfo> records = VCStorage::GetInstance().ListUploadItems();
        VCStorage::GetInstance().CloseDatabase();
        return records;
    }

    // Signs in on the account, in this test's home and working folder.
    static void Run(QProcess& session, bool pressUpload)
    {
        QStringList arguments{QString::fromLatin1(kAccessKeyId), QString::fromLatin1(kAccessKeySecret)};
        if (pressUpload) {
            arguments << QStringLiteral("--press-upload");
        }
        session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        session.start(QStringLiteral(KUV_CLIENT_SESSION), arguments);
        ASSERT_TRUE(session.waitForStarted(30000)) << session.errorString().toStdString();
    }

    std::shared_ptr<PartArrivals> mArrivals;
};

TEST_F(ProgramKillTest, AnUploadKilledMidwayGoesOnFromItsCheckpointInTheNextRun)
{
    const QString path = MakeFile(QStringLiteral("long-take.mp4"), (kParts - 1) * kMiB + 12345);
    AddFile(path);
    std::shared_ptr<KuvTest::Gate> entered;
    const std::shared_ptr<KuvTest::Gate> release = HoldPart(kHeldPart, &entered);

    // Upload is pressed; the program is killed while a part is on its way.
    QProcess first;
    Run(first, true);
    ASSERT_TRUE(WaitUntil([&] { return entered->isOpen() || first.state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(entered->isOpen()) << "the first run ended before part " << kHeldPart << ": "
                                   << first.readAllStandardOutput().toStdString();
    // The held part is the last to arrive in this run.
    const std::vector<int> stored = PartNumbersSent();
    const size_t mark = mArrivals->Since(0).size();
    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    release->open();
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 4}));
    const auto media = mApi.Media();
    ASSERT_EQ(media.size(), 1u);
    const QString mediaId = QString::fromStdString(media[0].mediaId);
    EXPECT_TRUE(QFileInfo::exists(CheckpointDir(mediaId)));
    // Its lock file stays behind, for the next run to take over.
    EXPECT_TRUE(QFileInfo::exists(VCStorage::GetAccountLockPath(QString::fromLatin1(kAccessKeyId))));

    // Started again on the same account, it restores the row and goes on.
    QProcess second;
    Run(second, false);
    ASSERT_TRUE(second.waitForFinished(120000)) << "the second run did not end";
    const QString output = QString::fromUtf8(second.readAllStandardOutput());
    ASSERT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("restored %1 ").arg(mediaId))) << output.toStdString();

    // Only the parts the storage did not hold yet were sent again.
    const std::vector<int> resent = mArrivals->Since(mark);
    EXPECT_FALSE(resent.empty());
    EXPECT_LT(resent.size(), size_t(kParts));
    for (int part : resent) {
        EXPECT_EQ(std::count(stored.begin(), stored.end(), part), 0) << "part " << part << " sent again";
    }
    size_t initiated = 0;
    for (const auto& request : mApi.Storage().RequestLog()) {
        initiated += request.operation == "InitiateMultipartUpload" ? 1 : 0;
    }
    EXPECT_EQ(initiated, 1u);
    EXPECT_EQ(mApi.Requests("CreateUploadVideo").size(), 1u);
    const auto refreshes = mApi.Requests("RefreshUploadVideo");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].Param("VideoId"), mediaId.toStdString());

    ExpectStoredObject(mediaId, path);
    const QList<UploadItemInfo> records = StoredRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].mediaID, mediaId);
    EXPECT_EQ(records[0].status, UploadStatusUploaded);
    EXPECT_FALSE(QFileInfo::exists(CheckpointDir(mediaId)));
}

// A deletion the service failed stays in the account's store when the run
// ends: the next start of the program finishes it.
TEST_F(ProgramKillTest, ADeletionTheServiceFailedIsFinishedByTheNextRun)
{
    // The first run: a paused video is deleted while the service fails every
    // deletion, and the run ends before it would try again.
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kAccessKeyId),
                                                      QString::fromLatin1(kAccessKeySecret)));
    VCUploadMgr::GetInstance()->SetDeletionRetryPauses(600000, 600000);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("unwanted.mp4"), kMiB);
    const QString temporaryId = row->GetUploadItemInfo().mediaID;
    VodOpenApiEmulator::FaultRule hold;
    hold.action = "CreateUploadVideo";
    hold.effect = VodOpenApiEmulator::FaultEffect::Hold;
    mApi.AddFaultRule(hold);
    row->StartUpload();
    ASSERT_TRUE(WaitForHeld(1));
    Click(row, "btnPause");
    mApi.ReleaseHeld();
    ASSERT_TRUE(WaitUntil([&] { return row->GetUploadItemInfo().mediaID != temporaryId; }));
    const QString mediaId = row->GetUploadItemInfo().mediaID;
    VodOpenApiEmulator::FaultRule failing;
    failing.action = "DeleteVideo";
    failing.count = -1;
    mApi.AddFaultRule(failing);
    Click(row, "btnDelete");
    ASSERT_TRUE(WaitUntil([] { return !VCUploadMgr::GetInstance()->HasMediaRequestsInFlight(); }));
    ASSERT_EQ(mApi.Requests("DeleteVideo").size(), 1u);
    EXPECT_EQ(mApi.Requests("DeleteVideo")[0].status, 500);
    EXPECT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
    const QList<PendingDeletion> kept = VCStorage::GetInstance().ListPendingDeletions();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].mediaID, mediaId);
    mRows.clear();
    VCStorage::GetInstance().CloseDatabase();

    // The next run, with the service well again, has a file to upload as well.
    mApi.ClearFaultRules();
    const QString path = MakeFile(QStringLiteral("wanted.mp4"), kMiB);
    AddFile(path);
    QProcess next;
    Run(next, true);
    ASSERT_TRUE(next.waitForFinished(120000)) << "the next run did not end";
    ASSERT_EQ(next.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardOutput().toStdString();

    EXPECT_TRUE(mApi.FindMedia(mediaId.toStdString())->deleted);
    const auto deletions = mApi.Requests("DeleteVideo");
    ASSERT_EQ(deletions.size(), 2u);
    EXPECT_EQ(deletions[1].status, 200);
    EXPECT_EQ(deletions[1].Param("VideoIds"), mediaId.toStdString());
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kAccessKeyId),
                                                      QString::fromLatin1(kAccessKeySecret)));
    EXPECT_TRUE(VCStorage::GetInstance().ListPendingDeletions().isEmpty());
    VCStorage::GetInstance().CloseDatabase();
}

} // namespace
