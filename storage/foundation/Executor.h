#pragma once

#include <memory>

#include "storage/foundation/ExecutorTask.h"

namespace QuendalCloud {
namespace YSS {

class Executor
{
public:
    virtual ~Executor() = default;
    // Takes the task over; runs it once, away from the caller's thread, or
    // destroys it unrun when the executor is shutting down.
    virtual void execute(std::unique_ptr<ExecutorTask> task) = 0;
};

} // namespace YSS
} // namespace QuendalCloud
