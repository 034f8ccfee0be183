// Small helpers shared by the action classes: the create() convention and interpolation.
#pragma once

#include <new>
#include <utility>

namespace engine {

// Allocates without throwing and hands the new action to the autorelease pool, so the node (or
// composite) that takes it owns it. Null when allocation fails.
template <class T, class... Args>
T* makeAction(Args&&... args) {
    T* p = new (std::nothrow) T(std::forward<Args>(args)...);
    if (p) p->autorelease();
    return p;
}

// Written so that t = 0 gives exactly `from` and t = 1 exactly `to`.
inline float lerp(float from, float to, float t) {
    return from * (1 - t) + to * t;
}

}  // namespace engine
