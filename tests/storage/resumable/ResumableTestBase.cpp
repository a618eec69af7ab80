/*
 * Fixture support for resumable-transfer tests. Each test gets a fresh temporary directory holding
 * a checkpoint folder and the emulator's data folder, an emulator started with one bucket and one
 * key pair, and a client pointed at that emulator. Helpers write deterministic file content, seed
 * and read objects directly in the emulator, and install fault rules. Other helpers filter the
 * emulator's request log by operation to count sent, succeeded and stored parts. StartKilledChild
 * stops and restarts the emulator around a fork so that a child process runs a transfer and is
 * killed by a fault hook. SetUp must run before any helper, since all of them use mScratch,
 * mCheckpointDir and mEmulator.
 */
#include "tests/storage/resumable/ResumableTestBase.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/client/SdkFunctions.h"
#include "storage/foundation/DefaultRetryStrategy.h"
#include "storage/foundation/SimpleCredentialsProvider.h"
#include "storage/resumable/CheckpointFile.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern string itself becomes the
    // created path; when it fails, mPath stays empty, which SetUp asserts against.
    std::string pattern = (std::filesystem::temp_directory_path() / "kuv-resumable-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        mPath = pattern;
    }
}

ScratchDir::~ScratchDir()
{
    // Removal errors go into an error_code, so the destructor never throws; an empty path from a
    // failed mkdtemp skips remove_all entirely.
    std::error_code ignored;
    if (!mPath.empty()) {
        std::filesystem::remove_all(mPath, ignored);
    }
}

// The client is held by raw pointer, so it must outlive this QuickPause.
QuickPause::QuickPause(YssClientImpl* client, std::string abortCode)
    : mClient(client), mAbortCode(std::move(abortCode))
{
}

// Runs once per suite, before any SetUp builds a client.
void ResumableTestBase::SetUpTestSuite()
{
    InitializeSdk();
}

void ResumableTestBase::SetUp()
{
    // Every helper builds its paths from the scratch path; an empty one means mkdtemp failed, and
    // the test stops here.
    ASSERT_FALSE(mScratch.Path().empty());
    mCheckpointDir = mScratch.Path() + "/checkpoints";
    std::filesystem::create_directory(mCheckpointDir);
    // The emulator must be running before MakeClient, which reads its URL.
    ASSERT_TRUE(StartEmulator());
    mClient = MakeClient();
}

void ResumableTestBase::TearDown()
{
    mClient.reset();
    // mEmulator is still null when SetUp stopped at the scratch-path assertion, so it is checked
    // before Stop.
    if (mEmulator) {
        mEmulator->Stop();
    }
}

bool ResumableTestBase::StartEmulator()
{
    YssEmulator::EmulatorOptions options;
    // The service's data lives in the scratch directory's service folder, which LocalFiles leaves
    // out of its listing.
    options.dataDir = ServiceDir();
    // The same key pair that MakeClient gives its credentials provider, so signed requests are
    // accepted.
    options.credentials.push_back({kAccessKeyId, kAccessKeySecret, ""});
    options.buckets.push_back(kBucket);
    mEmulator = std::make_unique<YssEmulator::Emulator>(options);
    const bool started = mEmulator->Start();
    // EXPECT rather than ASSERT: the failure is recorded with the emulator's last error, and the
    // caller decides what to do. SetUp asserts on the result; StartKilledChild returns -1.
    EXPECT_TRUE(started) << mEmulator->LastError();
    return started;
}

std::shared_ptr<YssClientImpl> ResumableTestBase::MakeClient(bool crc64, std::shared_ptr<RetryStrategy> retries,
                                                            const std::function<void(ClientOptions&)>& adjust) const
{
    ClientOptions options;
    // A failed attempt is the test's to see, not the retry loop's to heal.
    options.retryStrategy = std::move(retries);
    options.enableCrc64 = crc64;
    // adjust runs after the defaults are set, so it can override the retry strategy, the CRC
    // switch or anything else.
    if (adjust) {
        adjust(options);
    }
    auto credentials = std::make_shared<SimpleCredentialsProvider>(kAccessKeyId, kAccessKeySecret, "");
    return std::make_shared<YssClientImpl>(mEmulator->Url(), credentials, options);
}

std::string ResumableTestBase::LocalPath(const std::string& name) const
{
    return mScratch.Path() + "/" + name;
}

std::string ResumableTestBase::WriteFile(const std::string& name, const std::string& content) const
{
    const std::string path = LocalPath(name);
    // trunc lets a test write new content under a name it used before.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
}

std::string ResumableTestBase::MakeContent(std::size_t size, unsigned seed)
{
    std::string content(size, '\0');
    // Deterministic: the same size and seed always give the same bytes, so a test rebuilds the
    // expected content instead of keeping the file around.
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : content) {
        // One congruential step per byte; the byte is taken from bits 23 and up of the state, cast
        // down to a char.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 23);
    }
    return content;
}

std::string ResumableTestBase::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string ResumableTestBase::StoreObject(const std::string& key, std::size_t size, unsigned seed,
                                           const YssEmulator::FieldList& headers) const
{
    // The object goes in through the emulator, not the client, and its bytes are returned for
    // later comparison.
    const std::string content = MakeContent(size, seed);
    EXPECT_TRUE(mEmulator->PutObject(kBucket, key, content, headers)) << key;
    return content;
}

void ResumableTestBase::ExpectStored(const std::string& key, const std::string& content) const
{
    const auto stored = mEmulator->ReadObject(kBucket, key);
    // An ASSERT in a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(stored.has_value()) << key;
    EXPECT_TRUE(*stored == content) << key << ": stored object differs";
}

std::string ResumableTestBase::ObjectUrl(const std::string& key)
{
    return std::string("yss://") + kBucket + "/" + key;
}

std::string ResumableTestBase::CheckpointPath(const std::string& first, const std::string& second) const
{
    // The file name comes from CheckpointFileName over the two names, for an upload the local path
    // and ObjectUrl(key), so a test can find the record a run leaves behind.
    return mCheckpointDir + "/" + CheckpointFileName(first, second);
}

void ResumableTestBase::AddRule(const std::string& operation, int partNumber, FaultAction action,
                                const std::function<void(FaultRule&)>& adjust) const
{
    FaultRule rule;
    rule.operation = operation;
    rule.partNumber = partNumber;
    rule.action = action;
    if (adjust) {
        // adjust runs last, so it can change the operation and part number as well as the rest of
        // the rule.
        adjust(rule);
    }
    mEmulator->AddFaultRule(rule);
}

YssEmulator::FaultHook ResumableTestBase::PauseHook() const
{
    // The fixture's client at the time the rule fires.
    return [this](const FaultContext&) { mClient->DisableRequest(); };
}

pid_t ResumableTestBase::StartKilledChild(const std::function<bool(YssClient&)>& transfer,
                                          const std::string& operation,
                                          const std::function<void(FaultRule&)>& match,
                                          const std::function<void()>& beforeKill)
{
    // No thread of the service may be copied into the child.
    mEmulator->Stop();
    // The pipe carries the port of the restarted emulator, which is only known after the fork; the
    // child blocks on read until the parent writes it.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    // In the child, _exit ends the process without running exit handlers or static destructors
    // copied from the parent. Exit code 3 means the port never arrived; 0 or 1 is the transfer's
    // result.
    if (child == 0) {
        ::close(pipeEnds[1]);
        int port = 0;
        if (::read(pipeEnds[0], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) {
            ::_exit(3);
        }
        ClientOptions options;
        options.retryStrategy = nullptr;
        YssClient client("http://127.0.0.1:" + std::to_string(port), kAccessKeyId, kAccessKeySecret, options);
        ::_exit(transfer(client) ? 0 : 1);
    }
    ::close(pipeEnds[0]);
    // When fork failed, short-circuiting skips StartEmulator, so the emulator stays stopped and -1
    // is returned.
    if (child < 0 || !StartEmulator()) {
        ::close(pipeEnds[1]);
        return -1;
    }
    // The restarted emulator is reached anew, so the fixture's client is rebuilt against its URL.
    mClient = MakeClient();
    // The hook runs beforeKill, then sends SIGKILL to the child while the service is handling the
    // matched request. The child therefore dies mid-transfer, with whatever checkpoint it had
    // written so far.
    AddRule(operation, 0, FaultAction::Hook, [&](FaultRule& rule) {
        match(rule);
        rule.hook = [child, beforeKill](const FaultContext&) {
            if (beforeKill) {
                beforeKill();
            }
            ::kill(child, SIGKILL);
        };
    });
    // The port is written only after the rule is installed, so the child cannot send a request
    // that the rule would miss.
    const int port = mEmulator->Port();
    const bool told = ::write(pipeEnds[1], &port, sizeof port) == static_cast<ssize_t>(sizeof port);
    ::close(pipeEnds[1]);
    return told ? child : -1;
}

void ResumableTestBase::ExpectKilled(pid_t child)
{
    int status = 0;
    // Reaps the child. Any normal exit (0, 1 or 3) fails the signal check, and a signal other than
    // SIGKILL fails the last check.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

std::vector<YssEmulator::LoggedRequest> ResumableTestBase::Requests(const std::string& operation) const
{
    // Copies of the log entries, kept in the log's order.
    std::vector<YssEmulator::LoggedRequest> found;
    for (const auto& request : mEmulator->RequestLog()) {
        if (request.operation == operation) {
            found.push_back(request);
        }
    }
    return found;
}

bool ResumableTestBase::AwaitRequests(const std::string& operation, std::size_t count) const
{
    // Polls every 5 ms for up to 10 s; the count only has to be reached, and more requests than
    // asked for still pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Requests(operation).size() < count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::multiset<int> ResumableTestBase::SucceededParts(const std::string& operation) const
{
    std::multiset<int> parts;
    for (const auto& request : Requests(operation)) {
        // Any 2xx counts. The multiset keeps duplicates: part 2 refused once and then stored, in a
        // three-part upload, gives {1, 2, 3} here but {1, 2, 2, 3} from SentParts.
        if (request.status / 100 == 2) {
            parts.insert(request.partNumber);
        }
    }
    return parts;
}

std::multiset<int> ResumableTestBase::SentParts(const std::string& operation) const
{
    std::multiset<int> parts;
    // Every attempt is counted whatever its status, including those logged with status 0.
    for (const auto& request : Requests(operation)) {
        parts.insert(request.partNumber);
    }
    return parts;
}

const std::vector<ResumableTestBase::PartFailureCase>& ResumableTestBase::PartFailureCases()
{
    // Built once on first call and shared by every test that loops over the cases.
    static const std::vector<PartFailureCase> cases = {
        // Part 1 is stored, part 2 tried twice, and nothing after it.
        {"error-one-thread", 1, {2}, FaultAction::Error, 3, "InternalError", "internal error"},
        // Whichever thread fails first, the other starts no third part.
        {"error-two-threads", 2, {1, 2}, FaultAction::Error, 2, "InternalError", "internal error"},
        {"silence-one-thread", 1, {2}, FaultAction::Silence, 3, "ClientError:200028", "did not end within"},
    };
    return cases;
}

std::shared_ptr<YssClientImpl> ResumableTestBase::FailPartsForGood(const std::string& operation,
                                                                   const PartFailureCase& c) const
{
    // Clears earlier rules and the log, so the counts in ExpectEndedByTheFailedPart cover only
    // this case.
    mEmulator->ClearFaultRules();
    mEmulator->ClearRequestLog();
    for (const int part : c.failing) {
        AddRule(operation, part, c.action, [](FaultRule& rule) { rule.count = -1; });
    }
    // Returns a new client rather than setting mClient; the caller must install it for the run to
    // use these settings.
    return MakeClient(true, std::make_shared<DefaultRetryStrategy>(0, 1),
                      [](ClientOptions& options) { options.documentDeadlineMs = 500; });
}

void ResumableTestBase::ExpectEndedByTheFailedPart(const std::string& operation, const PartFailureCase& c,
                                                   bool succeeded, const YssError& error) const
{
    ASSERT_FALSE(succeeded);
    EXPECT_EQ(error.Code(), c.code);
    EXPECT_NE(error.Message().find(c.message), std::string::npos) << error.Message();
    // A silent attempt is logged once its client gave up on it.
    ASSERT_TRUE(AwaitRequests(operation, c.leastSent));
    const std::multiset<int> sent = SentParts(operation);
    // The highest part sent may not exceed the highest failing one. With one thread and part 2
    // failing, a logged part 3 fails this check.
    EXPECT_LE(*sent.rbegin(), *c.failing.rbegin()) << "a part was started after the run had failed";
    // The failing part had its retry before the run gave up.
    EXPECT_TRUE(std::any_of(c.failing.begin(), c.failing.end(), [&sent](int part) { return sent.count(part) == 2; }));
}

std::vector<YssEmulator::StoredPart> ResumableTestBase::StoredPartList(const std::string& key) const
{
    std::vector<YssEmulator::StoredPart> parts;
    // Parts of every unfinished upload of the key are gathered, so two uploads for one key both
    // contribute.
    for (const auto& upload : mEmulator->ListUploads(kBucket)) {
        if (upload.key == key) {
            parts.insert(parts.end(), upload.parts.begin(), upload.parts.end());
        }
    }
    return parts;
}

std::uint64_t ResumableTestBase::StoredPartBytes(const std::string& key) const
{
    std::uint64_t bytes = 0;
    for (const auto& part : StoredPartList(key)) {
        bytes += part.size;
    }
    return bytes;
}

std::set<int> ResumableTestBase::StoredParts(const std::string& key) const
{
    // A set, so a part number held by two uploads appears once.
    std::set<int> parts;
    for (const auto& part : StoredPartList(key)) {
        parts.insert(part.partNumber);
    }
    return parts;
}

std::string ResumableTestBase::ServiceDir() const
{
    return mScratch.Path() + "/service";
}

std::vector<std::string> ResumableTestBase::LocalFiles() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mScratch.Path())) {
        // The checkpoint and service folders are left out, so only files the test wrote are
        // listed; the list is sorted for stable comparison.
        if (entry.path() != mCheckpointDir && entry.path() != ServiceDir()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ResumableTestBase::CheckpointFiles() const
{
    std::vector<std::string> names;
    // Directory order, unsorted.
    for (const auto& entry : std::filesystem::directory_iterator(mCheckpointDir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

void ResumableTestBase::ExpectUnknownUploadReplaced() const
{
    const auto listings = Requests("ListParts");
    // Exactly one listing, answered NoSuchUpload, then exactly one new initiation replacing the
    // upload the record named.
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(listings[0].errorCode, "NoSuchUpload");
    EXPECT_EQ(Requests("InitiateMultipartUpload").size(), 1u);
}

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
