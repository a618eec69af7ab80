#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "client/VCUploadItem.h"
#include "tests/client/MessageBoxCatcher.h"
#include "tests/support/Gate.h"
#include "tools/emulator/Emulator.h"
#include "tools/openapi-emulator/OpenApiEmulator.h"
#include "utils/UploadItemInfo.h"

// Upload rows against the real library, the OpenAPI emulator and the storage
// emulator it hosts, in a signed-in account with its store and log open.
class UploadRowFixture : public ::testing::Test
{
protected:
    static constexpr const char* kAccessKeyId = "LTAIrowUser0001";
    static constexpr const char* kAccessKeySecret = "rowUserSecret01";

    void SetUp() override;
    // Deletes the rows, closes the log and the library, and checks that no
    // secret reached a log file: the user's, nor an issued key's or token.
    void TearDown() override;

    // A file of pseudo-random bytes in the working folder.
    QString MakeFile(const QString& name, qint64 size);
    // A record as the main window makes it for a started file.
    UploadItemInfo NewRecord(const QString& path, const QString& region = QStringLiteral("cn-shanghai"));
    // A row made from the record and put to waiting, as the main window does;
    // the row given, else a new one.
    VCUploadItem* AddRow(const UploadItemInfo& info, std::unique_ptr<VCUploadItem> row = nullptr);
    VCUploadItem* AddWaitingRow(const QString& name, qint64 size);
    void WaitForStatus(VCUploadItem* row, UploadStatus status);
    // True once the OpenAPI holds that many requests. The event loop turns
    // meanwhile: a request goes out only from there.
    bool WaitForHeld(int count);

    void ExpectUploaded(VCUploadItem* row);
    // The stored object of the row's media equals its file.
    void ExpectStoredObject(VCUploadItem* row);
    void ExpectStoredObject(const QString& mediaId, const QString& filePath);
    std::vector<int> PartNumbersSent();
    // The emulator's storage holds the first upload of the part until released.
    std::shared_ptr<KuvTest::Gate> HoldPart(int partNumber, std::shared_ptr<KuvTest::Gate>* entered);
    QString CheckpointDir(const QString& mediaId) const;
    void Click(VCUploadItem* row, const char* button);

    VodOpenApiEmulator::OpenApiEmulator mApi;
    MessageBoxCatcher mBoxes;
    std::vector<std::unique_ptr<VCUploadItem>> mRows;
    std::vector<std::shared_ptr<KuvTest::Gate>> mReleases;
};
