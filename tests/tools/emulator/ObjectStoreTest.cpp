#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/SharedFile.h"

namespace YssEmulatorTest {
namespace {

namespace fs = std::filesystem;
using YssEmulator::SharedFile;
using YssEmulator::StoredObject;
using YssEmulator::StoredPart;
using YssEmulator::StoredUpload;
using YssEmulator::StoreStatus;

// The store itself, without HTTP: what a reader that opened an object sees while
// the object changes under it.
class ObjectStoreTest : public ::testing::Test {
protected:
    static constexpr const char *kBucket = "bucket";

    void SetUp() override
    {
        root = ::testing::TempDir() + "yss-object-store-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        std::string error;
        ASSERT_TRUE(store.Open(root, error)) << error;
        YssEmulator::StoredBucket bucket;
        bucket.name = kBucket;
        ASSERT_EQ(store.CreateBucket(bucket), StoreStatus::Ok);
    }

    void TearDown() override { fs::remove_all(root); }

    std::string Received(const std::string &data)
    {
        const std::string path = store.TempPath();
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }

    static StoredObject Object(const std::string &key, uint64_t size)
    {
        StoredObject object;
        object.bucket = kBucket;
        object.key = key;
        object.size = size;
        return object;
    }

    // Kept in one file, or as its parts when there are several.
    void Store(const std::string &key, const std::vector<std::string> &parts)
    {
        std::string whole;
        for (const std::string &part : parts) whole += part;
        if (parts.size() == 1) {
            ASSERT_EQ(store.CommitObject(Object(key, whole.size()), Received(whole)), StoreStatus::Ok);
            return;
        }
        StoredUpload upload;
        upload.bucket = kBucket;
        upload.key = key;
        ASSERT_EQ(store.CreateUpload(upload), StoreStatus::Ok);
        for (size_t i = 0; i < parts.size(); ++i) {
            StoredPart part;
            part.partNumber = static_cast<int>(i + 1);
            part.size = parts[i].size();
            ASSERT_EQ(store.CommitPart(upload.uploadId, part, Received(parts[i])), StoreStatus::Ok);
        }
        ASSERT_EQ(store.BeginCompletion(upload.uploadId, upload), StoreStatus::Ok);
        ASSERT_EQ(store.FinishCompletion(upload.uploadId, Object(key, whole.size()), upload.parts), StoreStatus::Ok);
    }

    static std::string Read(const SharedFile &file, uint64_t offset, size_t length)
    {
        std::string data(length, '\0');
        return file.ReadFullyAt(offset, &data[0], length) ? data : "(read failed)";
    }

    size_t FilesOfObjects() const
    {
        size_t count = 0;
        for (const auto &entry : fs::recursive_directory_iterator(root + "/buckets/" + kBucket + "/objects")) {
            count += entry.is_regular_file();
        }
        return count;
    }

    std::string root;
    YssEmulator::ObjectStore store;
};

// A reader that opened an object before it was replaced or deleted reads the old
// bytes whole, parts it had not reached yet included; the old parts go when it
// lets go of them.
TEST_F(ObjectStoreTest, ReaderKeepsTheBodyItOpenedWhateverHappensToTheObject)
{
    const std::vector<std::string> oneFile = {"old body in one file"};
    const std::vector<std::string> parts = {"first part|", "second part|", "third"};
    const std::vector<std::string> newParts = {"new, ", "in parts"};
    struct Case {
        const char *name;
        std::vector<std::string> old;
        std::vector<std::string> replacement;  // none: deleted
    };
    const std::vector<Case> cases = {
        {"file-by-file", oneFile, {"new"}}, {"file-by-parts", oneFile, newParts}, {"file-deleted", oneFile, {}},
        {"parts-by-file", parts, {"new"}},  {"parts-by-parts", parts, newParts},  {"parts-deleted", parts, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.name, c.old);
        std::string old;
        for (const std::string &part : c.old) old += part;
        StoredObject object;
        std::shared_ptr<SharedFile> file;
        ASSERT_EQ(store.OpenObject(kBucket, c.name, object, file), StoreStatus::Ok);
        if (c.replacement.empty()) {
            ASSERT_EQ(store.DeleteObject(kBucket, c.name), StoreStatus::Ok);
        } else {
            Store(c.name, c.replacement);
        }
        // The last byte first, then across every boundary.
        EXPECT_EQ(Read(*file, old.size() - 1, 1), old.substr(old.size() - 1));
        EXPECT_EQ(Read(*file, 0, old.size()), old);
        file.reset();
        EXPECT_EQ(FilesOfObjects(), c.replacement.empty() ? 0 : c.replacement.size() + 1);  // and the record
        if (c.replacement.empty()) continue;
        ASSERT_EQ(store.OpenObject(kBucket, c.name, object, file), StoreStatus::Ok);
        EXPECT_EQ(Read(*file, 0, object.size), c.replacement.size() == 1 ? "new" : "new, in parts");
        file.reset();
        ASSERT_EQ(store.DeleteObject(kBucket, c.name), StoreStatus::Ok);
    }
}

// Readers on other threads while the object is replaced and deleted over and over:
// each reads one whole body, the one it opened, never a mix or a failed read.
TEST_F(ObjectStoreTest, ReadersAcrossThreadsReadOneWholeBodyWhileItIsReplaced)
{
    const std::vector<std::vector<std::string>> bodies = {
        {"first |", "parts |", "old"}, {"FIRST |", "PARTS |", "new", "er"}, {"in one file"}};
    std::set<std::string> wholes;
    for (const auto &parts : bodies) wholes.insert(std::accumulate(parts.begin(), parts.end(), std::string()));
    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (writing) {
                StoredObject object;
                std::shared_ptr<SharedFile> file;
                if (store.OpenObject(kBucket, "contested", object, file) != StoreStatus::Ok) continue;
                const std::string tail = Read(*file, object.size - 1, 1);
                const std::string whole = Read(*file, 0, object.size);
                EXPECT_EQ(wholes.count(whole), 1u) << whole;
                EXPECT_EQ(tail, whole.substr(whole.size() - 1));
                ++reads;
            }
        });
    }
    for (int round = 1; round <= 60; ++round) {  // the last one deleted
        const int before = reads;
        Store("contested", bodies[round % bodies.size()]);
        // Ends: the object is there for the readers until it is deleted below.
        if (round % 4 == 0) {
            while (reads == before) std::this_thread::yield();
            EXPECT_EQ(store.DeleteObject(kBucket, "contested"), StoreStatus::Ok);
        }
    }
    writing = false;
    for (std::thread &reader : readers) reader.join();
    EXPECT_EQ(FilesOfObjects(), 0u);  // every body gone with its last reader
}

// A reader holds the parts of an object replaced or deleted under it until it
// lets go; an emulator stopped before then leaves them behind, and its next
// start removes them, keeping every body a record lists.
TEST_F(ObjectStoreTest, StartRemovesThePartsOfObjectsGoneWhileRead)
{
    Store("replaced", {"old ", "parts"});
    Store("deleted", {"gone ", "parts"});
    Store("kept", {"kept ", "parts"});
    Store("whole", {"one file"});
    StoredObject object;
    std::shared_ptr<SharedFile> replaced, deleted;
    ASSERT_EQ(store.OpenObject(kBucket, "replaced", object, replaced), StoreStatus::Ok);
    ASSERT_EQ(store.OpenObject(kBucket, "deleted", object, deleted), StoreStatus::Ok);
    Store("replaced", {"new ", "parts"});
    ASSERT_EQ(store.DeleteObject(kBucket, "deleted"), StoreStatus::Ok);

    YssEmulator::ObjectStore restarted;  // as after a kill, the readers never done
    std::string error;
    ASSERT_TRUE(restarted.Open(root, error)) << error;
    EXPECT_EQ(FilesOfObjects(), 8u);  // three records with two parts each, one with its file
    const struct {
        const char *key;
        const char *body;
    } kept[] = {{"replaced", "new parts"}, {"kept", "kept parts"}, {"whole", "one file"}};
    for (const auto &expected : kept) {
        std::shared_ptr<SharedFile> file;
        ASSERT_EQ(restarted.OpenObject(kBucket, expected.key, object, file), StoreStatus::Ok) << expected.key;
        EXPECT_EQ(Read(*file, 0, object.size), expected.body);
    }
    EXPECT_EQ(restarted.DeleteObject(kBucket, "deleted"), StoreStatus::NoSuchKey);
}

}  // namespace
}  // namespace YssEmulatorTest
