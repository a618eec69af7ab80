/*
 * Runs one table-driven test per object-side operation. Each row names the operation and the HTTP
 * method it must send. It also holds a call that makes the operation with minimal arguments and
 * wraps the outcome in Answer, plus the error code and message expected when the answer cannot be
 * parsed. The shared row fixture sends each row's call and checks the method and error; RowName
 * names the instantiated cases.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OperationRow.h"
#include "ScriptedClientFixture.h"
#include "storage/model/CSVInputFormat.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

constexpr const char* kB = "bucket";
constexpr const char* kK = "k";
constexpr const char* kChannel = "channel";

// The request is taken by value, filled in key order and returned, so a temporary request can be
// built inside one expression.
template <typename Request>
Request WithKeys(Request request, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        request.AddKey(key);
    }
    return request;
}

// The request gets only the address of csv, so csv must outlive the call; building and sending in
// one function keeps that true.
CreateSelectObjectMetaOutcome SelectMeta(const YssClientImpl& client)
{
    const CSVInputFormat csv;
    CreateSelectObjectMetaRequest request(kB, kK);
    request.SetInputFormat(&csv);
    return client.CreateSelectObjectMeta(request);
}

// The object-side operations whose answer can fail to parse; the answer
// carries neither a body they read nor the headers an append reports.
const OperationRow kRows[] = {
    {"AppendObject", HttpMethod::Post,
     [](const YssClientImpl& c) {
         // An append reads its result from headers, which is why the expected message speaks of a
         // missing position or crc64 rather than a body.
         return Answer(c.AppendObject(AppendObjectRequest(kB, kK, 0, std::make_shared<std::stringstream>("x"))));
     },
     "ParseXMLError", "no position or no crc64"},
    {"CreateSelectObjectMeta", HttpMethod::Post, [](const YssClientImpl& c) { return Answer(SelectMeta(c)); },
     "ParseIOStreamError", "Parse create select object meta IOStream fail."},
    {"DeleteObjects", HttpMethod::Post,
     [](const YssClientImpl& c) { return Answer(c.DeleteObjects(WithKeys(DeleteObjectsRequest(kB), {kK}))); },
     "ParseXMLError", "Parsing DeleteObjects result fail."},
    {"DeleteObjectVersions", HttpMethod::Post,
     [](const YssClientImpl& c) {
         DeleteObjectVersionsRequest request(kB);
         // One key and version pair gives the batch something to delete.
         request.SetObjects({VersionedKey(kK, "v1")});
         return Answer(c.DeleteObjectVersions(request));
     },
     "ParseXMLError", "Parsing DeleteObjectVersions result fail."},
    {"GetObjectAcl", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetObjectAcl(GetObjectAclRequest(kB, kK))); },
     "ParseXMLError", "Parsing GetObjectAcl result fail."},
    {"GetObjectTagging", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetObjectTagging(GetObjectTaggingRequest(kB, kK))); },
     "ParseXMLError", "Parsing ObjectTagging result fail."},
    {"PutLiveChannel", HttpMethod::Put,
     [](const YssClientImpl& c) { return Answer(c.PutLiveChannel(PutLiveChannelRequest(kB, kChannel))); },
     "PutLiveChannelError", "Parse Error"},
    {"GetLiveChannelInfo", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetLiveChannelInfo(GetLiveChannelInfoRequest(kB, kChannel))); },
     "GetLiveChannelStatError", "Parse Error"},
    {"GetLiveChannelStat", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.GetLiveChannelStat(GetLiveChannelStatRequest(kB, kChannel))); },
     "GetLiveChannelStatError", "Parse Error"},
    {"GetLiveChannelHistory", HttpMethod::Get,
     [](const YssClientImpl& c) {
         // Info, History and ListLiveChannel all report the same GetLiveChannelStatError code as
         // Stat, while PutLiveChannel has its own code.
         return Answer(c.GetLiveChannelHistory(GetLiveChannelHistoryRequest(kB, kChannel)));
     },
     "GetLiveChannelStatError", "Parse Error"},
    {"ListLiveChannel", HttpMethod::Get,
     [](const YssClientImpl& c) { return Answer(c.ListLiveChannel(ListLiveChannelRequest(kB))); },
     "GetLiveChannelStatError", "Parse Error"},
};

using ObjectSideOperationRows = OperationRows;

TEST_P(ObjectSideOperationRows, SendTheirMethodAndFailAsTheirRowSaysOnAnUnreadableAnswer)
{
    // Sends the current row's call and checks the method used and the code and message against the
    // row.
    ExpectAnswerAsTheRowSays();
}

// ValuesIn makes one case per row of kRows, and RowName gives each case its name.
INSTANTIATE_TEST_SUITE_P(Table, ObjectSideOperationRows, ::testing::ValuesIn(kRows), RowName);

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
