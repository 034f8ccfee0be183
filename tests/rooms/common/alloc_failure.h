// Makes one allocation of the game's create() convention fail, to see what a caller does when a
// layer cannot be made: the next allocation without throwing of exactly `size` bytes returns null.
#pragma once

#include <cstddef>

namespace game_test {

void failNextAllocationOf(std::size_t size);
// Whether the armed failure has happened (and so is no longer armed).
bool allocationFailed();

}  // namespace game_test
