#pragma once

#include <array>
#include <mutex>

typedef void CURL;
typedef void CURLSH;

namespace QuendalCloud {
namespace YSS {

// One place for an exchange. Its easy handle has never performed: libcurl
// 7.88 carries state of a finished transfer into the next one on the same
// handle (a folded first header line then reads freed memory), so every
// exchange gets a fresh handle. The slot's share keeps what should outlive a
// handle: the open connections, resolved names and TLS sessions. A slot is
// lent to one exchange at a time, so its share never serves two transfers at
// once; libcurl does not support sharing connections between concurrent
// transfers on different threads.
struct CurlSlot
{
    CURL* handle = nullptr;
    CURLSH* share = nullptr;
    // One lock per kind of shared data, so that libcurl may nest two kinds.
    std::array<std::mutex, 8> shareLocks;
};

} // namespace YSS
} // namespace QuendalCloud
