// The main window with the real library and both emulators, offscreen.
// BM_Restore500Rows: a window built from a database of 500 records (300 paused,
// 200 uploaded), shown and painted; the time runs from the construction.
// BM_AddFiles/N: N files added as the add-files dialog's accept adds them, to a
// window whose lists have arrived; the time runs until the rows are shown and
// painted.
// BM_GuiLatencySixUploads: six uploads at once at full speed while a timer posts
// an event every 5 ms; reports how long the GUI thread took to answer one
// (p50, p99, max, in ms) and the upload rate.
// Run by hand: QT_QPA_PLATFORM=offscreen ./main_window_bench
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "client/VCMainDlg.h"
#include "client/VCUploadItem.h"
#include "tools/emulator/Emulator.h"
#include "tools/openapi-emulator/OpenApiEmulator.h"
#include "utils/VCSettings.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

// The key pair is registered with the OpenAPI emulator and also given to the upload manager and
// the storage database.
const char kKeyId[] = "LTAIbenchUser01";
const char kKeySecret[] = "benchSecret01";

// Runs the event loop in slices of at most 5 ms until done() holds or the time runs out; it does
// not say which, so callers check their results afterwards.
void SpinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// One signed-in account in a fresh data folder, with both emulators.
struct Session
{
    // The account is added before the emulator starts, and the endpoint variable is set before any
    // window exists. XDG_DATA_HOME and the current folder point at the temporary folder so that
    // files written under them stay there.
    Session()
    {
        mApi.AddAccount({kKeyId, kKeySecret, false});
        mApi.Start();
        qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", QByteArray::fromStdString(mApi.EndpointPattern()));
        qputenv("XDG_DATA_HOME", mHome.path().toUtf8());
        QDir::setCurrent(mHome.path());
        VCUploadMgr::GetInstance()->SetAccessKey(QString::fromLatin1(kKeyId), QString::fromLatin1(kKeySecret));
        VCStorage::GetInstance().OpenDatabase(QString::fromLatin1(kKeyId), QString::fromLatin1(kKeySecret));
    }
    // The database closes here; mHome, declared first, is destroyed last, so the folder is removed
    // only after the emulator stops.
    ~Session() { VCStorage::GetInstance().CloseDatabase(); }

    // Writes size bytes by repeating one 1 MiB block, the last write cut short; a size of 1000
    // gives a single 1000-byte write.
    QString MakeFile(const QString& name, qint64 size)
    {
        QFile file(mHome.path() + "/" + name);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < block.size(); ++i) {
            block[i] = char((i * 2654435761u) >> 13);
        }
        for (qint64 left = size; left > 0; left -= block.size()) {
            file.write(block.constData(), std::min<qint64>(left, block.size()));
        }
        return file.fileName();
    }

    QTemporaryDir mHome;
    VodOpenApiEmulator::OpenApiEmulator mApi;
};

void BM_Restore500Rows(benchmark::State& state)
{
    Session session;
    VCStorage& storage = VCStorage::GetInstance();
    // 500 records written before timing: indexes 0 to 299 paused, 300 to 499 uploaded, each with
    // its own small file.
    for (int i = 0; i < 500; ++i) {
        UploadItemInfo info;
        info.mediaID = QStringLiteral("media-%1").arg(i);
        info.filePath = session.MakeFile(QStringLiteral("clip%1.mp4").arg(i), 1000 + i);
        info.title = QStringLiteral("clip%1").arg(i);
        info.fileSize = 1000 + i;
        info.region = QStringLiteral("cn-shanghai");
        info.status = i < 300 ? UploadStatusPaused : UploadStatusUploaded;
        info.uploadPercent = i < 300 ? 42.0 : 1.7e9;
        storage.UpdateUploadItem(info);
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<VCMainDlg>();
        window->show();
        // grab renders the window into a pixmap, forcing layout and painting even offscreen.
        window->grab();  // laid out and painted
        QCoreApplication::processEvents();
        // The manual time stops here, before the row check and the teardown.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Each list holds one row that is not a record, hence the subtraction of 2 for the two
        // lists.
        const int rows = window->findChild<QListWidget*>("listUploadingItem")->count() +
                         window->findChild<QListWidget*>("listUploadedItem")->count() - 2;
        if (rows != 500) {
            state.SkipWithError("not every record came back as a row");
        }
        window.reset();
        // Runs the pending deferred deletions now, so objects of this window do not pile up into
        // the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Restore500Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddFiles(benchmark::State& state)
{
    Session session;
    const int count = int(state.range(0));
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths << session.MakeFile(QStringLiteral("add%1.mp4").arg(i), 2000 + i);
    }
    // Each iteration builds a fresh window and waits up to 10 s for the storage, template group
    // and category lists; only AddFiles through painting is timed.
    for (auto _ : state) {
        auto window = std::make_unique<VCMainDlg>();
        window->show();
        VCUploadMgr* manager = VCUploadMgr::GetInstance();
        SpinUntil([&] {
            return !manager->GetStorageInfos().isEmpty() && !manager->RequestTemplateGroups().isEmpty() &&
                   !manager->GetCategoryInfos().isEmpty();
        }, 10000);
        QListWidget* list = window->findChild<QListWidget*>("listPreUploadItem");
        QElapsedTimer timer;
        timer.start();
        window->AddFiles(paths);
        window->grab();  // laid out and painted
        QCoreApplication::processEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // The same extra row as in the pre-upload list: count files give count + 1 rows.
        if (list->count() != count + 1) {
            state.SkipWithError("not every file came as a row");
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Records the add left behind are deleted, so the next window does not restore them.
        for (const UploadItemInfo& info : VCStorage::GetInstance().ListUploadItems()) {
            VCStorage::GetInstance().DeleteUploadItem(info.mediaID);
        }
    }
}
BENCHMARK(BM_AddFiles)->Arg(30)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Answers the posted probes and keeps their delays.
class Probe : public QObject
{
public:
    // A private event type, so event() can tell probes from Qt's own events.
    static const QEvent::Type kType = QEvent::Type(QEvent::User + 7);
    struct Event : QEvent
    {
        Event() : QEvent(kType), sent(std::chrono::steady_clock::now()) {}
        std::chrono::steady_clock::time_point sent;
    };
    // The delay from posting to delivery is how long the GUI thread took to reach the probe;
    // returning true marks it handled.
    bool event(QEvent* e) override
    {
        if (e->type() != kType) {
            return QObject::event(e);
        }
        const auto delay = std::chrono::steady_clock::now() - static_cast<Event*>(e)->sent;
        delaysMs.push_back(std::chrono::duration<double, std::milli>(delay).count());
        return true;
    }
    std::vector<double> delaysMs;
};

void BM_GuiLatencySixUploads(benchmark::State& state)
{
    Session session;
    // 96 << 20 = 100 663 296 bytes per file, 603 979 776 bytes for all six.
    const qint64 size = 96ll << 20;
    SetMaxConcurrentUploadingCount(6);
    std::vector<QString> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(session.MakeFile(QStringLiteral("big%1.mp4").arg(i), size));
    }
    for (auto _ : state) {
        // The first window is only waited on until storage information has arrived, then closed;
        // its six waiting records are restored and started by the second window, which is timed.
        auto window = std::make_unique<VCMainDlg>();
        window->show();
        SpinUntil([] { return !VCUploadMgr::GetInstance()->GetStorageInfos().isEmpty(); }, 10000);
        QListWidget* uploading = window->findChild<QListWidget*>("listUploadingItem");
        QListWidget* uploaded = window->findChild<QListWidget*>("listUploadedItem");
        // Rows as Start makes them, without the file dialog.
        for (const QString& path : paths) {
            UploadItemInfo info;
            info.mediaID = QStringLiteral("preupload:") + QString::fromLatin1(VCUtils::CreateGuid());
            info.filePath = path;
            info.title = QFileInfo(path).completeBaseName();
            info.fileSize = size;
            info.region = QStringLiteral("cn-shanghai");
            info.status = UploadStatusWaiting;
            VCStorage::GetInstance().UpdateUploadItem(info);
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        Probe probe;
        QTimer ticker;
        // Each timeout posts a new probe; the event queue owns and deletes it after delivery.
        QObject::connect(&ticker, &QTimer::timeout, [&] { QCoreApplication::postEvent(&probe, new Probe::Event); });
        QElapsedTimer elapsed;
        elapsed.start();
        window = std::make_unique<VCMainDlg>();  // restores the six waiting rows and starts them
        window->show();
        uploading = window->findChild<QListWidget*>("listUploadingItem");
        uploaded = window->findChild<QListWidget*>("listUploadedItem");
        ticker.start(5);
        // Done when the uploaded list shows seven rows: six uploads plus its extra row; the wait
        // gives up after 600 s.
        SpinUntil([&] { return uploaded->count() == 7; }, 600000);
        ticker.stop();
        const double seconds = elapsed.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        if (uploaded->count() != 7 || uploading->count() != 1) {
            state.SkipWithError("not every upload finished");
        }
        std::vector<double> delays = probe.delaysMs;
        std::sort(delays.begin(), delays.end());
        // Index q*(n-1) rounded down over the sorted delays: with 1000 probes p99 is delays[989]
        // (0.99*999 = 989.01).
        const auto at = [&](double q) { return delays.empty() ? 0.0 : delays[size_t(q * (delays.size() - 1))]; };
        state.counters["p50_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = delays.empty() ? 0.0 : delays.back();
        state.counters["probes"] = double(delays.size());
        // Total bytes over the iteration time: 603.98 MB in 10 s gives 60.4.
        state.counters["MB/s"] = 6.0 * double(size) / 1e6 / seconds;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const UploadItemInfo& info : VCStorage::GetInstance().ListUploadItems()) {
            VCStorage::GetInstance().DeleteUploadItem(info.mediaID);
        }
    }
}
BENCHMARK(BM_GuiLatencySixUploads)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so offscreen is set first unless
    // the caller named a platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The SDK is initialized before any benchmark runs and shut down only after all have finished.
    KuvVodUpload::InitializeSdk();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    KuvVodUpload::ShutdownSdk();
    return 0;
}
