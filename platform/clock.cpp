// The loop's clock: the monotonic clock in milliseconds.
#include "platform/platform.h"

#include <chrono>

uint64_t ClockMs() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
}
