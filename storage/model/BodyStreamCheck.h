#pragma once

#include <iostream>
#include <memory>

namespace QuendalCloud {
namespace YSS {

// 101016 without a stream, 101018 when its bad bit is set, 101017 when its fail
// bit is set, else 0 (the end-of-file bit alone is fine).
int CheckBodyStream(const std::shared_ptr<std::iostream>& stream);

} // namespace YSS
} // namespace QuendalCloud
