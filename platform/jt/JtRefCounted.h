// Toolkit objects live as long as someone holds them: an atomic use count, since the toolkit's
// rendering and storage threads hold nodes as well, and the object deletes itself when the last
// holder lets go.
#pragma once

#include "platform/jt/JtExport.h"

#include <atomic>
#include <cstdint>
#include <utility>

class JT_API JtRefCounted {
public:
    JtRefCounted();
    // A copy is a new object: nobody holds it yet.
    JtRefCounted(const JtRefCounted&);
    JtRefCounted& operator=(const JtRefCounted&) = delete;

    void ref() const { useCount_.fetch_add(1, std::memory_order_relaxed); }
    // Deletes the object when this was its last holder.
    void unref() const;
    std::int32_t useCount() const { return useCount_.load(std::memory_order_acquire); }
    // How many toolkit objects exist in the process: what a test sees to know that releasing a
    // scene let go of everything in it.
    static std::int64_t liveObjects();

protected:
    virtual ~JtRefCounted();

private:
    mutable std::atomic<std::int32_t> useCount_{0};
};

// A shared hold on a toolkit object.
template <class T> class JtRef {
public:
    JtRef() = default;
    JtRef(std::nullptr_t) {}
    JtRef(T* object) : object_(object) { hold(); }
    JtRef(const JtRef& other) : object_(other.object_) { hold(); }
    JtRef(JtRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U> JtRef(const JtRef<U>& other) : object_(other.get()) { hold(); }
    ~JtRef() { release(); }

    JtRef& operator=(JtRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const JtRef& a, const JtRef& b) { return a.object_ == b.object_; }

private:
    void hold() {
        if (object_)
            object_->ref();
    }
    void release() {
        if (object_)
            object_->unref();
    }

    T* object_ = nullptr;
};

template <class T, class... Args> JtRef<T> makeJtRef(Args&&... args) {
    return JtRef<T>(new T(std::forward<Args>(args)...));
}
