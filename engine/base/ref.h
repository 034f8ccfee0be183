// Intrusive reference counting. Objects start with one reference owned by their creator;
// autorelease() hands that reference to the pool, which is drained after every frame, so an object
// released inside its own handler lives until the handler has returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    uint32_t referenceCount() const { return refs_; }

private:
    uint32_t refs_ = 1;
};

// The pool of pending releases; the scene manager drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { pending_.push_back(r); }
    void drain();
    size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// Owning pointer that retains what it holds.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// The game's create() convention: allocate without throwing, run init, hand the new object to the
// pool; null when allocation or init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* p = new (std::nothrow) T(std::forward<Args>(args)...);
    if (p && p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

}  // namespace engine
