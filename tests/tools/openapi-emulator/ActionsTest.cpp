/*
 * Drives the OpenAPI emulator's ordinary actions through the fixture's signed calls and checks
 * their JSON answers. It covers media search, per-region template groups, storages and workflows,
 * paged category trees including malformed ones, parameter checks on create and delete, and the
 * request log. SetCategories replaces the region's tree through UpdateData before a test calls.
 * Categories builds the GetCategories parameters, so each paging case fits on one line.
 */
#include "tests/tools/openapi-emulator/OpenApiFixture.h"

namespace VodOpenApiEmulatorTest {
namespace {

using VodOpenApiEmulator::Category;

class ActionsTest : public OpenApiFixture {
protected:
    void SetCategories(const std::vector<Category> &tree)
    {
        // Only kRegion's tree is replaced; other regions keep theirs.
        emulator->UpdateData(kRegion, [&](VodOpenApiEmulator::RegionData &data) { data.categories = tree; });
    }

    ApiResponse Categories(const std::string &cateId, int pageNo, int pageSize = 100)
    {
        ParamList params = {{"Action", "GetCategories"}, {"PageNo", std::to_string(pageNo)},
                            {"PageSize", std::to_string(pageSize)}};
        // An empty cateId leaves CateId out, which asks for the top level.
        if (!cateId.empty()) params.emplace_back("CateId", cateId);
        return Call(params);
    }
};

TEST_F(ActionsTest, SearchMediaAnswersTheListOrNotFoundByAccount)
{
    ApiResponse found = Call({{"Action", "SearchMedia"}, {"Fields", "Title,Status"}});
    EXPECT_EQ(found.status, 200) << found.body;
    EXPECT_EQ(found.json["Total"].asInt(), 0);
    // A 36-character request id is expected even when there is no media.
    EXPECT_EQ(found.Member("RequestId").size(), 36u);

    // Once kKeyId is added as an account with its third field true, SearchMedia turns into a
    // not-found error instead of an empty list.
    emulator->AddAccount({kKeyId, kSecret, true});
    ExpectError(Call({{"Action", "SearchMedia"}}), 404, "InvalidVideo.NotFound");
}

TEST_F(ActionsTest, ListsAreTheRegionsOwn)
{
    // Both regions are expected to be seeded alike, with their own name inside each id and storage
    // location.
    for (const char *region : {"cn-shanghai", "eu-central-1"}) {
        SCOPED_TRACE(region);
        const std::string r = region;
        ApiResponse groups = Call({{"Action", "ListTranscodeTemplateGroup"}}, r);
        ASSERT_EQ(groups.status, 200) << groups.body;
        const Json::Value &groupList = groups.json["TranscodeTemplateGroupList"];
        ASSERT_EQ(groupList.size(), 2u);
        EXPECT_EQ(groupList[0]["TranscodeTemplateGroupId"].asString(), "tg-" + r + "-default");
        EXPECT_EQ(groupList[0]["IsDefault"].asString(), "Default");
        EXPECT_EQ(groupList[1]["Name"].asString(), "NoTranscode");
        EXPECT_EQ(groupList[1]["IsDefault"].asString(), "NotDefault");

        ApiResponse storages = Call({{"Action", "GetStorageList"}, {"PageSize", "100"}, {"Division", r}}, r);
        const Json::Value &storageList = storages.json["StorageList"]["Storage"];
        ASSERT_EQ(storageList.size(), 2u) << storages.body;
        EXPECT_EQ(storageList[0]["Location"].asString(), "outin-1-" + r + ".vod-storage.example");
        EXPECT_EQ(storageList[0]["Region"].asString(), r);
        EXPECT_TRUE(storageList[0]["DefaultUpload"].asBool());
        EXPECT_FALSE(storageList[1]["DefaultUpload"].asBool());
        // Type must be a JSON integer, not a string.
        EXPECT_TRUE(storageList[1]["Type"].isInt());

        ApiResponse workflows = Call({{"Action", "ListWorkflow"}}, r);
        const Json::Value &workflowList = workflows.json["WorkflowInfoList"];
        ASSERT_EQ(workflowList.size(), 1u) << workflows.body;
        EXPECT_EQ(workflowList[0]["WorkflowId"].asString(), "wf-" + r + "-1");
        EXPECT_FALSE(workflowList[0]["AppId"].asString().empty());
    }
    // Clearing one region's workflows shows that the list is read from region data rather than
    // fixed.
    emulator->UpdateData(kRegion, [](VodOpenApiEmulator::RegionData &data) { data.workflows.clear(); });
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}).json["WorkflowInfoList"].size(), 0u);
}

TEST_F(ActionsTest, CategoriesArePagedWithSubTotal)
{
    std::vector<Category> tree;
    // Ids 100 to 349 are top level with parent -1, and id 1 is the only child, under 100. Pages of
    // 100 therefore hold 100, 100 and 50 entries.
    for (int i = 0; i < 250; ++i) tree.push_back({100 + i, "top " + std::to_string(i), -1, 1, -1});
    tree.push_back({1, "child of 100", 100, 2, -1});
    SetCategories(tree);

    ApiResponse first = Categories("", 1);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["SubTotal"].asInt(), 250);
    // At the root, the answer names no current category.
    EXPECT_FALSE(first.json["Category"].isMember("CateId"));
    const Json::Value &page1 = first.json["SubCategories"]["Category"];
    ASSERT_EQ(page1.size(), 100u);
    EXPECT_EQ(page1[0]["CateId"].asInt64(), 100);
    // The first top category counts its single child; the next one has none.
    EXPECT_EQ(page1[0]["SubTotal"].asInt(), 1);
    EXPECT_EQ(page1[0]["ParentId"].asInt64(), -1);
    EXPECT_EQ(page1[1]["SubTotal"].asInt(), 0);
    EXPECT_EQ(Categories("", 3).json["SubCategories"]["Category"].size(), 50u);
    EXPECT_EQ(Categories("", 4).json["SubCategories"]["Category"].size(), 0u);
    // "-1" behaves as the root, so page 2 starts at the 101st top id, 200.
    EXPECT_EQ(Categories("-1", 2).json["SubCategories"]["Category"][0]["CateId"].asInt64(), 200);

    ApiResponse child = Categories("100", 1);
    EXPECT_EQ(child.json["Category"]["CateId"].asInt64(), 100);
    // For a named category, SubTotal counts its own children, not the root's.
    EXPECT_EQ(child.json["SubTotal"].asInt(), 1);
    EXPECT_EQ(child.json["SubCategories"]["Category"][0]["CateName"].asString(), "child of 100");

    ExpectError(Categories("999", 1), 404, "InvalidCateId.NotFound");
    // 101 is past the largest page size accepted, and page numbers start at 1.
    ExpectError(Categories("", 1, 101), 400, "InvalidParameter.PageSize");
    ExpectError(Categories("", 0), 400, "InvalidParameter.PageNo");
}

TEST_F(ActionsTest, AFaultyTreeCanLoopOrOverstateItsSubTotal)
{
    // 7 names itself as parent; 8 claims 300 children it does not have.
    SetCategories({{7, "loop", -1, 1, -1}, {7, "loop", 7, 2, -1}, {8, "liar", -1, 1, 300}});
    // Listing 7 returns the self-parented entry once, with no endless descent.
    ApiResponse loop = Categories("7", 1);
    ASSERT_EQ(loop.json["SubCategories"]["Category"].size(), 1u) << loop.body;
    EXPECT_EQ(loop.json["SubCategories"]["Category"][0]["CateId"].asInt64(), 7);
    EXPECT_EQ(loop.json["SubCategories"]["Category"][0]["SubTotal"].asInt(), 1);
    ApiResponse liar = Categories("8", 2);
    // The stated 300 is reported as is, yet page 2 is empty because the tree holds no children of
    // 8.
    EXPECT_EQ(liar.json["SubTotal"].asInt(), 300);
    EXPECT_EQ(liar.json["SubCategories"]["Category"].size(), 0u);
}

TEST_F(ActionsTest, CreateChecksWhatItNames)
{
    const ParamList video = {{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mov"}};
    auto with = [&](const std::string &name, const std::string &value) {
        ParamList params = video;
        params.emplace_back(name, value);
        return params;
    };
    // Each rejected call differs from a valid create in one named value. The storage and template
    // group belong to another region, and the workflow and category ids do not exist.
    ExpectError(Call({{"Action", "CreateUploadVideo"}, {"FileName", "f.mov"}}), 400, "MissingParameter");
    ExpectError(Call({{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "noext"}}), 400,
                "InvalidFileName.Extension");
    ExpectError(Call(with("StorageLocation", "outin-1-cn-beijing.vod-storage.example")), 400,
                "InvalidStorage.NotFound");
    ExpectError(Call(with("TemplateGroupId", "tg-cn-beijing-default")), 400, "InvalidTemplateGroupId.NotFound");
    ExpectError(Call(with("WorkflowId", "wf-x")), 400, "InvalidWorkflowId.NotFound");
    ExpectError(Call(with("CateId", "42")), 400, "InvalidCateId.NotFound");
    ExpectError(Call(with("FileSize", "-5")), 400, "InvalidParameter.FileSize");
    ExpectError(Call({{"Action", "CreateUploadImage"}, {"ImageType", "poster"}}), 400, "InvalidParameter.ImageType");
    ExpectError(Call({{"Action", "DeleteImage"}, {"DeleteImageType", "VideoId"}, {"ImageIds", "x"}}), 400,
                "InvalidParameter.DeleteImageType");
    // No rejected call may leave a media record behind.
    EXPECT_TRUE(emulator->Media().empty());

    // The names of this region's second storage and default group are accepted and copied into the
    // media record.
    ParamList good = with("StorageLocation", "outin-2-cn-shanghai.vod-storage.example");
    good.emplace_back("TemplateGroupId", "tg-cn-shanghai-default");
    good.emplace_back("CateId", "1001");
    good.emplace_back("Tags", "a,b");
    ASSERT_EQ(Call(good).status, 200);
    ASSERT_EQ(emulator->Media().size(), 1u);
    const auto media = emulator->Media()[0];
    EXPECT_EQ(media.storageLocation, "outin-2-cn-shanghai.vod-storage.example");
    EXPECT_EQ(media.templateGroupId, "tg-cn-shanghai-default");
    EXPECT_EQ(media.cateId, "1001");
    EXPECT_EQ(media.fileName, "f.mov");
}

TEST_F(ActionsTest, RequestsAreRecordedWithDecodedParametersAndAnswer)
{
    ApiResponse response = Call({{"Action", "ListWorkflow"}}, "ap-south-1");
    auto records = emulator->Requests("ListWorkflow");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].region, "ap-south-1");
    EXPECT_EQ(records[0].status, 200);
    EXPECT_EQ(records[0].body, response.body);
    // The record keeps the answer as it was sent, together with the id from the response header.
    EXPECT_EQ(records[0].requestId, response.requestIdHeader);
    // Format and Signature come from the fixture's signing and are recorded decoded, like any
    // other parameter.
    EXPECT_EQ(records[0].Param("Format"), "JSON");
    EXPECT_FALSE(records[0].Param("Signature").empty());
    emulator->ClearRequests();
    EXPECT_TRUE(emulator->Requests().empty());
}

}  // namespace
}  // namespace VodOpenApiEmulatorTest
