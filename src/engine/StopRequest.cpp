// The flag behind StopRequest; lock-free, so a signal handler may set it.
#include "engine/StopRequest.h"

#include <atomic>

namespace {
std::atomic<bool> raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free flag");
}  // namespace

namespace StopRequest {

void Raise() noexcept { raised.store(true, std::memory_order_relaxed); }
bool Raised() noexcept { return raised.load(std::memory_order_relaxed); }
void Clear() noexcept { raised.store(false, std::memory_order_relaxed); }

}  // namespace StopRequest
