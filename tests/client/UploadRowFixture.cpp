/*
 * Shared fixture for upload-row tests. SetUp starts the OpenAPI emulator with one account, hands
 * its endpoint over by environment, sets up language, SDK and log, and opens the account store.
 * TearDown opens held gates, drops rows, restores the request deadline and shuts down, then checks
 * logs through LogSecrets and that no nonce repeated. Between the two, helpers make repeatable
 * files, build pre-upload records and rows, wait for a row's status or for held requests, hold one
 * storage part behind a gate, and compare what the storage emulator keeps with the local file.
 */
#include "tests/client/UploadRowFixture.h"

#include <set>
#include <string>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "tests/qtsupport/LogSecrets.h"
#include "utils/VCLanguage.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

void UploadRowFixture::SetUp()
{
    mApi.AddAccount({kAccessKeyId, kAccessKeySecret, false});
    ASSERT_TRUE(mApi.Start()) << mApi.LastError();
    // Passed through the environment, which processes started later through QProcess inherit by
    // default.
    qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", QByteArray::fromStdString(mApi.EndpointPattern()));
    SetLanguage(qApp, true);
    KuvVodUpload::InitializeSdk();
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    VCUploadMgr::GetInstance()->SetAccessKey(QString::fromLatin1(kAccessKeyId), QString::fromLatin1(kAccessKeySecret));
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kAccessKeyId),
                                                      QString::fromLatin1(kAccessKeySecret)));
}

void UploadRowFixture::TearDown()
{
    // Opening the gates first lets storage hooks blocked in HoldPart return before the rows and
    // the SDK go away, instead of waiting out their 30-second limit.
    for (auto& release : mReleases) {
        release->open();
    }
    mRows.clear();
    // A test may shorten it.
    VCUploadMgr::GetInstance()->SetRequestDeadline(VCUtils::kOpenApiRequestDeadlineMs);
    VCUtils::UninitLog();
    KuvVodUpload::ShutdownSdk();

    EXPECT_GT(LogSecrets::ExpectNoneLogged(mApi), 0);
    // No signed request went out twice with one nonce.
    std::set<std::string> nonces;
    // Each logged request is checked; insert returns false on a SignatureNonce already seen.
    for (const auto& request : mApi.Requests()) {
        EXPECT_TRUE(nonces.insert(request.Param("SignatureNonce")).second)
            << request.action << " went out again with its nonce";
    }
}

QString UploadRowFixture::MakeFile(const QString& name, qint64 size)
{
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes(size, '\0');
    // A xorshift sequence seeded from a fixed value mixed with the size, so the contents repeat on
    // every run and differ between sizes, and bytes in the wrong place change the compared
    // content.
    quint32 state = 2463534242u ^ quint32(size);
    for (qint64 i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[int(i)] = char(state);
    }
    file.write(bytes);
    return QFileInfo(file).absoluteFilePath();
}

UploadItemInfo UploadRowFixture::NewRecord(const QString& path, const QString& region)
{
    const QFileInfo file(path);
    UploadItemInfo info;
    // The preupload: prefix marks an id the service has not given yet; ExpectUploaded checks that
    // it is gone after the upload.
    info.mediaID = QStringLiteral("preupload:") + QString::fromLatin1(VCUtils::CreateGuid());
    info.filePath = path;
    info.fileName = file.fileName();
    info.title = file.completeBaseName();
    info.format = file.suffix();
    info.fileSize = file.size();
    info.region = region;
    info.tags = QStringLiteral("tag one");
    return info;
}

VCUploadItem* UploadRowFixture::AddRow(const UploadItemInfo& info, std::unique_ptr<VCUploadItem> made)
{
    // A caller may pass a ready-made row, such as a subclass; otherwise a plain VCUploadItem is
    // made. mRows owns each row until TearDown or a test clears it.
    mRows.push_back(made ? std::move(made) : std::make_unique<VCUploadItem>());
    VCUploadItem* row = mRows.back().get();
    row->resize(1001, 52);
    row->SetUploadFileInfo(info);
    // Only pre-upload records are set waiting; a record with any other status is shown as it is
    // given.
    if (info.status == UploadStatusPreUpload) {
        row->SetWaiting();
    }
    return row;
}

VCUploadItem* UploadRowFixture::AddWaitingRow(const QString& name, qint64 size)
{
    return AddRow(NewRecord(MakeFile(name, size)));
}

void UploadRowFixture::WaitForStatus(VCUploadItem* row, UploadStatus status)
{
    // The limit is 60 seconds. The info is read again after the wait so that a failure shows the
    // status the row stopped at and its error.
    const bool reached = WaitUntil([&] { return row->GetUploadItemInfo().status == status; }, 60000);
    const UploadItemInfo info = row->GetUploadItemInfo();
    ASSERT_TRUE(reached) << "status " << info.status << " instead of " << status << ", "
                         << info.error_code.toStdString() << ": " << info.error_message.toStdString();
}

bool UploadRowFixture::WaitForHeld(int count)
{
    // True once the API emulator holds at least count requests, for example CreateUploadVideo
    // under a Hold rule, or false after 10 seconds.
    return WaitUntil([&] { return mApi.HeldCount() >= count; }, 10000);
}

void UploadRowFixture::ExpectUploaded(VCUploadItem* row)
{
    WaitForStatus(row, UploadStatusUploaded);
    const UploadItemInfo info = row->GetUploadItemInfo();
    EXPECT_FALSE(info.mediaID.startsWith(QStringLiteral("preupload:")));
    ExpectStoredObject(row);
    // The checkpoint folder went with the finished upload.
    EXPECT_FALSE(QFileInfo::exists(CheckpointDir(info.mediaID)));
    // The store keeps the record under the service's id, with the finish time.
    bool found = false;
    for (const UploadItemInfo& stored : VCStorage::GetInstance().ListUploadItems()) {
        EXPECT_FALSE(stored.mediaID.startsWith(QStringLiteral("preupload:")));
        if (stored.mediaID == info.mediaID) {
            found = true;
            EXPECT_EQ(stored.status, UploadStatusUploaded);
            EXPECT_GT(stored.uploadPercent, 1.6e9);
        }
    }
    EXPECT_TRUE(found);
}

void UploadRowFixture::ExpectStoredObject(VCUploadItem* row)
{
    const UploadItemInfo info = row->GetUploadItemInfo();
    ExpectStoredObject(info.mediaID, info.filePath);
}

void UploadRowFixture::ExpectStoredObject(const QString& mediaId, const QString& filePath)
{
    const auto media = mApi.FindMedia(mediaId.toStdString());
    ASSERT_TRUE(media.has_value()) << mediaId.toStdString();
    const auto stored = mApi.Storage().ReadObject(media->bucket, media->objectKey);
    ASSERT_TRUE(stored.has_value()) << media->objectKey;
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the whole stored object with the whole file.
    EXPECT_TRUE(*stored == file.readAll().toStdString()) << "the stored object differs from the file";
}

std::vector<int> UploadRowFixture::PartNumbersSent()
{
    std::vector<int> parts;
    for (const auto& request : mApi.Storage().RequestLog()) {
        // Only answered parts (status 200) count, so a part still held is left out; in the kill
        // test, parts 1 to 4 are listed while part 5 waits.
        if (request.operation == "UploadPart" && request.status == 200) {
            parts.push_back(request.partNumber);
        }
    }
    return parts;
}

std::shared_ptr<KuvTest::Gate> UploadRowFixture::HoldPart(int partNumber, std::shared_ptr<KuvTest::Gate>* entered)
{
    auto enteredGate = std::make_shared<KuvTest::Gate>();
    auto release = std::make_shared<KuvTest::Gate>();
    YssEmulator::FaultRule rule;
    rule.operation = "UploadPart";
    rule.partNumber = partNumber;
    rule.action = YssEmulator::FaultAction::Hook;
    // Every UploadPart request with this part number opens the entered gate, then blocks for up to
    // 30 seconds until release opens, keeping that part in flight.
    rule.hook = [enteredGate, release](const YssEmulator::FaultContext&) {
        enteredGate->open();
        release->waitFor(std::chrono::seconds(30));
    };
    mApi.Storage().AddFaultRule(rule);
    // Kept so that TearDown opens every release gate even if a test never does.
    mReleases.push_back(release);
    *entered = enteredGate;
    return release;
}

QString UploadRowFixture::CheckpointDir(const QString& mediaId) const
{
    return VCStorage::GetUploadDir(QString::fromLatin1(kAccessKeyId), mediaId);
}

void UploadRowFixture::Click(VCUploadItem* row, const char* button)
{
    QPushButton* found = row->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    // click() emits the signals directly, without mouse events, so the row need not be shown.
    found->click();
}
