/*
 * Tests ParseFailureOf with a PartCopyCheck, which decides whether a 200 answer to a part copy
 * holds a copied part or must be reported as an error. Each case puts a body into an
 * UploadPartCopyResult whose header carries a request id, then compares any returned error's code,
 * message and request id with the row.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "storage/client/PartCopyCheck.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// A 200 answer to a part copy counts only when it names the copied part's ETag.
TEST(PartCopyCheckTest, OnlyAResultWithAnETagIsACopiedPart)
{
    // This code and message are what every unreadable or ETag-less body is expected to report.
    const PartCopyCheck check{{"ParseXMLError", "Parsing UploadPartCopy result fail."}};
    const UploadPartCopyRequest request("bucket", "key", "bucket", "source", "upload", 1);
    // A null code means the body is a good result and no failure is expected; an error document's
    // own code, message and id pass through, and when it lacks a RequestId the header's id fills
    // in and a missing Message comes back empty.
    const struct
    {
        const char* name;
        const char* body;
        const char* code;
        const char* message;
        const char* requestId;
    } cases[] = {
        {"result", "<CopyPartResult><ETag>\"abc\"</ETag></CopyPartResult>", nullptr, nullptr, nullptr},
        {"error document",
         "<Error><Code>InternalError</Code><Message>try again</Message><RequestId>doc-id</RequestId></Error>",
         "InternalError", "try again", "doc-id"},
        {"error document without its id", "<Error><Code>SlowDown</Code></Error>", "SlowDown", "", "header-id"},
        {"empty body", "", "ParseXMLError", "Parsing UploadPartCopy result fail.", "header-id"},
        {"no ETag", "<CopyPartResult><LastModified>x</LastModified></CopyPartResult>", "ParseXMLError",
         "Parsing UploadPartCopy result fail.", "header-id"},
        {"empty ETag", "<CopyPartResult><ETag></ETag></CopyPartResult>", "ParseXMLError",
         "Parsing UploadPartCopy result fail.", "header-id"},
        {"another root", "<ListPartsResult/>", "ParseXMLError", "Parsing UploadPartCopy result fail.", "header-id"},
    };
    for (const auto& c : cases) {
        const UploadPartCopyResult result(std::make_shared<std::stringstream>(c.body),
                                          HeaderMap{{"x-yss-request-id", "header-id"}});
        const std::optional<YssError> failure = ParseFailureOf(check, request, result);
        // ASSERT stops the test when presence differs, so the lines below never dereference an
        // empty optional.
        ASSERT_EQ(failure.has_value(), c.code != nullptr) << c.name;
        if (failure) {
            EXPECT_EQ(failure->Code(), c.code) << c.name;
            EXPECT_EQ(failure->Message(), c.message) << c.name;
            EXPECT_EQ(failure->RequestId(), c.requestId) << c.name;
        }
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
