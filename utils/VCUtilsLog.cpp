#include "utils/VCUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <ctime>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/Bind.h"
#include "platform/Thread.h"

namespace {

constexpr int kMaxLinesPerFile = 50000;
constexpr int kKeptLogFiles = 30;

// The writer's state. Only the thread handle is shared between threads; the
// rest belongs to "logThread", which goes first when the process ends without
// UninitLog.
struct LogWriter
{
    std::unique_ptr<QFile> file;
    int clientLevel = 0;
    int linesInFile = 0;

    // Loggers post under the shared lock, InitLog and UninitLog swap the handle
    // under the exclusive one: no line is posted to a thread being destroyed.
    std::shared_mutex threadMutex;
    std::unique_ptr<base::Thread> thread;
};

LogWriter& Writer()
{
    static LogWriter writer;
    return writer;
}

tracked_objects::Location PostedFrom(const char* function)
{
    return tracked_objects::Location(function, __FILE__, __LINE__, nullptr);
}

// Call with the thread mutex held.
bool PostLocked(const char* from, const base::Closure& task)
{
    LogWriter& writer = Writer();
    return writer.thread && writer.thread->GetMessageLoop()->PostTask(PostedFrom(from), task);
}

bool Post(const char* from, const base::Closure& task)
{
    std::shared_lock<std::shared_mutex> lock(Writer().threadMutex);
    return PostLocked(from, task);
}

// The local time as strftime's format gives it, followed by the milliseconds.
// Qt's local-time conversion can come out invalid while another thread converts
// at the same moment, so this goes straight to the C library.
QString LocalTimeText(const char* format)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof(text), format, &local);
    return QString::fromLatin1(text, int(length)) + QStringLiteral("%1").arg(int(millis), 3, 10, QLatin1Char('0'));
}

// What the library's line of a failed upload task says: "[uploader]
// ResumableUploadObject failed, host=%s, requestID=%s, code=%s, message=%s \r\n".
struct UploadFailure
{
    bool logged = false;
    QString code;
    QString message;
};

// Per thread: each uploader's thread holds its own task's last failure.
UploadFailure& ThreadUploadFailure()
{
    thread_local UploadFailure failure;
    return failure;
}

void NoteUploadFailure(const QString& line)
{
    const QLatin1String kPrefix("[uploader] ResumableUploadObject failed, ");
    if (!line.startsWith(kPrefix))
        return;
    // This task's failure replaces any earlier one, also when its line cannot
    // be read (cut at the callback's limit): an older code must not stand in.
    UploadFailure& failure = ThreadUploadFailure();
    failure = UploadFailure();
    const int code = line.indexOf(QLatin1String(", code="), line.indexOf(QLatin1String("requestID=")));
    const int message = line.indexOf(QLatin1String(", message="), code);
    if (code < 0 || message < 0)
        return;
    failure.logged = true;
    failure.code = line.mid(code + 7, message - code - 7);
    failure.message = line.mid(message + 10).trimmed();
}

bool LogThreadRunning()
{
    std::shared_lock<std::shared_mutex> lock(Writer().threadMutex);
    return Writer().thread != nullptr;
}

} // namespace

void VCUtils::InitLog()
{
    RemoveOldLogFiles();
    {
        LogWriter& writer = Writer();
        std::unique_lock<std::shared_mutex> lock(writer.threadMutex);
        if (!writer.thread) {
            writer.thread = std::make_unique<base::Thread>("logThread");
            if (writer.thread->Start())
                PostLocked("VCUtils::InitLog", base::Bind(&VCUtils::CreateLogFile));
            else
                writer.thread.reset();
        }
    }
    KuvVodUpload::SetLogCallback(&VCUtils::OnSdkLog);
}

void VCUtils::UninitLog()
{
    KuvVodUpload::SetLogCallback(nullptr);
    std::unique_ptr<base::Thread> thread;
    {
        LogWriter& writer = Writer();
        std::unique_lock<std::shared_mutex> lock(writer.threadMutex);
        PostLocked("VCUtils::UninitLog", base::Bind(&VCUtils::CloseLogFile));
        thread = std::move(writer.thread);
    }
    // Runs the lines posted before, the closing task last, then joins.
    thread.reset();
}

void VCUtils::Log(int level, const char* format, ...)
{
    if (!LogThreadRunning())
        return;
    va_list args;
    va_start(args, format);
    const QString message = QString::vasprintf(format, args);
    va_end(args);
    PostLogLine(level, message);
}

QByteArray VCUtils::LogExcerpt(const QByteArray& body)
{
    constexpr int kExcerptBytes = 2048;
    if (body.size() <= kExcerptBytes)
        return body;
    // Cut before a character, not inside one: the line is read as UTF-8.
    int end = kExcerptBytes;
    while (end > 0 && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80)
        --end;
    return body.left(end) + "... (" + QByteArray::number(body.size()) + " bytes)";
}

void VCUtils::OnSdkLog(KuvVodUpload::LogLevel level, const char* text)
{
    // The library's text is the message itself: a "%" in it is no directive.
    const QString line = QString::fromUtf8(text);
    NoteUploadFailure(line);
    PostLogLine(level, line);
}

bool VCUtils::TakeUploadFailure(QString& code, QString& message)
{
    UploadFailure& failure = ThreadUploadFailure();
    if (!failure.logged)
        return false;
    code = failure.code;
    message = failure.message;
    failure = UploadFailure();
    return true;
}

void VCUtils::PostLogLine(int level, QString text)
{
    text.prepend(LocalTimeText("%H:%M:%S.") + QLatin1Char(' '));
    if (!text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
        text.append(QLatin1Char('\n'));
    Post("VCUtils::Log", base::Bind(&VCUtils::WriteLogLine, level, text));
}

void VCUtils::SetLogLevel(int level)
{
    KuvVodUpload::SetLogLevel(static_cast<KuvVodUpload::LogLevel>(
        std::clamp(level, int(KuvVodUpload::LogLevelOff), int(KuvVodUpload::LogLevelAll))));
    Post("VCUtils::SetLogLevel", base::Bind(&VCUtils::SetClientLogLevel, level));
}

void VCUtils::SetClientLogLevel(int level)
{
    Writer().clientLevel = level;
}

QString VCUtils::GetLogLevelName(int level)
{
    static const char* const kNames[] = {"Off", "gFatal", "Error", "Warn", "Info", "Debug", "Trace", "All"};
    if (level < 0 || level >= int(std::size(kNames)))
        return QString();
    return QString::fromLatin1(kNames[level]);
}

QString VCUtils::GetLogDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/log/");
}

void VCUtils::RemoveOldLogFiles()
{
    // Names encode the creation time, so name order is age order.
    const QFileInfoList files = QDir(GetLogDir()).entryInfoList(
        {QStringLiteral("*.log")}, QDir::Files | QDir::Readable | QDir::Writable, QDir::Name);
    for (int i = 0; i < files.size() - kKeptLogFiles; ++i)
        QFile::remove(files[i].absoluteFilePath());
}

void VCUtils::CreateLogFile()
{
    LogWriter& writer = Writer();
    if (writer.file)
        return;
    const QString dir = GetLogDir();
    QDir().mkpath(dir);
    const QString name = QStringLiteral("%1.log").arg(LocalTimeText("%Y%m%d_%H%M%S_"));
    writer.file = std::make_unique<QFile>(dir + name);
    // A file that cannot be opened stays current and takes no lines.
    writer.file->open(QIODevice::WriteOnly | QIODevice::Text);
    writer.file->write("log file version 20221012\n");
}

void VCUtils::CloseLogFile()
{
    Writer().file.reset();
}

void VCUtils::WriteLogLine(int level, const QString& text)
{
    LogWriter& writer = Writer();
    if (level > writer.clientLevel || !writer.file || !writer.file->isOpen())
        return;
    if (++writer.linesInFile > kMaxLinesPerFile) {
        writer.linesInFile = 1;
        CloseLogFile();
        CreateLogFile();
        writer.file->write("recreate log file to limit single log file size\n");
    }
    writer.file->write(QStringLiteral("[%1] %2").arg(GetLogLevelName(level), text).toUtf8());
    writer.file->flush();
}
