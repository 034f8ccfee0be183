#include "tests/rooms/common/alloc_failure.h"

#include <atomic>
#include <new>

namespace {

std::atomic<std::size_t> armedSize{0};
std::atomic<bool> failed{false};

}  // namespace

namespace game_test {

void failNextAllocationOf(std::size_t size) {
    failed = false;
    armedSize = size;
}

bool allocationFailed() {
    return failed;
}

}  // namespace game_test

// Every allocation without throwing goes through the ordinary one, so what it hands out is freed
// by the ordinary delete; only the armed size fails, once.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    std::size_t armed = armedSize.load();
    if (armed != 0 && armed == size && armedSize.compare_exchange_strong(armed, 0)) {
        failed = true;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
