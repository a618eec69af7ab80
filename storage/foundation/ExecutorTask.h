#pragma once

#include <functional>
#include <utility>

namespace QuendalCloud {
namespace YSS {

// One unit of work handed to an Executor, which owns it from then on.
class ExecutorTask
{
public:
    explicit ExecutorTask(std::function<void()> function) : mFunction(std::move(function)) {}

    void run()
    {
        if (mFunction) {
            mFunction();
        }
    }

private:
    std::function<void()> mFunction;
};

} // namespace YSS
} // namespace QuendalCloud
