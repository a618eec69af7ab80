#pragma once

#include "storage/foundation/HttpTypes.h"

namespace QuendalCloud {
namespace YSS {

// A request's transfer-progress handler with the user data handed back to it.
struct ProgressHook
{
    ProgressFunction handler;
    void* userData = nullptr;
};

} // namespace YSS
} // namespace QuendalCloud
