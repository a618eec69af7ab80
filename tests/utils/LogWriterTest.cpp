/*
 * Exercises VCUtils' log writer: file rotation and retention, level filtering, the stored line
 * format, the SDK bridge OnSdkLog, excerpts of long bodies, and capture of uploader failures per
 * thread. Most tests call InitLog, log, call UninitLog, and then read the files back with
 * LogFiles. Several exact file and line counts depend on the log folder holding no other log files
 * when a test begins.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "VODUploader/VodUploadSdk.h"
#include "tests/utils/LogFiles.h"
#include "utils/VCUtils.h"

namespace {

const QString kTime = QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d");

// A stored line: "[" name "] " time " " message.
QRegularExpression Line(const QString& name, const QString& message)
{
    // Name and message are inserted as regex text, so callers escape metacharacters such as "[".
    return QRegularExpression(QStringLiteral("^\\[%1\\] %2 %3$").arg(name, kTime, message));
}

// A body in a log line: whole up to 2 KiB; longer, its first 2 KiB cut before
// a character, never inside one, and its length.
TEST(LogWriter, AnExcerptKeepsTheFirst2KiBAndTheLength)
{
    const QByteArray ascii(2048, 'a');
    // Exactly 2048 bytes are kept whole. One byte more gets the first 2048 bytes and the total
    // length.
    EXPECT_EQ(VCUtils::LogExcerpt(ascii), ascii);
    EXPECT_EQ(VCUtils::LogExcerpt(ascii + 'b'), ascii + "... (2049 bytes)");
    // "é" is two bytes; one straddles byte 2048.
    const QByteArray accented = QByteArray(2047, 'a') + QString(QChar(0xE9)).toUtf8().repeated(10);
    EXPECT_EQ(VCUtils::LogExcerpt(accented), QByteArray(2047, 'a') + "... (2067 bytes)");
    // 2048 kept bytes plus "... (67108864 bytes)", which is 20 characters.
    EXPECT_EQ(VCUtils::LogExcerpt(QByteArray(64 * 1024 * 1024, ' ')).size(), 2048 + 20);
}

// The storage's answer to a failed upload task stays with the thread that
// logged it, the uploader's, and is handed out once.
TEST(LogWriter, AnUploadFailureIsTakenOnceOnTheThreadThatLoggedIt)
{
    // The expected values show that the "code=odd" before requestID is passed over. The message
    // runs to the end of the line, keeping the later "code=" and "message=" text, but drops the
    // trailing space and CRLF.
    const char line[] = "[uploader] ResumableUploadObject failed, host=h, code=odd, requestID=r1, "
                        "code=InvalidAccessKeyId, message=Unknown key, code=x, message=y \r\n";
    QString code;
    QString message;
    bool taken = false;
    bool takenAgain = true;
    std::thread uploader([&] {
        VCUtils::OnSdkLog(KuvVodUpload::LogLevelError, "[uploader] upload task begin \r\n");
        VCUtils::OnSdkLog(KuvVodUpload::LogLevelError, line);
        VCUtils::OnSdkLog(KuvVodUpload::LogLevelInfo, "[uploader] upload task end \r\n");
        taken = VCUtils::TakeUploadFailure(code, message);
        QString unused;
        // A second take on the same thread finds nothing.
        takenAgain = VCUtils::TakeUploadFailure(unused, unused);
    });
    uploader.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(takenAgain);
    EXPECT_EQ(code, QStringLiteral("InvalidAccessKeyId"));
    EXPECT_EQ(message, QStringLiteral("Unknown key, code=x, message=y"));
    QString other;
    // The main thread logged no failure, so it has nothing to take.
    EXPECT_FALSE(VCUtils::TakeUploadFailure(other, other));
}

// A failure line that cannot be read, as one cut at the callback's 2046
// characters before its message, replaces the earlier failure all the same: the
// next expiry must not be told the older task's code.
TEST(LogWriter, AnUnreadableFailureLineLeavesNoOlderFailureBehind)
{
    const QByteArray older = "[uploader] ResumableUploadObject failed, host=h, requestID=r1, code=NoSuchBucket, "
                             "message=The bucket does not exist. \r\n";
    // The prefix is 68 bytes and is followed by 1978 "C"s, so the line has no "message=" part at
    // all.
    const QByteArray cut = "[uploader] ResumableUploadObject failed, host=h, requestID=r2, code=" +
                           QByteArray(2046 - 68, 'C');
    ASSERT_EQ(cut.size(), 2046);
    bool taken = true;
    std::thread uploader([&] {
        VCUtils::OnSdkLog(KuvVodUpload::LogLevelError, older.constData());
        VCUtils::OnSdkLog(KuvVodUpload::LogLevelError, cut.constData());
        QString code;
        QString message;
        taken = VCUtils::TakeUploadFailure(code, message);
    });
    uploader.join();
    // The unreadable line also cleared the older NoSuchBucket failure.
    EXPECT_FALSE(taken);
}

TEST(LogWriter, KeepsThe30NewestFilesAtStartThenAddsOne)
{
    // Creates 35 files, 000 to 034, plus one non-log file.
    for (int i = 0; i < 35; ++i)
        LogFiles::Touch(QStringLiteral("20200101_000000_%1.log").arg(i, 3, 10, QLatin1Char('0')));
    LogFiles::Touch(QStringLiteral("notes.txt"));

    VCUtils::InitLog();
    VCUtils::UninitLog();

    const QStringList names = LogFiles::Names();
    // The five oldest are removed, leaving 005 to 034 (30 files), and InitLog's new file makes 31.
    // notes.txt is left alone.
    EXPECT_EQ(names.filter(QRegularExpression("\\.log$")).size(), 31);
    EXPECT_EQ(names.first(), QStringLiteral("20200101_000000_005.log"));
    EXPECT_TRUE(names.contains(QStringLiteral("notes.txt")));
    // "notes.txt" sorts after the digit-led names, so the second-last entry is the newly created
    // log file.
    EXPECT_TRUE(QRegularExpression("^\\d{8}_\\d{6}_\\d{3}\\.log$").match(names.at(names.size() - 2)).hasMatch())
        << names.join(' ').toStdString();
}

TEST(LogWriter, RotatesAfter50000WrittenLines)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    for (int i = 1; i <= 50001; ++i) {
        if (i % 10000 == 0)
            VCUtils::Log(5, "filtered lines are not counted");
        VCUtils::Log(4, "line %d", i);
    }
    VCUtils::UninitLog();

    const QStringList names = LogFiles::Names();
    ASSERT_EQ(names.size(), 2);
    const QStringList first = LogFiles::ReadLines(names[0]);
    ASSERT_EQ(first.size(), 50001);
    EXPECT_EQ(first[0], QStringLiteral("log file version 20221012"));
    EXPECT_TRUE(Line("Info", "line 1").match(first[1]).hasMatch()) << first[1].toStdString();
    EXPECT_TRUE(Line("Info", "line 50000").match(first.last()).hasMatch()) << first.last().toStdString();
    const QStringList second = LogFiles::ReadLines(names[1]);
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0], QStringLiteral("log file version 20221012"));
    EXPECT_EQ(second[1], QStringLiteral("recreate log file to limit single log file size"));
    EXPECT_TRUE(Line("Info", "line 50001").match(second[2]).hasMatch()) << second[2].toStdString();
}

TEST(LogWriter, FiltersByTheLevelSetBeforeTheLineAndKeepsLineEnds)
{
    VCUtils::InitLog();
    // The expected lines show this level 2 line is not written at the starting level.
    VCUtils::Log(2, "before any level");
    VCUtils::SetLogLevel(4);
    VCUtils::Log(5, "debug %s", "hidden");
    VCUtils::Log(4, "info %d %s", 7, "\xe8\xa7\x86");
    // The writer adds no line end of its own after "\r\n", so the read-back line ends in "\r".
    VCUtils::Log(2, "error\r\n");
    VCUtils::Log(4, "carriage\r");
    VCUtils::Log(4, "pointer %p", static_cast<void*>(nullptr));
    // SDK text is not used as a format: %s, %d and the lone % appear literally.
    VCUtils::OnSdkLog(KuvVodUpload::LogLevelWarn, "[uploader] sdk %s %d 100% \r\n");
    VCUtils::SetLogLevel(9);
    // Under level 9, level 8 is written with an empty name, "[]".
    VCUtils::Log(8, "no name");
    VCUtils::UninitLog();

    const QStringList lines = LogFiles::ReadAllLines();
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("log file version 20221012"));
    const QRegularExpression expected[] = {
        Line("Info", QStringLiteral("info 7 \u89c6")),
        Line("Error", "error\r"),
        // A bare "\r" ends a line of its own: the next one follows it directly.
        QRegularExpression(QStringLiteral("^\\[Info\\] %1 carriage\r\\[Info\\] %1 pointer 0x0$").arg(kTime)),
        Line("Warn", "\\[uploader\\] sdk %s %d 100% \r"),
        Line("", "no name"),
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(expected[i].match(lines[i + 1]).hasMatch()) << lines[i + 1].toStdString();
}

TEST(LogWriter, WritesOnlyBetweenInitAndUninitAndStartsOnce)
{
    // Nothing is written before InitLog or after UninitLog. The second InitLog makes no second
    // file, and the second UninitLog has no effect on the files.
    VCUtils::Log(0, "before init");
    VCUtils::InitLog();
    VCUtils::InitLog();
    VCUtils::Log(0, "while running");
    VCUtils::UninitLog();
    VCUtils::Log(0, "after uninit");
    VCUtils::OnSdkLog(KuvVodUpload::LogLevelOff, "after uninit");
    VCUtils::UninitLog();

    EXPECT_EQ(LogFiles::Names().size(), 1);
    const QStringList lines = LogFiles::ReadAllLines();
    ASSERT_EQ(lines.size(), 2);
    // Level 0 is stored under the name "Off".
    EXPECT_TRUE(Line("Off", "while running").match(lines[1]).hasMatch()) << lines[1].toStdString();
}

TEST(LogWriter, LibraryLinesArriveThroughTheBridgeUntilUninit)
{
    KuvVodUpload::InitializeSdk();
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    KuvVodUpload::VodUploader* uploader = KuvVodUpload::VodUploader::CreateVodUploader();
    // An empty path makes SetFile fail and log an error through the bridge. The same failure after
    // UninitLog must not reach the file, so exactly one such line is expected.
    EXPECT_FALSE(uploader->SetFile(L""));
    VCUtils::UninitLog();
    EXPECT_FALSE(uploader->SetFile(L""));
    KuvVodUpload::VodUploader::DestroyVodUploader(uploader);
    KuvVodUpload::ShutdownSdk();

    const QStringList lines = LogFiles::ReadAllLines();
    EXPECT_EQ(lines.filter(Line("Error", "\\[uploader\\] SetFile, the filePath is empty \r")).size(), 1)
        << lines.join('|').toStdString();
}

TEST(LogWriter, ThreadsKeepLoggingWhileTheWriterStops)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 8; ++t) {
        loggers.emplace_back([&, t] {
            ++started;
            for (int i = 0; !stop; ++i) {
                // Odd-numbered threads log through Log, and even-numbered ones through the SDK
                // bridge.
                if (t % 2)
                    VCUtils::Log(4, "thread %d line %d", t, i);
                else
                    VCUtils::OnSdkLog(KuvVodUpload::LogLevelInfo, "sdk line");
                // Paced, so that the lines stay within one file.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    while (started < 8)
        std::this_thread::yield();
    // Lets the threads log for a while, stops the writer under them, then keeps them logging 20 ms
    // more so that calls made after UninitLog are exercised.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    VCUtils::UninitLog();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    for (std::thread& logger : loggers)
        logger.join();

    const QStringList lines = LogFiles::ReadAllLines();
    ASSERT_GT(lines.size(), 1);
    // Every line except the header must be a whole, well-formed line, with no interleaved or cut
    // text.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\[Info\\] %1 (thread \\d line \\d+|sdk line)$")
                                                  .arg(kTime)))
                  .size(),
              lines.size() - 1);
}

} // namespace
