/*
 * Maps a request body stream's state to a model error code before sending.
 */
#include "storage/model/BodyStreamCheck.h"

#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

int CheckBodyStream(const std::shared_ptr<std::iostream>& stream)
{
    if (!stream) {
        return ModelErrorNullBody;
    }
    // bad() is tested first because fail() is also true when the bad bit is set.
    if (stream->bad()) {
        return ModelErrorBodyBadState;
    }
    if (stream->fail()) {
        return ModelErrorBodyFailState;
    }
    return 0;
}

} // namespace YSS
} // namespace QuendalCloud
