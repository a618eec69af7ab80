#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ScriptedClientFixture.h"
#include "storage/client/YssClientImpl.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// What the operation tables need of any outcome.
struct Answered
{
    bool success;
    YssError error;
    std::string requestId;
};

template <typename R>
Answered Answer(const Outcome<YssError, R>& outcome)
{
    return {outcome.isSuccess(), outcome.error(), outcome.isSuccess() ? outcome.result().RequestId() : ""};
}

// A created bucket's record carries no request id.
inline Answered Answer(const CreateBucketOutcome& outcome)
{
    return {outcome.isSuccess(), outcome.error(), ""};
}

// One row per operation: its method, and the code and message it fails with when
// a successful exchange brings an answer its result cannot read (none: never fails).
struct OperationRow
{
    const char* name;
    HttpMethod method;
    std::function<Answered(const YssClientImpl&)> run;
    const char* parseCode;
    const char* parseMessage;
};

inline std::ostream& operator<<(std::ostream& out, const OperationRow& row)
{
    return out << row.name;
}

inline std::string RowName(const ::testing::TestParamInfo<OperationRow>& info)
{
    return info.param.name;
}

// A table of operations, each run against a scripted transport.
class OperationRows : public ScriptedClientFixture, public ::testing::WithParamInterface<OperationRow>
{
protected:
    // Runs the row's operation against a 200 whose body is not XML and whose
    // only header is the request id, and checks the method and the answer.
    void ExpectAnswerAsTheRowSays()
    {
        const OperationRow& row = GetParam();
        http->Then(ScriptedHttpClient::Respond(200, HeaderMap{{"x-yss-request-id", "rid"}}, "not xml"));
        const Answered answered = row.run(Client());
        ASSERT_NE(nullptr, http->LastRequest());
        EXPECT_EQ(row.method, http->LastRequest()->method());
        if (row.parseCode == nullptr) {
            EXPECT_TRUE(answered.success) << answered.error.Code();
            return;
        }
        EXPECT_FALSE(answered.success);
        EXPECT_EQ(row.parseCode, answered.error.Code());
        EXPECT_EQ(row.parseMessage, answered.error.Message());
        EXPECT_EQ("", answered.error.RequestId());
    }
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
