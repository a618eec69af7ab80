#pragma once

#include <functional>
#include <memory>

namespace QuendalCloud {
namespace YSS {

class YssClient;

// The caller's own object, handed back unchanged to the handler of an
// asynchronous operation.
class AsyncContext
{
public:
    virtual ~AsyncContext() = default;
};

// Called once, on the executor's thread, with the facade, the request copy
// that was sent, its outcome and the caller's context.
template <typename Request, typename Outcome>
using AsyncHandler = std::function<void(const YssClient*, const Request&, const Outcome&,
                                        const std::shared_ptr<const AsyncContext>&)>;

} // namespace YSS
} // namespace QuendalCloud
