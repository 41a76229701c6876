// One counted reference to a toolkit object, given up when the holder goes.
#pragma once

#include <utility>

namespace meshvert {

template <class T> class MshkHold {
public:
    MshkHold() = default;
    // Takes over a reference the caller has (a create function's result).
    explicit MshkHold(T* object) : object_(object) {}
    ~MshkHold() { reset(); }
    MshkHold(const MshkHold&) = delete;
    MshkHold& operator=(const MshkHold&) = delete;
    MshkHold(MshkHold&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    MshkHold& operator=(MshkHold&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    // A further reference to an object someone else holds.
    static MshkHold shared(T* object) {
        if (object)
            object->ref();
        return MshkHold(object);
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Hands the reference to the caller.
    T* release() { return std::exchange(object_, nullptr); }
    void reset() {
        if (object_)
            std::exchange(object_, nullptr)->unref();
    }

private:
    T* object_ = nullptr;
};

} // namespace meshvert
