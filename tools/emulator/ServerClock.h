#pragma once

#include <atomic>
#include <cstdint>

namespace YssEmulator {

// The emulator's clock: the system clock moved by a settable offset.
class ServerClock {
public:
    explicit ServerClock(int64_t offsetSeconds = 0);
    int64_t Now() const;  // seconds since 1970
    void SetOffset(int64_t seconds);
    int64_t Offset() const;

private:
    std::atomic<int64_t> mOffset;
};

}  // namespace YssEmulator
