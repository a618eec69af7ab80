#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/qtsupport/LogSecrets.h"
#include "tests/utils/LogFiles.h"
#include "tools/openapi-emulator/OpenApiEmulator.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"

namespace {

using VodOpenApiEmulator::ApiRequestRecord;
using VodOpenApiEmulator::Category;
using VodOpenApiEmulator::FaultEffect;
using VodOpenApiEmulator::FaultRule;
using VodOpenApiEmulator::RegionData;

constexpr char kKeyId[] = "AKIDmanager";
constexpr char kSecret[] = "manager-secret";
constexpr int kWaitMs = 20000;
constexpr quint64 kOversizedReply = 64 * 1024 * 1024;

VCUploadMgr* Mgr()
{
    return VCUploadMgr::GetInstance();
}

RegionData ShanghaiData()
{
    RegionData data;
    data.templateGroups = {{"tg-none", "NoTranscode", false}, {"tg-hd", "HD", true}};
    data.storages = {{"g1", "loc-a.example", "", false, 1, ""}, {"g2", "loc-b.example", "", true, 2, ""}};
    data.workflows = {{"wf-1", "Flow one", "app-1"}};
    data.categories = {{10, "Films", -1, 1, -1}, {11, "Shorts", 10, 2, -1}};
    return data;
}

RegionData BeijingData()
{
    RegionData data;
    data.templateGroups = {{"tg-bj", "Beijing group", true}};
    data.storages = {{"g-bj1", "bj-first.example", "", false, 1, ""}, {"g-bj2", "bj-second.example", "", false, 1, ""}};
    data.workflows = {{"wf-bj", "Beijing flow", "app-bj"}};
    data.categories = {{20, "News", -1, 1, -1}};
    return data;
}

// The requests of one action, with the pair (CateId, PageNo) of each.
std::multiset<std::pair<std::string, std::string>> CategoryPages(const std::vector<ApiRequestRecord>& requests)
{
    std::multiset<std::pair<std::string, std::string>> pages;
    for (const ApiRequestRecord& request : requests)
        pages.insert({request.Param("CateId"), request.Param("PageNo")});
    return pages;
}

class UploadMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<QNetworkReply*>();
        VodOpenApiEmulator::OpenApiOptions options;
        options.accounts = {{kKeyId, kSecret, false}};
        emulator = std::make_unique<VodOpenApiEmulator::OpenApiEmulator>(options);
        ASSERT_TRUE(emulator->Start()) << emulator->LastError();
        emulator->SetData("cn-shanghai", ShanghaiData());
        emulator->SetData("cn-beijing", BeijingData());
        qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", QByteArray::fromStdString(emulator->EndpointPattern()));
        Mgr()->SetAccessKey(kKeyId, kSecret);
    }

    // The tests that start the log writer end it before this.
    void TearDown() override
    {
        LogSecrets::ExpectNoneLogged(*emulator);
        emulator->Stop();
    }

    // Waits until the manager has all four lists of its region.
    bool WaitForLists()
    {
        return QTest::qWaitFor(
            [] {
                return !Mgr()->RequestTemplateGroups().isEmpty() && !Mgr()->GetStorageInfos().isEmpty() &&
                       !Mgr()->RequestWorkflowList().isEmpty() && !Mgr()->GetCategoryInfos().isEmpty();
            },
            kWaitMs);
    }

    size_t Sent(const std::string& action) const { return emulator->Requests(action).size(); }

    // Waits until the manager has handled this many more replies.
    static bool WaitForReplies(QSignalSpy& finished, int count)
    {
        return QTest::qWaitFor([&] { return finished.count() >= count; }, kWaitMs);
    }

    static QNetworkAccessManager* Network() { return Mgr()->findChild<QNetworkAccessManager*>(); }

    // Runs the event loop until the condition holds. Unlike qWaitFor it never
    // sleeps while replies come in, so a walk of a thousand requests is quick.
    static bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        QTimer wake;
        wake.start(50);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    // No request of the manager is under way: the replies handled last asked for nothing more.
    static bool NothingUnderWay()
    {
        for (const QNetworkReply* reply : Network()->findChildren<QNetworkReply*>()) {
            if (!reply->isFinished())
                return false;
        }
        return true;
    }

    // A video the account owns on the service.
    std::string CreateVideo()
    {
        QNetworkAccessManager network;
        const QByteArray url =
            VCUtils::BuildSignedUrl(kKeyId, kSecret, VCUtils::GetEndpointByRegion("cn-shanghai"), "GET",
                                    {{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}});
        QNetworkReply* reply = VCUtils::SendOpenApiRequest(network, url);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, kWaitMs))
            return std::string();
        return QJsonDocument::fromJson(reply->readAll()).object().value("VideoId").toString().toStdString();
    }

    // Every deletion asked for is done or dropped: none is under way, none waits
    // to be sent again, none is kept in the store.
    static bool WaitForDeletions()
    {
        return QTest::qWaitFor(
            [] {
                return !Mgr()->HasMediaRequestsInFlight() &&
                       VCStorage::GetInstance().ListPendingDeletions().isEmpty();
            },
            kWaitMs);
    }

    std::unique_ptr<VodOpenApiEmulator::OpenApiEmulator> emulator;
};

TEST_F(UploadMgrTest, ReadsTheFourListsOfTheRegion)
{
    QSignalSpy groups(Mgr(), &VCUploadMgr::SgnTemplateGroupsUpdate);
    QSignalSpy storages(Mgr(), &VCUploadMgr::SgnStorageListUpdate);
    QSignalSpy workflows(Mgr(), &VCUploadMgr::SgnWorkflowListUpdate);
    QSignalSpy categories(Mgr(), &VCUploadMgr::SgnCategoriesUpdate);
    Mgr()->SetRegion("cn-shanghai");
    ASSERT_TRUE(WaitForLists());

    const QList<TemplateGroupInfo> groupList = Mgr()->RequestTemplateGroups();
    ASSERT_EQ(groupList.size(), 2);
    EXPECT_EQ(groupList[0].templateGroupId, "tg-none");
    EXPECT_EQ(groupList[0].name, "ID_NoTranscode"); // its translation id, no catalogue installed
    EXPECT_FALSE(groupList[0].isDefault);
    EXPECT_EQ(groupList[1].name, "HD");
    EXPECT_TRUE(groupList[1].isDefault);

    const QList<StorageInfo> storageList = Mgr()->GetStorageInfos();
    ASSERT_EQ(storageList.size(), 2);
    EXPECT_EQ(storageList[1].groupId, "g2");
    EXPECT_EQ(storageList[1].location, "loc-b.example");
    EXPECT_EQ(storageList[1].region, "cn-shanghai");
    EXPECT_TRUE(storageList[1].defaultUpload);
    EXPECT_EQ(storageList[1].type, 2);
    EXPECT_FALSE(storageList[0].defaultUpload);
    EXPECT_EQ(Mgr()->GetStorageLocation(), "loc-b.example");

    const QList<WorkflowInfo> workflowList = Mgr()->RequestWorkflowList();
    ASSERT_EQ(workflowList.size(), 1);
    EXPECT_EQ(workflowList[0].workflowId, "wf-1");
    EXPECT_EQ(workflowList[0].name, "Flow one");
    EXPECT_EQ(workflowList[0].appId, "app-1");

    ASSERT_TRUE(QTest::qWaitFor([] { return Mgr()->GetCategoryInfos().size() == 2; }, kWaitMs));
    const QList<CategoryInfo> categoryList = Mgr()->GetCategoryInfos();
    EXPECT_EQ(categoryList[0].cateName, "Films");
    EXPECT_EQ(categoryList[0].cateId, 10);
    EXPECT_EQ(categoryList[0].parentId, -1);
    EXPECT_EQ(categoryList[0].subTotal, 1);
    EXPECT_EQ(categoryList[1].cateName, "Shorts");
    EXPECT_EQ(categoryList[1].parentId, 10);

    EXPECT_EQ(groups.count(), 1);
    EXPECT_EQ(storages.count(), 1);
    EXPECT_EQ(workflows.count(), 1);
    EXPECT_EQ(categories.count(), 2);
    const std::vector<ApiRequestRecord> storageRequests = emulator->Requests("GetStorageList");
    ASSERT_EQ(storageRequests.size(), 1u);
    EXPECT_EQ(storageRequests[0].status, 200);
    EXPECT_EQ(storageRequests[0].region, "cn-shanghai");
    EXPECT_EQ(storageRequests[0].Param("PageSize"), "100");
    EXPECT_EQ(storageRequests[0].Param("Division"), "cn-shanghai");
    EXPECT_EQ(CategoryPages(emulator->Requests("GetCategories")),
              (std::multiset<std::pair<std::string, std::string>>{{"", "1"}, {"10", "1"}}));
}

TEST_F(UploadMgrTest, OneRequestPerListWhilePending)
{
    FaultRule hold;
    hold.effect = FaultEffect::Hold;
    hold.count = -1;
    emulator->AddFaultRule(hold);
    Mgr()->SetRegion("cn-shanghai");
    ASSERT_TRUE(QTest::qWaitFor([this] { return emulator->HeldCount() >= 4; }, kWaitMs));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Mgr()->RequestTemplateGroups().isEmpty());
        EXPECT_TRUE(Mgr()->RequestStorageList().isEmpty());
        EXPECT_TRUE(Mgr()->RequestWorkflowList().isEmpty());
        EXPECT_TRUE(Mgr()->GetCategoryInfos().isEmpty());
        QTest::qWait(20);
    }
    emulator->ClearFaultRules();
    emulator->ReleaseHeld();
    ASSERT_TRUE(WaitForLists());
    EXPECT_EQ(Sent("ListTranscodeTemplateGroup"), 1u);
    EXPECT_EQ(Sent("GetStorageList"), 1u);
    EXPECT_EQ(Sent("ListWorkflow"), 1u);
    EXPECT_EQ(CategoryPages(emulator->Requests("GetCategories")).count({"", "1"}), 1u);
}

// A reply that fails makes the next getter ask again. An error answer that is
// JSON empties the list with an update; a body that is no JSON, or no answer at
// all, changes nothing visible.
TEST_F(UploadMgrTest, AFailedListReplyLetsTheNextGetterAskAgain)
{
    struct ListCase
    {
        const char* action;
        const char* signal;
        bool (*ask)();
        int repliesAfterSetRegion; // a failed top level asks for no sub-categories
        size_t requestsOfTheRetry;
    };
    const ListCase lists[] = {
        {"ListTranscodeTemplateGroup", SIGNAL(SgnTemplateGroupsUpdate()),
         [] { return Mgr()->RequestTemplateGroups().isEmpty(); }, 5, 1},
        {"GetStorageList", SIGNAL(SgnStorageListUpdate()), [] { return Mgr()->RequestStorageList().isEmpty(); }, 5, 1},
        {"ListWorkflow", SIGNAL(SgnWorkflowListUpdate()), [] { return Mgr()->RequestWorkflowList().isEmpty(); }, 5, 1},
        {"GetCategories", SIGNAL(SgnCategoriesUpdate()), [] { return Mgr()->GetCategoryInfos().isEmpty(); }, 4, 2},
    };
    const struct { FaultEffect effect; int updates; } failures[] = {
        {FaultEffect::Error, 1},
        {FaultEffect::NotJson, 0},
        // Valid JSON, but far larger than any answer: cut off, so no list.
        {FaultEffect::Oversized, 0},
        // Never sent again with its nonce: the reply fails without a body.
        {FaultEffect::DropConnection, 0},
    };
    for (const ListCase& list : lists) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(list.action) + " " + std::to_string(int(failure.effect)));
            FaultRule rule;
            rule.action = list.action;
            rule.effect = failure.effect;
            rule.size = kOversizedReply;
            emulator->AddFaultRule(rule);
            QSignalSpy finished(Network(), &QNetworkAccessManager::finished);
            QSignalSpy updates(Mgr(), list.signal);
            Mgr()->SetRegion("cn-shanghai");
            ASSERT_TRUE(WaitForReplies(finished, list.repliesAfterSetRegion));
            ASSERT_EQ(emulator->FaultFireCount(), 1);
            EXPECT_EQ(updates.count(), failure.updates);

            emulator->ClearFaultRules();
            emulator->ClearRequests();
            EXPECT_TRUE(list.ask());
            ASSERT_TRUE(WaitForLists());
            ASSERT_TRUE(QTest::qWaitFor([] { return Mgr()->GetCategoryInfos().size() == 2; }, kWaitMs));
            EXPECT_EQ(Sent(list.action), list.requestsOfTheRetry);
        }
    }
}

// A list reply of 64 MiB, valid JSON all through, is cut off at the bound, and
// one whose connection closes unanswered is lost: the list stays empty, the
// next getter asks again, and the log holds a short excerpt and the reason.
TEST_F(UploadMgrTest, AListReplyCutOffOrLostIsLoggedInBrief)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    const struct {
        FaultEffect effect;
        const char* reason;
    } cases[] = {
        {FaultEffect::Oversized, "larger than 4 MiB; it was cut off\\."},
        {FaultEffect::DropConnection, "The connection to the service was lost before it answered\\."},
    };
    for (const auto& c : cases) {
        FaultRule fault;
        fault.action = "ListWorkflow";
        fault.effect = c.effect;
        fault.size = kOversizedReply;
        emulator->AddFaultRule(fault);
        QSignalSpy finished(Network(), &QNetworkAccessManager::finished);
        QSignalSpy workflows(Mgr(), &VCUploadMgr::SgnWorkflowListUpdate);
        Mgr()->SetRegion("cn-shanghai");
        ASSERT_TRUE(WaitForReplies(finished, 5));
        ASSERT_EQ(emulator->FaultFireCount(), 1);
        EXPECT_EQ(workflows.count(), 0);
        EXPECT_TRUE(Mgr()->RequestWorkflowList().isEmpty());  // asks again
        ASSERT_TRUE(WaitForLists());
        EXPECT_EQ(Mgr()->RequestWorkflowList().size(), 1);
        emulator->ClearFaultRules();
    }
    VCUtils::UninitLog();
    EXPECT_LT(LogFiles::TotalBytes(), 64 * 1024);
    const QStringList lines = LogFiles::ReadAllLines();
    for (const auto& c : cases) {
        const QRegularExpression logged(QStringLiteral("^\\[Error\\] .*Action=ListWorkflow.*") + c.reason + "$");
        EXPECT_EQ(lines.filter(logged).size(), 1) << lines.join('\n').toStdString();
    }
    // The URLs are there; that their signatures are not, the scan at the end sees.
    EXPECT_GE(lines.filter("&Signature=<redacted>").size(), 16);
}

TEST_F(UploadMgrTest, WalksEveryPageAndLevelOfTheCategoryTree)
{
    RegionData data = ShanghaiData();
    data.categories.clear();
    for (int i = 1; i <= 250; ++i)
        data.categories.push_back({i, "top " + std::to_string(i), -1, 1, -1});
    for (int i = 1; i <= 3; ++i)
        data.categories.push_back({1000 + i, "child " + std::to_string(i), 7, 2, -1});
    emulator->SetData("cn-shanghai", data);
    QSignalSpy updates(Mgr(), &VCUploadMgr::SgnCategoriesUpdate);
    Mgr()->SetRegion("cn-shanghai");

    ASSERT_TRUE(QTest::qWaitFor([] { return Mgr()->GetCategoryInfos().size() == 253; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates.count() == 4; }, kWaitMs));
    EXPECT_EQ(CategoryPages(emulator->Requests("GetCategories")),
              (std::multiset<std::pair<std::string, std::string>>{{"", "1"}, {"", "2"}, {"", "3"}, {"7", "1"}}));
    for (const ApiRequestRecord& request : emulator->Requests("GetCategories"))
        EXPECT_EQ(request.Param("PageSize"), "100");
    QTest::qWait(100);
    EXPECT_EQ(Sent("GetCategories"), 4u);
}

TEST_F(UploadMgrTest, ALoopingTreeIsNeverAskedTheSamePageTwice)
{
    RegionData data = ShanghaiData();
    // 5 names itself as parent; 6 claims far more children than it has.
    data.categories = {{5, "loop", -1, 1, -1}, {5, "loop", 5, 2, -1}, {6, "liar", -1, 1, 450}};
    emulator->SetData("cn-shanghai", data);
    QSignalSpy updates(Mgr(), &VCUploadMgr::SgnCategoriesUpdate);
    Mgr()->SetRegion("cn-shanghai");

    // Top level, the loop's page 1 (which lists 5 again), the liar's page 1,
    // which brings nothing, so that its page 2 is not asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates.count() >= 3 && NothingUnderWay(); }, kWaitMs));
    EXPECT_EQ(updates.count(), 3);
    const auto pages = CategoryPages(emulator->Requests("GetCategories"));
    EXPECT_EQ(pages, (std::multiset<std::pair<std::string, std::string>>{{"", "1"}, {"5", "1"}, {"6", "1"}}));
    const QList<CategoryInfo> categories = Mgr()->GetCategoryInfos();
    ASSERT_EQ(categories.size(), 2);  // 5 once
    EXPECT_EQ(categories[0].cateId, 5);
    EXPECT_EQ(categories[1].cateId, 6);
}

// "SubTotal" of a trillion on every page: paging stops at the first page that
// brings no new category, on each level.
TEST_F(UploadMgrTest, ALyingCountStopsAtThePageThatBringsNothingNew)
{
    FaultRule lie;
    lie.action = "GetCategories";
    lie.effect = FaultEffect::SetMember;
    lie.member = "SubTotal";
    lie.value = "1000000000000";
    lie.count = -1;
    emulator->AddFaultRule(lie);
    Mgr()->SetRegion("cn-shanghai");

    ASSERT_TRUE(QTest::qWaitFor([] { return Mgr()->GetCategoryInfos().size() == 2 && NothingUnderWay(); }, kWaitMs));
    EXPECT_EQ(CategoryPages(emulator->Requests("GetCategories")),
              (std::multiset<std::pair<std::string, std::string>>{{"", "1"}, {"", "2"}, {"10", "1"}, {"10", "2"}}));
    EXPECT_EQ(Mgr()->GetCategoryInfos().size(), 2);
}

// Trees that bring new categories on every page: the walk ends at its bound of
// pages or of categories, and keeps what it read.
TEST_F(UploadMgrTest, TheWalkEndsAtItsBoundOfPagesOrCategories)
{
    const struct {
        const char* name;
        std::vector<Category> categories;
        int kept;
        size_t pages;
    } trees[] = {
        // Each category the only child of the one before: one page per category.
        {"a chain of 1100", [] {
             std::vector<Category> chain;
             for (int i = 1; i <= 1100; ++i)
                 chain.push_back({i, "link " + std::to_string(i), i == 1 ? -1 : i - 1, 1, -1});
             return chain;
         }(), 1000, 1000},
        {"10050 on one level", [] {
             std::vector<Category> flat;
             for (int i = 1; i <= 10050; ++i)
                 flat.push_back({i, "flat " + std::to_string(i), -1, 1, -1});
             return flat;
         }(), 10000, 100},
    };
    for (const auto& tree : trees) {
        SCOPED_TRACE(tree.name);
        RegionData data = ShanghaiData();
        data.categories = tree.categories;
        emulator->SetData("cn-shanghai", data);
        emulator->ClearRequests();
        QSignalSpy finished(Network(), &QNetworkAccessManager::finished);
        Mgr()->SetRegion("cn-shanghai");
        ASSERT_TRUE(RunUntil([&] { return finished.count() >= int(tree.pages) + 3 && NothingUnderWay(); }, 60000));
        EXPECT_EQ(Sent("GetCategories"), tree.pages);
        const QList<CategoryInfo> categories = Mgr()->GetCategoryInfos();
        ASSERT_EQ(categories.size(), tree.kept);
        EXPECT_EQ(categories.last().cateId, tree.kept);
    }
}

TEST_F(UploadMgrTest, SetRegionAsksAtTheNewRegionAndIgnoresTheOldOne)
{
    FaultRule hold;
    hold.region = "cn-shanghai";
    hold.effect = FaultEffect::Hold;
    hold.count = -1;
    emulator->AddFaultRule(hold);
    Mgr()->SetRegion("cn-shanghai");
    ASSERT_TRUE(QTest::qWaitFor([this] { return emulator->HeldCount() >= 4; }, kWaitMs));
    Mgr()->SetStorageLocation("chosen-before.example");

    Mgr()->SetRegion("cn-beijing");
    EXPECT_TRUE(Mgr()->GetStorageLocation().isEmpty());
    ASSERT_TRUE(WaitForLists());
    // No default entry: the first one, which the chooser shows.
    EXPECT_EQ(Mgr()->GetStorageLocation(), "bj-first.example");

    QSignalSpy groups(Mgr(), &VCUploadMgr::SgnTemplateGroupsUpdate);
    QSignalSpy storages(Mgr(), &VCUploadMgr::SgnStorageListUpdate);
    QSignalSpy categories(Mgr(), &VCUploadMgr::SgnCategoriesUpdate);
    QSignalSpy finished(Network(), &QNetworkAccessManager::finished);
    emulator->ClearFaultRules();
    emulator->ReleaseHeld();
    ASSERT_TRUE(WaitForReplies(finished, 4));
    EXPECT_EQ(groups.count() + storages.count() + categories.count(), 0);
    ASSERT_EQ(Mgr()->RequestTemplateGroups().size(), 1);
    EXPECT_EQ(Mgr()->RequestTemplateGroups()[0].templateGroupId, "tg-bj");
    EXPECT_EQ(Mgr()->GetCategoryInfos().size(), 1);
    EXPECT_EQ(Mgr()->GetStorageLocation(), "bj-first.example");
    for (const ApiRequestRecord& request : emulator->Requests("GetStorageList"))
        EXPECT_EQ(request.Param("Division"), request.region);
}

TEST_F(UploadMgrTest, AnUnknownRegionSendsNothingAndLeavesNothingPending)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    Mgr()->SetRegion("mars-1");
    EXPECT_TRUE(Mgr()->RequestStorageList().isEmpty());
    EXPECT_TRUE(Mgr()->GetCategoryInfos().isEmpty());
    QTest::qWait(100);
    EXPECT_TRUE(emulator->Requests().empty());

    Mgr()->SetRegion("cn-shanghai");
    EXPECT_TRUE(WaitForLists());
    VCUtils::UninitLog();
    EXPECT_GE(LogFiles::ReadAllLines().filter(QRegularExpression("^\\[Error\\] \\S+ mars-1 region not found$")).size(), 4);
}

TEST_F(UploadMgrTest, DeletesGoToTheCallersRegion)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(kKeyId, kSecret));
    Mgr()->RequestDeleteVideo("", "eu-central-1");
    Mgr()->RequestDeleteImage("", "eu-central-1");
    Mgr()->RequestDeleteVideo("video-1", "eu-central-1");
    Mgr()->RequestDeleteImage("image-1", "ap-south-1");
    ASSERT_TRUE(WaitForDeletions());
    const std::vector<ApiRequestRecord> videos = emulator->Requests("DeleteVideo");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].region, "eu-central-1");
    EXPECT_EQ(videos[0].Param("VideoIds"), "video-1");
    const std::vector<ApiRequestRecord> images = emulator->Requests("DeleteImage");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].region, "ap-south-1");
    EXPECT_EQ(images[0].Param("ImageIds"), "image-1");
    EXPECT_EQ(images[0].Param("DeleteImageType"), "ImageId");
    EXPECT_EQ(images[0].status, 200);
    VCUtils::UninitLog();
    EXPECT_EQ(LogFiles::ReadAllLines().filter("media id is empty").size(), 2);
}

// A deletion the service stumbles over is sent again, signed anew each time,
// until the service confirms it: a time-out, 5xx answers with and without JSON,
// a connection dropped before and after the deletion ran, a throttling. Only
// the request under way holds a close up; the store keeps the deletion until
// it is done.
TEST_F(UploadMgrTest, ADeletionIsSentAgainSignedAnewUntilTheServiceConfirmsIt)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(kKeyId, kSecret));
    const std::string videoId = CreateVideo();
    ASSERT_FALSE(videoId.empty());
    Mgr()->SetRequestDeadline(1500);
    Mgr()->SetDeletionRetryPauses(10, 40);
    FaultRule hold;
    hold.action = "DeleteVideo";
    hold.effect = FaultEffect::Hold;
    emulator->AddFaultRule(hold);
    const struct {
        FaultEffect effect;
        int status;
        const char* code;
    } faults[] = {
        {FaultEffect::Error, 500, "InternalError"},  // the held request's, answered too late
        {FaultEffect::Error, 503, "ServiceUnavailable"},
        {FaultEffect::NotJson, 502, ""},
        {FaultEffect::DropConnection, 0, ""},
        {FaultEffect::Error, 400, "Throttling.User"},
        {FaultEffect::DropAnswer, 0, ""},
    };
    int skip = 0;
    for (const auto& fault : faults) {
        FaultRule rule;
        rule.action = "DeleteVideo";
        rule.effect = fault.effect;
        rule.status = fault.status;
        rule.code = fault.code;
        rule.skip = skip++;
        emulator->AddFaultRule(rule);
    }

    Mgr()->RequestDeleteVideo(QString::fromStdString(videoId), "cn-shanghai");
    ASSERT_TRUE(QTest::qWaitFor([this] { return emulator->HeldCount() == 1; }, kWaitMs));
    EXPECT_TRUE(Mgr()->HasMediaRequestsInFlight());
    const QList<PendingDeletion> kept = VCStorage::GetInstance().ListPendingDeletions();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].mediaID.toStdString(), videoId);
    EXPECT_FALSE(kept[0].image);
    EXPECT_EQ(kept[0].region, "cn-shanghai");
    // Timed out, it waits to be sent again, which holds no close up.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Mgr()->HasMediaRequestsInFlight(); }, kWaitMs));
    emulator->ReleaseHeld();

    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator->Requests("DeleteVideo").size() == 7; }, kWaitMs));
    ASSERT_TRUE(WaitForDeletions());
    EXPECT_TRUE(emulator->FindMedia(videoId)->deleted);
    EXPECT_TRUE(VCStorage::GetInstance().ListPendingDeletions().isEmpty());
    std::set<std::string> nonces;
    for (const ApiRequestRecord& request : emulator->Requests("DeleteVideo")) {
        EXPECT_NE(request.errorCode, "SignatureNonceUsed");
        nonces.insert(request.Param("SignatureNonce"));
    }
    EXPECT_EQ(nonces.size(), 7u);
    const ApiRequestRecord last = emulator->Requests("DeleteVideo").back();
    EXPECT_EQ(last.status, 200);
    EXPECT_NE(last.body.find(videoId), std::string::npos) << "the last answer lists the video as gone already";

    VCUtils::UninitLog();
    const QStringList lines = LogFiles::ReadAllLines();
    EXPECT_EQ(lines.filter(QRegularExpression("^\\[Error\\] .*DeleteVideo failed, media:\\S+, .*; sent again in \\d+ ms$"))
                  .size(),
              6)
        << lines.join('\n').toStdString();
    // A gateway's page: the network stack's text for it quotes the signed URL.
    const QStringList gateway = lines.filter("failed").filter("http status:502");
    ASSERT_EQ(gateway.size(), 1);
    EXPECT_TRUE(gateway[0].contains("Signature=<redacted>")) << gateway[0].toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("DeleteVideo done, media:%1").arg(QString::fromStdString(videoId))).size(), 1);
}

// Any other refusal is logged with the service's code and message and the
// deletion dropped; a media the service says does not exist is deleted.
TEST_F(UploadMgrTest, ARefusedDeletionIsDroppedAndAMissingMediaCountsAsDeleted)
{
    VCUtils::InitLog();
    VCUtils::SetLogLevel(4);
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(kKeyId, kSecret));
    Mgr()->SetDeletionRetryPauses(10, 40);
    const struct {
        const char* mediaId;
        FaultEffect effect;
        int status;
        const char* code;
        const char* line;
        // What SetMember puts in the answer; the forbidden list of the media by default.
        const char* member = nullptr;
        const char* value = nullptr;
    } cases[] = {
        {"refused", FaultEffect::Error, 403, "Forbidden.RAM", "code:Forbidden.RAM, message:not allowed; dropped"},
        {"forbidden", FaultEffect::SetMember, 200, "", "code:Forbidden, message:The service refuses to delete the media.; dropped"},
        {"not-found", FaultEffect::Error, 404, "InvalidVideo.NotFound", "DeleteVideo done, media:not-found"},
        // Not found, but not the media: nothing was deleted.
        {"no-key", FaultEffect::Error, 404, "InvalidAccessKeyId.NotFound",
         "code:InvalidAccessKeyId.NotFound, message:not allowed; dropped"},
        {"no-action", FaultEffect::Error, 404, "InvalidAction.NotFound",
         "code:InvalidAction.NotFound, message:not allowed; dropped"},
        // A success that says it failed deleted nothing.
        {"coded-success", FaultEffect::SetMember, 200, "", "code:Forbidden.Delete, message:Unknown error; dropped",
         "Code", "\"Forbidden.Delete\""},
        // No fault: the service lists the id among those that do not exist.
        {"gone", FaultEffect::Error, 0, "", "DeleteVideo done, media:gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mediaId);
        emulator->ClearFaultRules();
        emulator->ClearRequests();
        FaultRule rule;
        rule.action = "DeleteVideo";
        rule.effect = c.effect;
        rule.status = c.status;
        rule.code = c.code;
        rule.message = "not allowed";
        rule.member = c.member ? c.member : "ForbiddenVideoIds";
        rule.value = c.value ? std::string(c.value) : std::string("[\"") + c.mediaId + "\"]";
        if (c.status != 0)
            emulator->AddFaultRule(rule);
        Mgr()->RequestDeleteVideo(c.mediaId, "cn-shanghai");
        ASSERT_TRUE(WaitForDeletions());
        EXPECT_EQ(Sent("DeleteVideo"), 1u);
    }
    // No endpoint answers for a region that is not in the table.
    Mgr()->RequestDeleteImage("nowhere", "mars-1");
    EXPECT_TRUE(VCStorage::GetInstance().ListPendingDeletions().isEmpty());
    EXPECT_FALSE(Mgr()->HasMediaRequestsInFlight());
    VCUtils::UninitLog();
    const QStringList lines = LogFiles::ReadAllLines();
    for (const auto& c : cases)
        EXPECT_EQ(lines.filter(c.line).size(), 1) << c.line;
    EXPECT_EQ(lines.filter("DeleteImage of nowhere dropped: the region mars-1 is unknown").size(), 1);
}

} // namespace
