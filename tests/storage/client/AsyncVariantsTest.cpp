/*
 * Tests the facade's Async and Callable variants against the emulator. Recorder builds a handler
 * that records, under the fixture's mutex, which thread ran it, the request key, the error code,
 * the caller's tag and the facade. WaitForHandlers then waits for a given number of records and
 * checks that no extra one follows. The cases check that handlers run off the caller's thread with
 * their own request copy and context, that Callable futures match the synchronous calls, and that
 * concurrent calls keep their bodies and contexts apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EmulatorClientFixture.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// A context that carries an int, so each handler can tell which call it belongs to.
struct CallerTag : AsyncContext
{
    explicit CallerTag(int value) : value(value) {}
    int value;
};

// What one handler call saw.
struct HandlerCall
{
    std::thread::id thread;
    std::string key;
    std::string code;
    int tag = 0;
    const YssClient* facade = nullptr;
};

class AsyncVariantsTest : public EmulatorClientFixture
{
protected:
    template <typename Request, typename Outcome>
    AsyncHandler<Request, Outcome> Recorder()
    {
        return [this](const YssClient* facade, const Request& request, const Outcome& outcome,
                      const std::shared_ptr<const AsyncContext>& context) {
            HandlerCall call;
            call.thread = std::this_thread::get_id();
            call.key = request.Key();
            call.code = outcome.isSuccess() ? "" : outcome.error().Code();
            // The static_cast holds only because every call passes a CallerTag or null; null is
            // recorded as -1.
            call.tag = context ? static_cast<const CallerTag&>(*context).value : -1;
            call.facade = facade;
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(call);
            // expected starts at the largest size_t, so this fires only after WaitForHandlers has
            // set the real count.
            if (calls.size() == expected) {
                allDone.set_value();
            }
        };
    }

    void WaitForHandlers(std::size_t count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            expected = count;
            // If every handler finished before expected was set, none of them saw the match, so
            // the promise is set here instead.
            if (calls.size() == count) {
                allDone.set_value();
            }
        }
        ASSERT_EQ(std::future_status::ready, done.wait_for(std::chrono::seconds(30)));
        // The extra 50 ms give a handler that runs twice time to add a record before the count is
        // checked.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(count, calls.size()) << "a handler ran more than once";
    }

    std::mutex mutex;
    std::vector<HandlerCall> calls;
    std::size_t expected = static_cast<std::size_t>(-1);
    std::promise<void> allDone;
    std::future<void> done = allDone.get_future();
};

TEST_F(AsyncVariantsTest, HandlersRunOnceOffTheCallersThreadWithTheCopyAndTheContext)
{
    const auto client = NewFacade();
    ASSERT_TRUE(emulator->PutObject(kBucket, "present", "data"));
    {
        GetObjectRequest request(kBucket, "present");
        client->GetObjectAsync(request, Recorder<GetObjectRequest, GetObjectOutcome>(),
                               std::make_shared<CallerTag>(7));
    }  // the caller's request is gone; the task holds its copy
    client->PutObjectAsync(PutObjectRequest(kBucket, "bad-stream", nullptr),
                           Recorder<PutObjectRequest, PutObjectOutcome>(), std::make_shared<CallerTag>(8));
    client->UploadPartAsync(UploadPartRequest(kBucket, "up", 1, "no-such-upload", Body("x")),
                            Recorder<UploadPartRequest, PutObjectOutcome>(), nullptr);
    client->ListObjectsAsync(ListObjectsRequest("Bad_Bucket"), Recorder<ListObjectsRequest, ListObjectsOutcome>(),
                             std::make_shared<CallerTag>(9));
    client->UploadPartCopyAsync(UploadPartCopyRequest(kBucket, "copy", kBucket, "present", "no-such-upload", 1),
                                Recorder<UploadPartCopyRequest, UploadPartCopyOutcome>(), nullptr);
    WaitForHandlers(5);

    std::lock_guard<std::mutex> lock(mutex);
    for (const HandlerCall& call : calls) {
        EXPECT_NE(std::this_thread::get_id(), call.thread);
        EXPECT_EQ(client.get(), call.facade);
        // The ListObjects call is picked out by its tag 9; the two calls made without a context
        // expect NoSuchUpload and -1.
        if (call.key == "present") {
            EXPECT_EQ("", call.code);
            EXPECT_EQ(7, call.tag);
        } else if (call.tag == 9) {
            EXPECT_EQ("ValidateError", call.code);
        } else if (call.key == "bad-stream") {
            EXPECT_EQ("ValidateError", call.code) << "a validation failure reaches the handler too";
            EXPECT_EQ(8, call.tag);
        } else {
            EXPECT_EQ("NoSuchUpload", call.code);
            EXPECT_EQ(-1, call.tag);
        }
    }
}

TEST_F(AsyncVariantsTest, ACallableReturnsAtOnceAndItsFutureHoldsTheSynchronousOutcome)
{
    const auto client = NewFacade();
    ASSERT_TRUE(emulator->PutObject(kBucket, "slow", "worth the wait"));
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    YssEmulator::FaultRule hold;
    hold.operation = "GetObject";
    hold.action = YssEmulator::FaultAction::Hook;
    // The hook holds the emulator's GetObject answer until the test sets release, for at most 30
    // s.
    hold.hook = [released](const YssEmulator::FaultContext&) { released.wait_for(std::chrono::seconds(30)); };
    emulator->AddFaultRule(hold);

    std::future<GetObjectOutcome> pending = client->GetObjectCallable(GetObjectRequest(kBucket, "slow"));
    // Still pending after 100 ms shows that GetObjectCallable returned without waiting for the
    // held answer.
    EXPECT_EQ(std::future_status::timeout, pending.wait_for(std::chrono::milliseconds(100)));
    release->set_value();
    const GetObjectOutcome later = pending.get();
    const GetObjectOutcome now = client->GetObject(kBucket, "slow");
    ASSERT_TRUE(later.isSuccess());
    EXPECT_EQ(ReadWholeStream(now.result().Content()), ReadWholeStream(later.result().Content()));
    EXPECT_EQ(now.result().MetaData().ETag(), later.result().MetaData().ETag());

    // A null body fails validation, and the future carries the same message as the synchronous
    // call.
    const PutObjectOutcome refused = client->PutObjectCallable(PutObjectRequest(kBucket, "k", nullptr)).get();
    EXPECT_EQ(client->PutObject(PutObjectRequest(kBucket, "k", nullptr)).error().Message(),
              refused.error().Message());
    EXPECT_EQ("NoSuchUpload",
              client->UploadPartCallable(UploadPartRequest(kBucket, "k", 1, "none", Body("x"))).get().error().Code());
    const ListObjectsOutcome listed = client->ListObjectsCallable(ListObjectsRequest(kBucket)).get();
    ASSERT_TRUE(listed.isSuccess());
    EXPECT_EQ(client->ListObjects(kBucket).result().Objects().size(), listed.result().Objects().size());
    UploadPartCopyRequest copy(kBucket, "k", kBucket, "slow", "none", 1);
    EXPECT_EQ(client->UploadPartCopy(copy).error().Code(), client->UploadPartCopyCallable(copy).get().error().Code());
}

TEST_F(AsyncVariantsTest, ThirtyTwoConcurrentCalls)
{
    const auto client = NewFacade();
    constexpr int kCalls = 32;
    std::vector<std::future<PutObjectOutcome>> puts;
    // Half the calls go through Callable futures and half through Async handlers, all started
    // before any result is awaited.
    for (int i = 0; i < kCalls / 2; ++i) {
        puts.push_back(client->PutObjectCallable(
            PutObjectRequest(kBucket, "object-" + std::to_string(i), Body("body " + std::to_string(i)))));
    }
    for (int i = 0; i < kCalls / 2; ++i) {
        client->PutObjectAsync(
            PutObjectRequest(kBucket, "async-" + std::to_string(i), Body(std::string(1000 + i, 'a'))),
            Recorder<PutObjectRequest, PutObjectOutcome>(), std::make_shared<CallerTag>(i));
    }
    for (auto& put : puts) {
        const PutObjectOutcome outcome = put.get();
        EXPECT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    }
    WaitForHandlers(kCalls / 2);
    std::set<int> tags;
    std::lock_guard<std::mutex> lock(mutex);
    for (const HandlerCall& call : calls) {
        EXPECT_EQ("", call.code);
        tags.insert(call.tag);
    }
    // Sixteen distinct tags mean each handler got its own call's context, with none shared or
    // lost.
    EXPECT_EQ(static_cast<std::size_t>(kCalls / 2), tags.size());
    // Reading one object back checks that concurrent bodies did not cross between requests.
    EXPECT_EQ("body 9", emulator->ReadObject(kBucket, "object-9").value_or(""));
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
