#include "engine/base/ref.h"

#include <cassert>

namespace engine {

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing can delete objects whose destructors autorelease more: loop until settled.
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        for (Ref* r : batch)
            r->release();
    }
}

}  // namespace engine
