// The handles that static initialisers point at fixed names while the core loads, with their
// texts; they are interned in one go when the core starts. Texts are not copied: they are the
// initialisers' own constant texts.
#pragma once

#include <cstdint>

class ZYQ_TableString;

class InitialNameQueue {
public:
    struct Pair {
        ZYQ_TableString* handle;
        const char* text;
    };

    InitialNameQueue();
    InitialNameQueue(const InitialNameQueue&) = delete;
    InitialNameQueue& operator=(const InitialNameQueue&) = delete;
    ~InitialNameQueue();

    // Doubles the capacity when the new last index reaches it.
    void append(ZYQ_TableString* handle, const char* text);

    std::int32_t lastIndex() const { return last_; }
    const Pair& at(std::int32_t index) const { return pairs_[index]; }

private:
    std::int32_t last_ = -1;
    std::int32_t capacity_ = 16;
    Pair* pairs_;
};
