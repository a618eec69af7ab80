#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QStandardPaths>

#include "tests/client/UploadRowFixture.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/utils/LogFiles.h"
#include "utils/VCLanguage.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"
#include "VODUploader/VodUploadSdk.h"

namespace {

using VodOpenApiEmulator::FaultEffect;
using VodOpenApiEmulator::FaultRule;

constexpr qint64 kMiB = 1024 * 1024;

// The library's log lines, with its debug lines on, kept on their way to the
// program's log writer, so that a test can wait for one.
class LibraryLines
{
public:
    static void Watch()
    {
        KuvVodUpload::SetLogLevel(KuvVodUpload::LogLevelDebug);
        KuvVodUpload::SetLogCallback(&LibraryLines::Callback);
    }
    // Lines that hold the text.
    static size_t Count(const char* text)
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        return CountLocked(text);
    }
    // True when count lines hold the text within the time-out.
    static bool WaitFor(const char* text, size_t count)
    {
        std::unique_lock<std::mutex> lock(State().mutex);
        return State().added.wait_for(lock, std::chrono::seconds(30), [&] { return CountLocked(text) >= count; });
    }

private:
    struct Lines
    {
        std::mutex mutex;
        std::condition_variable added;
        std::vector<std::string> lines;
    };
    static Lines& State()
    {
        static Lines lines;
        return lines;
    }
    static size_t CountLocked(const char* text)
    {
        const auto& lines = State().lines;
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    static void Callback(KuvVodUpload::LogLevel level, const char* text)
    {
        VCUtils::OnSdkLog(level, text);
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            State().lines.emplace_back(text);
        }
        State().added.notify_all();
    }
};

class UploadRowTest : public UploadRowFixture
{
protected:
    QString StatusText(VCUploadItem* row)
    {
        return row->findChild<QLabel*>(QStringLiteral("labelStatus"))->text();
    }

    size_t Count(const std::string& action) { return mApi.Requests(action).size(); }

    void AddApiFault(const std::string& action, FaultEffect effect, const std::string& body = std::string(),
                     int status = 200)
    {
        FaultRule rule;
        rule.action = action;
        rule.effect = effect;
        rule.status = status;
        rule.body = body;
        rule.member = "UploadAuth";
        rule.count = -1;
        mApi.AddFaultRule(rule);
    }

    // Every successful answer of the action carries the member with the JSON value.
    void SetApiMember(const std::string& action, const std::string& member, const std::string& jsonValue)
    {
        FaultRule rule;
        rule.action = action;
        rule.effect = FaultEffect::SetMember;
        rule.member = member;
        rule.value = jsonValue;
        rule.count = -1;
        mApi.AddFaultRule(rule);
    }

    // The first upload of the part meets the fault.
    void FaultPart(int partNumber, YssEmulator::FaultAction action)
    {
        YssEmulator::FaultRule rule;
        rule.operation = "UploadPart";
        rule.partNumber = partNumber;
        rule.action = action;
        mApi.Storage().AddFaultRule(rule);
    }

    // Starts the row and waits until it fails; the times the scheduler was asked meanwhile.
    int StartUntilFailed(VCUploadItem* row)
    {
        int waitingChecks = 0;
        auto counter = QObject::connect(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnCheckWaitingItem,
                                        [&] { ++waitingChecks; });
        row->StartUpload();
        WaitForStatus(row, UploadStatusFailed);
        QObject::disconnect(counter);
        return waitingChecks;
    }

    // Starts the row and returns once the OpenAPI holds its request of the action.
    void StartHeld(VCUploadItem* row, const char* action)
    {
        FaultRule hold;
        hold.action = action;
        hold.effect = FaultEffect::Hold;
        mApi.AddFaultRule(hold);
        row->StartUpload();
        ASSERT_TRUE(WaitForHeld(1));
    }

    // Starts the row and returns once its upload waits in the part, which goes
    // on when the returned gate opens.
    std::shared_ptr<KuvTest::Gate> StartHeldInPart(VCUploadItem* row, int partNumber)
    {
        std::shared_ptr<KuvTest::Gate> entered;
        std::shared_ptr<KuvTest::Gate> release = HoldPart(partNumber, &entered);
        row->StartUpload();
        EXPECT_TRUE(WaitUntil([&] { return entered->isOpen(); }));
        return release;
    }

    // Deletes the row while its upload waits in the part the gate holds. The
    // stop waits for that part, which goes on only once the library has
    // disabled requests: the gate opens then. The delete returns only after the
    // upload task ended. The test watches the library's lines from its start.
    void DeleteHeldRow(VCUploadItem* row, const std::shared_ptr<KuvTest::Gate>& release)
    {
        const char* const disabledLine = ") DisableRequest";
        const char* const endLine = "[uploader] upload task end";
        const size_t disabled = LibraryLines::Count(disabledLine);
        const size_t ended = LibraryLines::Count(endLine);
        std::thread opener([&] {
            LibraryLines::WaitFor(disabledLine, disabled + 1);
            release->open();
        });
        row->DeleteUpload();
        EXPECT_EQ(LibraryLines::Count(endLine), ended + 1) << "the delete returned before the upload task ended";
        opener.join();
        EXPECT_EQ(LibraryLines::Count(disabledLine), disabled + 1);
    }
};

// A video (several parts), an audio file and an image (one request each).
TEST_F(UploadRowTest, NewFilesReachUploadedByteForByte)
{
    const struct {
        const char* name;
        qint64 size;
        const char* createAction;
    } files[] = {
        {"clip.mp4", 3 * kMiB + 12345, "CreateUploadVideo"},
        {"song.MP3", 300 * 1024, "CreateUploadVideo"},
        {"photo.png", 200 * 1024, "CreateUploadImage"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        VCUploadItem* row = AddWaitingRow(QString::fromLatin1(f.name), f.size);
        EXPECT_EQ(StatusText(row), QObject::tr("ID_Waiting_upload"));
        row->StartUpload();
        ExpectUploaded(row);
        const auto creates = mApi.Requests(f.createAction);
        ASSERT_FALSE(creates.empty());
        // No category chosen: "none", for images as for videos.
        EXPECT_EQ(creates.back().Param("CateId"), "-1");
        EXPECT_EQ(creates.back().Param("Tags"), "tag one");
        EXPECT_TRUE(StatusText(row).startsWith(QObject::tr("ID_Has_Uploaded ") + " "));
    }
    EXPECT_EQ(Count("RefreshUploadVideo"), 0u);
    // The image keeps its credential reply for a later retry.
    EXPECT_TRUE(mRows[2]->GetUploadItemInfo().extJson.contains(QStringLiteral("UploadAuth")));
    SaveScreenshot(*mRows[0], "upload-row-uploaded.png");
}

TEST_F(UploadRowTest, PauseDuringAHeldPartThenStartSendsOnlyTheMissingParts)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("long.mp4"), 4 * kMiB + 7);
    std::shared_ptr<KuvTest::Gate> entered;
    std::shared_ptr<KuvTest::Gate> release = HoldPart(3, &entered);
    row->StartUpload();
    ASSERT_TRUE(WaitUntil([&] { return entered->isOpen(); }));
    Click(row, "btnPause");
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusPaused);
    EXPECT_TRUE(StatusText(row).startsWith(QObject::tr("ID_Paused")));
    SaveScreenshot(*row, "upload-row-paused.png");
    release->open();
    // The paused upload ends without a callback.
    WaitUntil([] { return false; }, 500);
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusPaused);

    const std::vector<int> before = PartNumbersSent();
    mApi.Storage().ClearRequestLog();
    Click(row, "btnStart");
    ExpectUploaded(row);
    // Resumed in the same run: no new credential, only the parts not stored yet.
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    EXPECT_EQ(Count("RefreshUploadVideo"), 0u);
    for (int part : PartNumbersSent()) {
        EXPECT_EQ(std::count(before.begin(), before.end(), part), 0) << "part " << part << " sent again";
    }
    EXPECT_FALSE(PartNumbersSent().empty());
}

TEST_F(UploadRowTest, RetryOfAFailedVideoRefreshesAndContinuesFromItsCheckpoint)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("retry.mp4"), 4 * kMiB + 99);
    YssEmulator::FaultRule refuse;
    refuse.operation = "UploadPart";
    refuse.partNumber = 3;
    refuse.status = 403;
    refuse.code = "AccessDenied";
    refuse.message = "Refused <once> & for all";
    mApi.Storage().AddFaultRule(refuse);
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    const UploadItemInfo failed = row->GetUploadItemInfo();
    EXPECT_TRUE(QFileInfo::exists(CheckpointDir(failed.mediaID)));
    SaveScreenshot(*row, "upload-row-failed.png");

    // The error box shows the library's texts as text, and copies them plain.
    Click(row, "btnErrInfo");
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_EQ(mBoxes.Titles().at(0), QObject::tr("ID_Error_Msg"));
    EXPECT_TRUE(mBoxes.Texts().at(0).contains(QStringLiteral("&lt;once&gt; &amp;")))
        << mBoxes.Texts().at(0).toStdString();
    EXPECT_TRUE(mBoxes.LastPlainText().contains(failed.error_message));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("code: %1 <br>Message: %2").arg(failed.error_code, failed.error_message));

    const std::vector<int> before = PartNumbersSent();
    mApi.Storage().ClearRequestLog();
    Click(row, "btnStart");
    ExpectUploaded(row);
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    ASSERT_EQ(Count("RefreshUploadVideo"), 1u);
    EXPECT_EQ(mApi.Requests("RefreshUploadVideo")[0].Param("VideoId"), failed.mediaID.toStdString());
    for (int part : PartNumbersSent()) {
        EXPECT_EQ(std::count(before.begin(), before.end(), part), 0) << "part " << part << " sent again";
    }
}

TEST_F(UploadRowTest, AVideoCredentialExpiringMidUploadIsRefreshed)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("expiring.mp4"), 3 * kMiB + 5);
    FaultPart(2, YssEmulator::FaultAction::ExpireToken);
    row->StartUpload();
    ExpectUploaded(row);
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    EXPECT_EQ(Count("RefreshUploadVideo"), 1u);
}

// The storage reports another CRC-64 for a part than the one sent: the upload
// fails with the storage client's code and completes nothing; Retry finishes it
// from its checkpoint.
TEST_F(UploadRowTest, ACrcMismatchFailsTheRowAndRetryFinishesIt)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("checked.mp4"), 3 * kMiB + 7);
    FaultPart(2, YssEmulator::FaultAction::WrongCrc64);
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    EXPECT_EQ(row->GetUploadItemInfo().error_code, QStringLiteral("ClientError:100001"));
    for (const auto& logged : mApi.Storage().RequestLog()) {
        EXPECT_NE(logged.operation, "CompleteMultipartUpload");
    }
    EXPECT_TRUE(QFileInfo::exists(CheckpointDir(row->GetUploadItemInfo().mediaID)));

    Click(row, "btnStart");
    ExpectUploaded(row);
}

// Every credential the service issues is unknown to the storage: a handful of
// refreshes, then the row fails with the storage's code and message.
TEST_F(UploadRowTest, ACredentialTheStorageAlwaysRefusesFailsTheRowAfterAFewRefreshes)
{
    FaultRule refuse;
    refuse.effect = FaultEffect::RefuseCredential;
    refuse.count = -1;
    mApi.AddFaultRule(refuse);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("refused-for-good.mp4"), 3 * kMiB + 5);
    const int waitingChecks = StartUntilFailed(row);
    const UploadItemInfo info = row->GetUploadItemInfo();
    EXPECT_EQ(info.error_code, QStringLiteral("InvalidAccessKeyId"));
    EXPECT_EQ(info.error_message, QStringLiteral("The YSS Access Key Id you provided does not exist in our records."));
    EXPECT_EQ(StatusText(row), QObject::tr("ID_Upload_Failed"));
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    EXPECT_EQ(Count("RefreshUploadVideo"), 5u);
    EXPECT_EQ(waitingChecks, 1);
    EXPECT_TRUE(PartNumbersSent().empty());

    // Retry is the user's: it refreshes again, a handful of times.
    mApi.ClearFaultRules();
    Click(row, "btnStart");
    ExpectUploaded(row);
    EXPECT_EQ(Count("RefreshUploadVideo"), 6u);
}

// Expiries that each follow progress, or a few refused credentials before a
// good one, are refreshed as often as the upload needs.
TEST_F(UploadRowTest, RefreshesGoOnWhileTheyLeadSomewhere)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        size_t refreshes;
    } cases[] = {
        {"an expiry after each of six parts", [this] {
             for (int part = 2; part <= 7; ++part) {
                 FaultPart(part, YssEmulator::FaultAction::ExpireToken);
             }
         }, 6},
        {"three refused credentials, then a good one", [this] {
             FaultRule refuse;
             refuse.effect = FaultEffect::RefuseCredential;
             refuse.count = 3;
             mApi.AddFaultRule(refuse);
         }, 3},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mApi.ClearRequests();
        c.arrange();
        VCUploadItem* row = AddWaitingRow(QStringLiteral("refreshed%1.mp4").arg(file++), 8 * kMiB + 5);
        row->StartUpload();
        ExpectUploaded(row);
        EXPECT_EQ(Count("RefreshUploadVideo"), c.refreshes);
    }
}

TEST_F(UploadRowTest, ARefreshedCredentialTheUploaderRefusesFailsTheRow)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("refused.mp4"), 3 * kMiB + 5);
    FaultPart(2, YssEmulator::FaultAction::ExpireToken);
    // The refresh is for the row's own media, with a credential that is no JSON.
    SetApiMember("RefreshUploadVideo", "UploadAuth", "\"bm90IGpzb24=\"");
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    EXPECT_EQ(row->GetUploadItemInfo().error_code, QStringLiteral("UploaderError"));
    EXPECT_EQ(Count("RefreshUploadVideo"), 1u);
}

// The library's uploader behind one that refuses a call as the library refuses
// one it cannot post: it tells the listener why on the caller's thread, then
// returns false; or, told not to tell, it only returns false.
class RefusingUploader : public KuvVodUpload::VodUploader
{
public:
    RefusingUploader(std::string refused, bool tells) : mRefused(std::move(refused)), mTells(tells) {}
    ~RefusingUploader() override { KuvVodUpload::VodUploader::DestroyVodUploader(mInner); }

    bool InitWithUploadAuth(const char* auth, const char* address, bool accelerate) override
    {
        return mInner->InitWithUploadAuth(auth, address, accelerate);
    }
    void SetListener(KuvVodUpload::IVODUploadListener* listener) override
    {
        mListener = listener;
        mInner->SetListener(listener);
    }
    bool SetFile(const wchar_t* path) override { return mInner->SetFile(path); }
    bool SetCheckpointDir(const wchar_t* folder) override { return mInner->SetCheckpointDir(folder); }
    bool Start() override { return Refuses("Start") ? Refuse() : mInner->Start(); }
    bool ReservedCall(std::int32_t value) override { return mInner->ReservedCall(value); }
    bool Stop() override { return mInner->Stop(); }
    bool Pause() override { return mInner->Pause(); }
    bool Resume() override { return Refuses("Resume") ? Refuse() : mInner->Resume(); }
    bool ResumeWithUploadAuth(const char* auth) override
    {
        return Refuses("ResumeWithUploadAuth") ? Refuse() : mInner->ResumeWithUploadAuth(auth);
    }

private:
    bool Refuses(const char* call) const { return mRefused == call; }
    bool Refuse()
    {
        if (mTells && mListener) {
            mListener->OnUploadFailed(this, "UploaderError", "upload thread is empty");
        }
        return false;
    }

    KuvVodUpload::VodUploader* mInner = KuvVodUpload::VodUploader::CreateVodUploader();
    KuvVodUpload::IVODUploadListener* mListener = nullptr;
    std::string mRefused;
    bool mTells;
};

class RowWithRefusingUploader : public VCUploadItem
{
public:
    RowWithRefusingUploader(const char* refused, bool tells) : mRefused(refused), mTells(tells) {}

protected:
    KuvVodUpload::VodUploader* NewUploader() override { return new RefusingUploader(mRefused, mTells); }

private:
    const char* mRefused;
    bool mTells;
};

// A refused Start, Resume or ResumeWithUploadAuth ends in one failure of the
// row: the uploader's own when it told one, else the row's.
TEST_F(UploadRowTest, ARefusedUploaderCallFailsTheRowOnceWithTheUploadersReason)
{
    const struct {
        const char* refused;
        bool tells;
        const char* message;
    } cases[] = {
        {"Start", true, "upload thread is empty"},
        {"Start", false, "ID_Uploader_Refused_Start"},
        {"ResumeWithUploadAuth", true, "upload thread is empty"},
        {"ResumeWithUploadAuth", false, "ID_Uploader_Refused_Credential"},
        {"Resume", true, "upload thread is empty"},
        {"Resume", false, "ID_Uploader_Refused_Start"},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.refused) + (c.tells ? ", told" : ", untold"));
        mApi.Storage().ClearFaultRules();
        const QString path = MakeFile(QStringLiteral("refused%1.mp4").arg(file++), 3 * kMiB + 5);
        VCUploadItem* row = AddRow(NewRecord(path), std::make_unique<RowWithRefusingUploader>(c.refused, c.tells));
        if (std::string(c.refused) == "Resume") {
            // Paused in this run, a start resumes.
            const std::shared_ptr<KuvTest::Gate> release = StartHeldInPart(row, 2);
            Click(row, "btnPause");
            release->open();
        } else if (std::string(c.refused) == "ResumeWithUploadAuth") {
            FaultPart(2, YssEmulator::FaultAction::ExpireToken);
        }
        int failures = 0;
        auto counter = QObject::connect(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnCheckWaitingItem,
                                        [&] { ++failures; });
        row->StartUpload();
        WaitForStatus(row, UploadStatusFailed);
        QCoreApplication::processEvents();
        QObject::disconnect(counter);
        const UploadItemInfo info = row->GetUploadItemInfo();
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(info.error_code.toStdString(), "UploaderError");
        const QString message = c.tells ? QString::fromLatin1(c.message) : QObject::tr(c.message);
        EXPECT_EQ(info.error_message.toStdString(), message.toStdString());
        EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().at(0).error_message.toStdString(), message.toStdString());
    }
}

TEST_F(UploadRowTest, AnImageCredentialExpiringFailsTheRow)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("picture.jpg"), 100 * 1024);
    YssEmulator::FaultRule expire;
    expire.operation = "PutObject";
    expire.action = YssEmulator::FaultAction::ExpireToken;
    mApi.Storage().AddFaultRule(expire);
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    EXPECT_EQ(row->GetUploadItemInfo().error_code, QStringLiteral("TokenExpired"));
    EXPECT_EQ(row->GetUploadItemInfo().error_message, QObject::tr("ID_Token_invalid"));
    EXPECT_EQ(StatusText(row), QObject::tr("ID_Upload_Failed"));
}

// Replies that give the row nothing to upload with fail it, so that the
// scheduler goes on; nothing reaches the storage.
TEST_F(UploadRowTest, FaultyCredentialRepliesFailTheRow)
{
    const struct {
        const char* name;
        FaultEffect effect;
        std::string body;
        const char* code;
        int status = 200;
    } cases[] = {
        {"error page", FaultEffect::NotJson, "<html><body>502 Bad Gateway</body></html>", "InvalidResponse"},
        // The network stack's text for it quotes the signed URL.
        {"gateway's error page", FaultEffect::NotJson, "<html><body>502 Bad Gateway</body></html>", "NetworkError",
         502},
        {"reply cut short", FaultEffect::NotJson,
         R"({"VideoId":"0123abcf","UploadAddress":"eA==","UploadAuth":"eyJBY2Nlc3NLZXlJZCI6IlNUUy5jdXRTaG9y)"
         R"(dFJlcGx5MDAwMSIsIkFjY2Vzc0tleVNlY3JldCI6ImN1dFNob3J0U2VjcmV0In0=)",
         "InvalidResponse"},
        {"dropped connection", FaultEffect::DropConnection, "", "ConnectionLost"},
        {"no UploadAuth", FaultEffect::MissingMember, "", "InvalidResponse"},
        {"service error", FaultEffect::Error, "", "InternalError"},
        {"credential the uploader refuses", FaultEffect::NotJson,
         R"({"VideoId":"0123abcd","UploadAuth":"bm90IGpzb24=","UploadAddress":"bm90IGpzb24="})", "UploaderError"},
        {"unsafe media id", FaultEffect::NotJson,
         R"({"VideoId":"../../escape","UploadAuth":"x","UploadAddress":"y"})", "InvalidMediaId"},
    };
    int checks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mApi.ClearFaultRules();
        AddApiFault("CreateUploadVideo", c.effect, c.body, c.status);
        VCUploadItem* row = AddWaitingRow(QStringLiteral("faulty%1.mp4").arg(checks++), 2 * kMiB);
        const int waitingChecks = StartUntilFailed(row);
        EXPECT_EQ(row->GetUploadItemInfo().error_code.toStdString(), c.code);
        const QString message = row->GetUploadItemInfo().error_message;
        EXPECT_FALSE(message.isEmpty());
        // Shown and copied, the message holds no signature either.
        EXPECT_FALSE(message.contains(QRegularExpression(QStringLiteral("Signature=[^<]")))) << message.toStdString();
        EXPECT_GE(waitingChecks, 1);
    }
    // No service to reach at all.
    mApi.ClearFaultRules();
    qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", "http://127.0.0.1:1/{region}");
    VCUploadItem* unreachable = AddWaitingRow(QStringLiteral("unreachable.mp4"), 1000);
    unreachable->StartUpload();
    WaitForStatus(unreachable, UploadStatusFailed);
    EXPECT_EQ(unreachable->GetUploadItemInfo().error_code, QStringLiteral("NetworkError"));

    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
    // No folder was made from the unsafe id, anywhere.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/escape")));
    EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(QStringLiteral(".."))
                                   + QStringLiteral("/escape")));
    EXPECT_FALSE(QFileInfo::exists(CheckpointDir(QStringLiteral("0123abcd"))));
}

// A credential reply of 64 MiB, valid JSON all through, is cut off at the
// bound and fails the row; the log keeps a short excerpt and no credential.
TEST_F(UploadRowTest, AnOversizedCredentialReplyFailsTheRowAndTheLogStaysSmall)
{
    FaultRule huge;
    huge.action = "CreateUploadVideo";
    huge.effect = FaultEffect::Oversized;
    huge.size = 64 * kMiB;
    mApi.AddFaultRule(huge);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("huge-reply.mp4"), 2 * kMiB);
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    const UploadItemInfo info = row->GetUploadItemInfo();
    EXPECT_EQ(info.error_code, QStringLiteral("ResponseTooLarge"));
    EXPECT_TRUE(info.error_message.contains(QStringLiteral("larger than 4 MiB"))) << info.error_message.toStdString();
    EXPECT_TRUE(info.mediaID.startsWith(QStringLiteral("preupload:")));
    EXPECT_EQ(mApi.FaultFireCount(), 1);
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
    VCUtils::UninitLog();
    EXPECT_LT(LogFiles::TotalBytes(), 64 * 1024);
}

// A reply that trickles in, or never comes, ends at the request's deadline:
// the row fails saying that it timed out, and the scheduler goes on.
TEST_F(UploadRowTest, ACredentialRequestPastItsDeadlineFailsAsTimedOut)
{
    VCUploadMgr::GetInstance()->SetRequestDeadline(500);
    const struct {
        const char* name;
        FaultEffect effect;
    } cases[] = {
        {"trickling reply", FaultEffect::Trickle},
        {"reply held back", FaultEffect::Hold},
    };
    VCUploadItem* row = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mApi.ClearFaultRules();
        FaultRule slow;
        slow.action = "CreateUploadVideo";
        slow.effect = c.effect;
        slow.delayMs = 100;
        mApi.AddFaultRule(slow);
        row = AddWaitingRow(QString::fromLatin1(c.name) + QStringLiteral(".mp4"), kMiB);
        EXPECT_GE(StartUntilFailed(row), 1);
        const UploadItemInfo info = row->GetUploadItemInfo();
        EXPECT_EQ(info.error_code, QStringLiteral("RequestTimeout"));
        EXPECT_EQ(info.error_message, QObject::tr("ID_Request_Timed_Out"));
        EXPECT_NE(info.error_message, QStringLiteral("ID_Request_Timed_Out"));
        EXPECT_FALSE(info.error_message.contains(QStringLiteral("cancel"), Qt::CaseInsensitive));
        mApi.ReleaseHeld();
    }
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
    row->resize(900, 52);
    SaveScreenshot(*row, "upload-row-timed-out.png");
}

// A request whose connection drops unanswered goes out once: the row fails
// saying the connection was lost, in the interface's language, and Retry sends
// a request signed anew. The upload that follows clears the failure.
TEST_F(UploadRowTest, ALostConnectionFailsTheRowAsSuchAndRetrySignsAnew)
{
    const struct {
        bool english;
        const char* file;
        const char* action;
        const char* rowShot;
        const char* boxShot;
    } cases[] = {
        {true, "lost.mp4", "CreateUploadVideo", "upload-row-connection-lost-en.png", "error-box-connection-lost-en.png"},
        {false, "lost.png", "CreateUploadImage", "upload-row-connection-lost-zh.png", "error-box-connection-lost-zh.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetLanguage(qApp, c.english);
        FaultRule drop;
        drop.action = c.action;
        drop.effect = FaultEffect::DropConnection;
        mApi.AddFaultRule(drop);
        VCUploadItem* row = AddWaitingRow(QString::fromLatin1(c.file), kMiB + 7);
        EXPECT_GE(StartUntilFailed(row), 1);
        UploadItemInfo info = row->GetUploadItemInfo();
        EXPECT_EQ(info.error_code, QStringLiteral("ConnectionLost"));
        EXPECT_EQ(info.error_message, QObject::tr("ID_Connection_Lost"));
        EXPECT_NE(info.error_message, QStringLiteral("ID_Connection_Lost"));
        ASSERT_EQ(Count(c.action), 1u);
        EXPECT_EQ(mApi.Requests(c.action)[0].status, 0);
        EXPECT_EQ(StatusText(row), QObject::tr("ID_Upload_Failed"));
        row->resize(900, 52);
        SaveScreenshot(*row, c.rowShot);
        mBoxes.KeepPictures();
        Click(row, "btnErrInfo");
        ASSERT_FALSE(mBoxes.Pictures().isEmpty());
        SaveScreenshot(mBoxes.Pictures().last(), c.boxShot);
        EXPECT_TRUE(mBoxes.LastPlainText().contains(info.error_message)) << mBoxes.LastPlainText().toStdString();

        Click(row, "btnStart");
        ExpectUploaded(row);
        EXPECT_EQ(Count(c.action), 2u);
        info = row->GetUploadItemInfo();
        EXPECT_TRUE(info.error_code.isEmpty());
        EXPECT_TRUE(info.error_message.isEmpty());
        const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored[0].mediaID, info.mediaID);
        EXPECT_TRUE(stored[0].error_code.isEmpty());
        EXPECT_TRUE(stored[0].error_message.isEmpty());
    }
    for (const auto& request : mApi.Requests()) {
        EXPECT_NE(request.errorCode, "SignatureNonceUsed") << request.action;
    }
}

// A late answer to a row that is gone deletes the media it created, as
// deleting the row would have: nothing stays on the service without a record.
TEST_F(UploadRowTest, ARowDeletedWhileItsMediaIsCreatedHasThatMediaDeleted)
{
    VCUploadMgr::GetInstance()->SetDeletionRetryPauses(10, 40);
    const struct {
        const char* name;
        const char* action;
        const char* deletion;
    } cases[] = {
        {"video.mp4", "CreateUploadVideo", "DeleteVideo"},
        {"image.png", "CreateUploadImage", "DeleteImage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        FaultRule late;
        late.action = c.action;
        late.effect = FaultEffect::HoldAnswer;
        mApi.AddFaultRule(late);
        VCUploadItem* row = AddWaitingRow(QString::fromLatin1(c.name), kMiB);
        row->StartUpload();
        ASSERT_TRUE(WaitForHeld(1));
        // The cases before had theirs deleted.
        std::vector<std::string> created;
        for (const auto& media : mApi.Media()) {
            if (!media.deleted) {
                created.push_back(media.mediaId);
            }
        }
        ASSERT_EQ(created.size(), 1u);
        Click(row, "btnPause");
        Click(row, "btnDelete");
        mRows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Its deletion meets a stumbling service once.
        FaultRule stumble;
        stumble.action = c.deletion;
        mApi.AddFaultRule(stumble);
        mApi.ReleaseHeld();
        ASSERT_TRUE(WaitUntil([] {
            return !VCUploadMgr::GetInstance()->HasMediaRequestsInFlight() &&
                   VCStorage::GetInstance().ListPendingDeletions().isEmpty();
        }));
        EXPECT_TRUE(mApi.FindMedia(created[0])->deleted);
        const auto deletions = mApi.Requests(c.deletion);
        ASSERT_EQ(deletions.size(), 2u);
        EXPECT_EQ(deletions[0].status, 500);
        EXPECT_EQ(deletions[1].status, 200);
        EXPECT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
        mApi.ClearFaultRules();
        mApi.ClearRequests();
    }
}

// An upload address that points at the local disk is refused at once: the row
// fails, saying the address is not valid, without a retry, and nothing is
// written there.
TEST_F(UploadRowTest, AnUploadAddressOnTheLocalDiskFailsTheRowAtOnce)
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("local-endpoint"));
    ASSERT_TRUE(QDir().mkpath(folder));
    FaultRule local;
    local.action = "CreateUploadVideo";
    local.effect = FaultEffect::UploadEndpoint;
    local.value = "file://" + folder.toStdString();
    local.count = -1;
    mApi.AddFaultRule(local);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("local.mp4"), 2 * kMiB + 1);
    StartUntilFailed(row);
    const UploadItemInfo info = row->GetUploadItemInfo();
    EXPECT_EQ(info.error_code, QStringLiteral("InvalidUploadAddress"));
    EXPECT_TRUE(info.error_message.startsWith(QObject::tr("ID_Upload_Address_Invalid").section('%', 0, 0)))
        << info.error_message.toStdString();
    EXPECT_TRUE(info.error_message.contains(QStringLiteral("file"))) << info.error_message.toStdString();
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    EXPECT_EQ(Count("RefreshUploadVideo"), 0u);
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
}

// An endpoint that names no scheme is a web host, its port included, however
// QUrl reads "host:port": the upload goes there.
TEST_F(UploadRowTest, AnUploadAddressOfAHostAndPortIsUsed)
{
    FaultRule named;
    named.action = "CreateUploadVideo";
    named.effect = FaultEffect::UploadEndpoint;
    named.value = "localhost:" + std::to_string(mApi.Storage().Port());
    mApi.AddFaultRule(named);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("named.mp4"), 1000);
    row->StartUpload();
    ASSERT_TRUE(WaitUntil([row] {
        const UploadStatus status = row->GetUploadItemInfo().status;
        return status == UploadStatusUploaded || status == UploadStatusFailed;
    }));
    const UploadItemInfo info = row->GetUploadItemInfo();
    ASSERT_EQ(info.status, UploadStatusUploaded) << info.error_message.toStdString();
    ExpectStoredObject(row);
}

// Whatever reports a failure, the error button has something to show.
TEST_F(UploadRowTest, AFailureWithoutAMessageStillSaysSomething)
{
    const struct {
        QString code;
        QString message;
        QString shownCode;
    } cases[] = {
        {QStringLiteral("ClientError:0"), QString(), QStringLiteral("ClientError:0")},
        {QString(), QString(), QStringLiteral("UnknownError")},
        {QStringLiteral("RequestTimeout"), QStringLiteral("kept as given"), QStringLiteral("RequestTimeout")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownCode.toStdString());
        VCUploadItem* row = AddWaitingRow(QStringLiteral("silent%1.mp4").arg(n++), 1000);
        emit row->SgnUploadFinish(false, c.code, c.message);
        const UploadItemInfo info = row->GetUploadItemInfo();
        EXPECT_EQ(info.status, UploadStatusFailed);
        EXPECT_EQ(info.error_code, c.shownCode);
        EXPECT_EQ(info.error_message, c.message.isEmpty()
                                          ? QObject::tr("ID_Failed_Without_Reason").arg(c.shownCode)
                                          : c.message);
        EXPECT_FALSE(info.error_message.startsWith(QStringLiteral("ID_")));
    }
}

TEST_F(UploadRowTest, AReplyAfterPauseIsKeptButStartsNothing)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("paused.mp4"), 2 * kMiB + 1);
    const QString temporaryId = row->GetUploadItemInfo().mediaID;
    ASSERT_NO_FATAL_FAILURE(StartHeld(row, "CreateUploadVideo"));
    Click(row, "btnPause");
    mApi.ReleaseHeld();
    ASSERT_TRUE(WaitUntil([&] { return row->GetUploadItemInfo().mediaID != temporaryId; }));
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusPaused);
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
    // The record moved to the service's id.
    QStringList stored;
    for (const UploadItemInfo& info : VCStorage::GetInstance().ListUploadItems()) {
        stored << info.mediaID;
    }
    EXPECT_EQ(stored, QStringList{row->GetUploadItemInfo().mediaID});

    Click(row, "btnStart");
    ExpectUploaded(row);
    EXPECT_EQ(Count("RefreshUploadVideo"), 1u);
}

// Started again while its first creation is still answered, the row waits for
// that answer: a second creation would leave one of the two videos behind.
TEST_F(UploadRowTest, AStartAfterPauseDuringTheCreationCreatesNoSecondVideo)
{
    FaultRule late;
    late.action = "CreateUploadVideo";
    late.effect = FaultEffect::HoldAnswer;
    mApi.AddFaultRule(late);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("again.mp4"), kMiB);
    row->StartUpload();
    ASSERT_TRUE(WaitForHeld(1));
    Click(row, "btnPause");
    Click(row, "btnStart");
    mApi.ReleaseHeld();
    ExpectUploaded(row);
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    const auto media = mApi.Media();
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].mediaId, row->GetUploadItemInfo().mediaID.toStdString());
}

TEST_F(UploadRowTest, APausedRowStillWithoutItsIdAsksForANewOne)
{
    UploadItemInfo info = NewRecord(MakeFile(QStringLiteral("restored.mp4"), kMiB / 2));
    info.status = UploadStatusPaused;
    VCStorage::GetInstance().UpdateUploadItem(info);
    VCUploadItem* row = AddRow(info);
    EXPECT_TRUE(StatusText(row).startsWith(QObject::tr("ID_Paused") + " 0.00%"));
    Click(row, "btnStart");
    ExpectUploaded(row);
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    EXPECT_EQ(Count("RefreshUploadVideo"), 0u);
}

TEST_F(UploadRowTest, AFailureAtStartIsNotOverwritten)
{
    VCUploadItem* row = AddRow(NewRecord(MakeFile(QStringLiteral("nowhere.mp4"), 1000),
                                         QStringLiteral("xx-nowhere-1")));
    row->StartUpload();
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusFailed);
    EXPECT_EQ(row->GetUploadItemInfo().error_code, QStringLiteral("InvalidRegion"));
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().at(0).status, UploadStatusFailed);
    EXPECT_TRUE(mApi.Requests().empty());
}

TEST_F(UploadRowTest, ProgressIsShownOnlyWhileUploadingOrPaused)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("progress.mp4"), 1000);
    row->OnUploadProgress(nullptr, 5, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(StatusText(row), QObject::tr("ID_Waiting_upload"));
    row->PauseUpload();
    row->OnUploadProgress(nullptr, 1234, 10000);
    row->OnUploadProgress(nullptr, 10, 0);  // no total: ignored, never "nan%"
    QCoreApplication::processEvents();
    EXPECT_EQ(StatusText(row), QObject::tr("ID_Paused") + " 12.34%");
}

TEST_F(UploadRowTest, DeletingDependsOnTheStatus)
{
    LibraryLines::Watch();
    // Uploaded: only the local record goes.
    VCUploadItem* uploaded = AddWaitingRow(QStringLiteral("done.mp4"), 1000);
    uploaded->StartUpload();
    ExpectUploaded(uploaded);
    // Still pre-upload (its create failed): no service call.
    FaultRule refuse;
    refuse.action = "CreateUploadVideo";
    mApi.AddFaultRule(refuse);
    VCUploadItem* preUpload = AddWaitingRow(QStringLiteral("never.mp4"), 1000);
    preUpload->StartUpload();
    WaitForStatus(preUpload, UploadStatusFailed);
    // Uploading in another region: the service deletes it there, the upload stops.
    UploadItemInfo info = NewRecord(MakeFile(QStringLiteral("running.mp4"), 3 * kMiB), QStringLiteral("ap-southeast-1"));
    VCUploadItem* uploading = AddRow(info);
    const std::shared_ptr<KuvTest::Gate> release = StartHeldInPart(uploading, 2);

    QList<void*> deleted;
    QObject::connect(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnDeleteUploadItem,
                     [&](void* item, UploadStatus) { deleted << item; });
    uploaded->DeleteUpload();
    preUpload->DeleteUpload();
    EXPECT_TRUE(mApi.Requests("DeleteVideo").empty());
    EXPECT_TRUE(VCStorage::GetInstance().ListPendingDeletions().isEmpty());
    // The service fails the first deletion: it is sent again until done.
    mApi.ClearFaultRules();
    FaultRule stumble;
    stumble.action = "DeleteVideo";
    mApi.AddFaultRule(stumble);
    VCUploadMgr::GetInstance()->SetDeletionRetryPauses(10, 40);
    const QString mediaId = uploading->GetUploadItemInfo().mediaID;
    DeleteHeldRow(uploading, release);
    EXPECT_EQ(deleted, (QList<void*>{uploaded, preUpload, uploading}));
    EXPECT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return VCStorage::GetInstance().ListPendingDeletions().isEmpty(); }));
    EXPECT_TRUE(mApi.FindMedia(mediaId.toStdString())->deleted);
    const auto requests = mApi.Requests("DeleteVideo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].status, 500);
    EXPECT_EQ(requests[1].status, 200);
    for (const auto& request : requests) {
        EXPECT_EQ(request.region, "ap-southeast-1");
        EXPECT_EQ(request.Param("VideoIds"), mediaId.toStdString());
    }
    // Stopped: the upload never completes.
    WaitUntil([] { return false; }, 300);
    for (const auto& logged : mApi.Storage().RequestLog()) {
        EXPECT_NE(logged.operation, "CompleteMultipartUpload") << logged.key;
    }
    EXPECT_EQ(uploading->GetUploadItemInfo().status, UploadStatusUploading);
}

// The local record goes first: when the store refuses, the media, the upload and
// the row stay, and the user is told.
TEST_F(UploadRowTest, ADeleteTheStoreRefusesChangesNothing)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("kept.mp4"), 3 * kMiB);
    std::shared_ptr<KuvTest::Gate> release = StartHeldInPart(row, 2);
    QSqlQuery drop(QSqlDatabase::database());
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE UploadItemsTable_v2")));

    int deleted = 0;
    auto counter = QObject::connect(VCUploadMgr::GetInstance(), &VCUploadMgr::SgnDeleteUploadItem,
                                    [&](void*, UploadStatus) { ++deleted; });
    Click(row, "btnDelete");
    QObject::disconnect(counter);
    EXPECT_EQ(deleted, 0);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusUploading);
    release->open();
    WaitForStatus(row, UploadStatusUploaded);
    ExpectStoredObject(row);
    EXPECT_TRUE(mApi.Requests("DeleteVideo").empty());
}

// The main window destroys a deleted row only later: a credential reply handled
// meanwhile must neither bring its record back nor start an upload.
TEST_F(UploadRowTest, AReplyToADeletedRowWritesAndStartsNothing)
{
    const struct {
        const char* name;
        const char* action;
    } cases[] = {
        {"created.mp4", "CreateUploadVideo"},
        {"created.png", "CreateUploadImage"},
        {"refreshed.mp4", "RefreshUploadVideo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        VCUploadItem* row = AddWaitingRow(QString::fromLatin1(c.name), 2 * kMiB + 1);
        if (std::string(c.action) == "RefreshUploadVideo") {
            // A paused row that already has its id asks for a refresh on start.
            const QString temporaryId = row->GetUploadItemInfo().mediaID;
            ASSERT_NO_FATAL_FAILURE(StartHeld(row, "CreateUploadVideo"));
            Click(row, "btnPause");
            mApi.ReleaseHeld();
            ASSERT_TRUE(WaitUntil([&] { return row->GetUploadItemInfo().mediaID != temporaryId; }));
        }
        ASSERT_NO_FATAL_FAILURE(StartHeld(row, c.action));
        auto* network = row->findChild<QNetworkAccessManager*>();
        ASSERT_NE(network, nullptr);
        int replies = 0;
        QObject::connect(network, &QNetworkAccessManager::finished, [&] { ++replies; });
        row->DeleteUpload();
        ASSERT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
        mApi.ReleaseHeld();
        ASSERT_TRUE(WaitUntil([&] { return replies == 1; }));
        WaitUntil([] { return false; }, 300);
        EXPECT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
        EXPECT_TRUE(mApi.Storage().RequestLog().empty());
        EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusUploading);
    }
}

TEST_F(UploadRowTest, AMissingOrChangedFileIsRefusedWithoutChange)
{
    const QString path = MakeFile(QStringLiteral("changing.mp4"), 1000);
    VCUploadItem* row = AddRow(NewRecord(path));
    MakeFile(QStringLiteral("changing.mp4"), 1001);
    row->StartUpload();
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_EQ(mBoxes.Texts().at(0), QObject::tr("ID_File_Changed"));
    QFile::remove(path);
    row->StartUpload();
    ASSERT_EQ(mBoxes.Texts().size(), 2);
    EXPECT_EQ(mBoxes.Texts().at(1), QObject::tr("ID_File_Not_Exist"));
    EXPECT_EQ(row->GetUploadItemInfo().status, UploadStatusWaiting);
    EXPECT_TRUE(mApi.Requests().empty());
}

} // namespace

namespace {

TEST_F(UploadRowTest, ErrorBoxAddsTheAccelerationHintOnlyForItsMessage)
{
    const QString hint = QObject::tr("ID_Learn_More_Acc");
    for (const char* message : {"YSS Transfer Acceleration is not configured on this bucket", "Other <b>"}) {
        UploadItemInfo info = NewRecord(MakeFile(QStringLiteral("accelerated.mp4"), 1000));
        info.status = UploadStatusFailed;
        info.error_code = QStringLiteral("InvalidRequest");
        info.error_message = QString::fromLatin1(message);
        VCUploadItem* row = AddRow(info);
        const int before = mBoxes.Texts().size();
        Click(row, "btnErrInfo");
        ASSERT_EQ(mBoxes.Texts().size(), before + 1);
        EXPECT_EQ(mBoxes.Texts().last().endsWith(hint), info.error_message.startsWith(QLatin1String("YSS")));
        // The clipboard gets the texts themselves, without the hint.
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringLiteral("code: InvalidRequest <br>Message: ") + info.error_message);
    }
}

} // namespace

namespace {

// Closing the program puts a running row back to waiting; the next run builds a
// new row from the stored record, which finds the same checkpoint.
TEST_F(UploadRowTest, AnUploadLeftAtExitContinuesFromItsCheckpointInTheNextRun)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("interrupted.mp4"), 5 * kMiB + 3);
    std::shared_ptr<KuvTest::Gate> entered;
    std::shared_ptr<KuvTest::Gate> release = HoldPart(4, &entered);
    row->StartUpload();
    ASSERT_TRUE(WaitUntil([&] { return entered->isOpen(); }));
    row->SetWaiting();
    release->open();
    mRows.clear();

    const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].status, UploadStatusWaiting);
    EXPECT_TRUE(QFileInfo::exists(CheckpointDir(stored[0].mediaID)));
    const std::vector<int> before = PartNumbersSent();
    mApi.Storage().ClearRequestLog();

    VCUploadItem* restored = AddRow(stored[0]);
    restored->StartUpload();
    ExpectUploaded(restored);
    EXPECT_EQ(Count("CreateUploadVideo"), 1u);
    EXPECT_EQ(Count("RefreshUploadVideo"), 1u);
    EXPECT_FALSE(PartNumbersSent().empty());
    for (int part : PartNumbersSent()) {
        EXPECT_EQ(std::count(before.begin(), before.end(), part), 0) << "part " << part << " sent again";
    }
}

// The service answers a create with the media id of another upload: taking it
// would overwrite that upload's record, so the row fails and uploads nothing.
TEST_F(UploadRowTest, ARepeatedMediaIdFailsTheRowAndNeverOverwritesTheOtherRecord)
{
    VCUploadItem* first = AddWaitingRow(QStringLiteral("first.mp4"), 3000);
    first->StartUpload();
    ExpectUploaded(first);
    const UploadItemInfo kept = first->GetUploadItemInfo();
    FaultRule repeat;
    repeat.effect = FaultEffect::RepeatMediaId;
    repeat.count = -1;
    mApi.AddFaultRule(repeat);
    const size_t storageRequests = mApi.Storage().RequestLog().size();

    QList<VCUploadItem*> refused;
    for (const char* name : {"second.mp4", "third.png"}) {
        SCOPED_TRACE(name);
        VCUploadItem* row = AddWaitingRow(QString::fromLatin1(name), 2000);
        const QString temporaryId = row->GetUploadItemInfo().mediaID;
        row->StartUpload();
        WaitForStatus(row, UploadStatusFailed);
        const UploadItemInfo info = row->GetUploadItemInfo();
        EXPECT_EQ(info.error_code, "DuplicateMediaId");
        EXPECT_TRUE(info.error_message.contains(kept.mediaID)) << info.error_message.toStdString();
        EXPECT_EQ(info.mediaID, temporaryId);
        refused << row;
    }
    EXPECT_EQ(mApi.Storage().RequestLog().size(), storageRequests);

    // As a restart finds the store: every upload has its own record.
    const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
    ASSERT_EQ(stored.size(), 3);
    for (const UploadItemInfo& record : stored) {
        if (record.mediaID == kept.mediaID) {
            EXPECT_EQ(record.filePath, kept.filePath);
            EXPECT_EQ(record.status, UploadStatusUploaded);
            EXPECT_DOUBLE_EQ(record.uploadPercent, kept.uploadPercent);
        } else {
            EXPECT_TRUE(record.mediaID.startsWith(QStringLiteral("preupload:"))) << record.mediaID.toStdString();
            EXPECT_EQ(record.status, UploadStatusFailed);
        }
    }

    // Retry asks for a new id.
    mApi.ClearFaultRules();
    Click(refused[0], "btnStart");
    WaitForStatus(refused[0], UploadStatusUploaded);
    ExpectStoredObject(refused[0]);
    EXPECT_NE(refused[0]->GetUploadItemInfo().mediaID, kept.mediaID);
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().size(), 3);
}

// A service that answers a create with an id it gave before never has one
// upload's media deleted for another: a new row refuses an id whose deletion is
// under way, which then goes on; a late answer naming the media of a kept upload
// deletes nothing; nor does a deletion left in the store for such a media.
TEST_F(UploadRowTest, AMediaIdUnderDeletionAndAKeptUploadsMediaNeverMeet)
{
    VCUploadMgr::GetInstance()->SetDeletionRetryPauses(10, 40);
    const auto deletionsSettled = [] {
        return !VCUploadMgr::GetInstance()->HasMediaRequestsInFlight() &&
               VCStorage::GetInstance().ListPendingDeletions().isEmpty();
    };
    FaultRule repeat;
    repeat.action = "CreateUploadVideo";
    repeat.effect = FaultEffect::RepeatMediaId;

    // A failed upload is deleted while the service fails every deletion.
    VCUploadItem* deleted = AddWaitingRow(QStringLiteral("deleted.mp4"), 3 * kMiB + 7);
    FaultPart(2, YssEmulator::FaultAction::WrongCrc64);
    deleted->StartUpload();
    WaitForStatus(deleted, UploadStatusFailed);
    const QString deletedId = deleted->GetUploadItemInfo().mediaID;
    FaultRule stumbling;
    stumbling.action = "DeleteVideo";
    stumbling.count = -1;
    mApi.AddFaultRule(stumbling);
    Click(deleted, "btnDelete");
    ASSERT_TRUE(WaitUntil([this] { return Count("DeleteVideo") >= 1; }));
    mApi.AddFaultRule(repeat);
    VCUploadItem* row = AddWaitingRow(QStringLiteral("new.mp4"), 2 * kMiB);
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    EXPECT_EQ(row->GetUploadItemInfo().error_code.toStdString(), "DuplicateMediaId");
    EXPECT_TRUE(row->GetUploadItemInfo().mediaID.startsWith(QStringLiteral("preupload:")));
    mApi.ClearFaultRules();
    ASSERT_TRUE(WaitUntil(deletionsSettled));
    EXPECT_TRUE(mApi.FindMedia(deletedId.toStdString())->deleted);
    Click(row, "btnStart");
    ExpectUploaded(row);
    const QString keptId = row->GetUploadItemInfo().mediaID;
    EXPECT_NE(keptId, deletedId);

    // A row deleted while its creation is under way, answered with the kept id.
    mApi.ClearRequests();
    FaultRule late;
    late.action = "CreateUploadVideo";
    late.effect = FaultEffect::HoldAnswer;
    mApi.AddFaultRule(late);
    mApi.AddFaultRule(repeat);
    VCUploadItem* gone = AddWaitingRow(QStringLiteral("gone.mp4"), kMiB);
    gone->StartUpload();
    ASSERT_TRUE(WaitForHeld(1));
    Click(gone, "btnPause");
    Click(gone, "btnDelete");
    mApi.ReleaseHeld();
    ASSERT_TRUE(WaitUntil([this] { return Count("CreateUploadVideo") == 1 && mApi.HeldCount() == 0; }));
    ASSERT_TRUE(WaitUntil(deletionsSettled));
    // One an earlier run left in the store.
    ASSERT_TRUE(VCStorage::GetInstance().AddPendingDeletion({keptId, false, QStringLiteral("cn-shanghai")}));
    VCUploadMgr::GetInstance()->ResumeDeletions();
    ASSERT_TRUE(WaitUntil(deletionsSettled));
    EXPECT_EQ(Count("DeleteVideo"), 0u);
    EXPECT_FALSE(mApi.FindMedia(keptId.toStdString())->deleted);
    ExpectStoredObject(row);
}

// A refresh answered for another media id would put this file into that
// media's object: the row fails and sends nothing; Retry, rightly answered,
// finishes the upload.
TEST_F(UploadRowTest, ARefreshAnsweredForAnotherMediaFailsTheRow)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("mismatched.mp4"), 3 * kMiB + 7);
    FaultPart(2, YssEmulator::FaultAction::WrongCrc64);
    row->StartUpload();
    WaitForStatus(row, UploadStatusFailed);
    const QString mediaId = row->GetUploadItemInfo().mediaID;
    SetApiMember("RefreshUploadVideo", "VideoId", "\"another-video\"");
    const size_t storageRequests = mApi.Storage().RequestLog().size();

    Click(row, "btnStart");
    WaitForStatus(row, UploadStatusFailed);
    const UploadItemInfo info = row->GetUploadItemInfo();
    EXPECT_EQ(info.error_code, QStringLiteral("MediaIdMismatch"));
    EXPECT_TRUE(info.error_message.contains(mediaId) && info.error_message.contains(QStringLiteral("another-video")))
        << info.error_message.toStdString();
    EXPECT_EQ(info.mediaID, mediaId);
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().at(0).mediaID, mediaId);
    EXPECT_EQ(mApi.Storage().RequestLog().size(), storageRequests);

    mApi.ClearFaultRules();
    Click(row, "btnStart");
    ExpectUploaded(row);
    EXPECT_EQ(Count("RefreshUploadVideo"), 2u);
}

// Checkpoint files of a deleted upload go once its uploader has stopped: of an
// upload running in this run, and of one left paused by an earlier run.
TEST_F(UploadRowTest, ADeletedRowTakesItsCheckpointFolder)
{
    LibraryLines::Watch();
    VCUploadItem* earlier = AddWaitingRow(QStringLiteral("earlier.mp4"), 3 * kMiB);
    std::shared_ptr<KuvTest::Gate> release = StartHeldInPart(earlier, 2);
    Click(earlier, "btnPause");
    release->open();
    const UploadItemInfo paused = earlier->GetUploadItemInfo();
    mRows.clear();
    const QString pausedDir = CheckpointDir(paused.mediaID);
    ASSERT_FALSE(QDir(pausedDir).isEmpty());

    VCUploadItem* running = AddWaitingRow(QStringLiteral("running.mp4"), 3 * kMiB);
    release = StartHeldInPart(running, 2);
    const QString runningDir = CheckpointDir(running->GetUploadItemInfo().mediaID);
    ASSERT_FALSE(QDir(runningDir).isEmpty());
    DeleteHeldRow(running, release);
    EXPECT_FALSE(QFileInfo::exists(runningDir));
    EXPECT_TRUE(QFileInfo::exists(pausedDir));

    VCUploadItem* restored = AddRow(VCStorage::GetInstance().ListUploadItems().at(0));
    ASSERT_EQ(restored->GetUploadItemInfo().status, UploadStatusPaused);
    restored->DeleteUpload();
    EXPECT_FALSE(QFileInfo::exists(pausedDir));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pausedDir).path()));
    EXPECT_TRUE(VCStorage::GetInstance().ListUploadItems().isEmpty());
}

// The workflow of a queued video rides through a restart in the stored record.
TEST_F(UploadRowTest, AQueuedVideosWorkflowIsSentAfterARestart)
{
    const std::string workflow = mApi.Data("cn-shanghai").workflows.at(0).workflowId;
    UploadItemInfo info = NewRecord(MakeFile(QStringLiteral("queued.mp4"), 2000));
    info.workflowId = QString::fromStdString(workflow);
    AddRow(info);
    mRows.clear();

    const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
    ASSERT_EQ(stored.size(), 1);
    VCUploadItem* row = AddRow(stored[0]);
    row->StartUpload();
    ExpectUploaded(row);
    const auto creates = mApi.Requests("CreateUploadVideo");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].Param("WorkflowId"), workflow);
    EXPECT_EQ(creates[0].Param("TemplateGroupId"), "");
    EXPECT_EQ(mApi.FindMedia(row->GetUploadItemInfo().mediaID.toStdString())->workflowId, workflow);
}

// The credential came, but the record under the service's id cannot be
// written: nothing is uploaded, and the move is written once the store can be.
TEST_F(UploadRowTest, ACredentialWhoseRecordCannotBeWrittenStartsNothing)
{
    VCUploadItem* row = AddWaitingRow(QStringLiteral("unrecorded.mp4"), 2000);
    const QString temporaryId = row->GetUploadItemInfo().mediaID;
    ASSERT_NO_FATAL_FAILURE(StartHeld(row, "CreateUploadVideo"));
    KuvTest::ReadOnlyFolder folder(VCStorage::GetAccountDir(QString::fromLatin1(kAccessKeyId)).toStdString());
    ASSERT_TRUE(folder.IsReadOnly());
    mApi.ReleaseHeld();
    WaitForStatus(row, UploadStatusFailed);
    const UploadItemInfo info = row->GetUploadItemInfo();
    EXPECT_EQ(info.error_code, "LocalStoreError");
    EXPECT_NE(info.mediaID, temporaryId);
    EXPECT_TRUE(mApi.Storage().RequestLog().empty());
    EXPECT_EQ(VCStorage::GetInstance().ListUploadItems().at(0).mediaID, temporaryId);

    folder.Restore();
    ASSERT_TRUE(VCStorage::GetInstance().WriteOwed());
    const QList<UploadItemInfo> stored = VCStorage::GetInstance().ListUploadItems();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].mediaID, info.mediaID);
    EXPECT_EQ(stored[0].status, UploadStatusFailed);
    // Retry refreshes the id the service gave.
    Click(row, "btnStart");
    ExpectUploaded(row);
    EXPECT_EQ(Count("RefreshUploadVideo"), 1u);
}

} // namespace
