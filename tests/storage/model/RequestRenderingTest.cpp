/*
 * Defines StreamText and runs every RequestCase row through its factory. The first test compares
 * the rendered parameters, headers, body and Validate code with the row. The second test checks
 * that collecting headers and parameters twice gives equal maps, and that each BodyStream call
 * gives a new stream with the same text.
 */
#include "tests/storage/model/RequestRendering.h"

#include <iterator>

namespace QuendalCloud {
namespace YSS {
namespace Testing {

std::string StreamText(const std::shared_ptr<std::iostream>& stream)
{
    if (!stream) {
        return std::string();
    }
    // The read starts at the stream's current position and runs to the end, so a stream that was
    // already read returns only what is left.
    return std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
}

TEST_P(RequestRendering, RendersAndValidatesAsTheTableSays)
{
    const RequestCase& c = GetParam();
    const std::unique_ptr<YssRequest> request = c.make();
    EXPECT_EQ(c.parameters, request->CollectParameters());
    EXPECT_EQ(c.headers, request->CollectHeaders());
    const std::shared_ptr<std::iostream> body = request->BodyStream();
    // An empty expected body means the request must return no stream at all, so a row cannot
    // describe a present but empty body.
    if (c.body.empty()) {
        EXPECT_EQ(nullptr, body);
    } else {
        // ASSERT ends the test here, so a missing stream is never passed to StreamText.
        ASSERT_NE(nullptr, body);
        EXPECT_EQ(c.body, StreamText(body));
    }
    EXPECT_EQ(c.validate, request->Validate());
}

TEST_P(RequestRendering, ComposingTwiceGivesEqualMapsAndIndependentBodies)
{
    const std::unique_ptr<YssRequest> request = GetParam().make();
    EXPECT_EQ(request->CollectHeaders(), request->CollectHeaders());
    EXPECT_EQ(request->CollectParameters(), request->CollectParameters());
    const auto first = request->BodyStream();
    const auto second = request->BodyStream();
    if (first) {
        // Distinct pointers show each call builds its own stream; reading the first must not drain
        // the second, which the equal texts confirm.
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(StreamText(first), StreamText(second));
    }
}

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
