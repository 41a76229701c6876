// A value per object, found in constant time: open addressing over a table at most half full,
// kept between uses so that filling it again with as many keys does not allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Key, class Value> class PointerSlots {
public:
    // Empty, with room for that many keys.
    void reset(std::size_t keys) {
        std::size_t size = 16;
        while (size < 2 * keys)
            size *= 2;
        slots_.assign(size, Slot{});
        count_ = 0;
    }
    // The key's value, a value-initialised one added when the key is new; more keys than reset
    // made room for make the table grow, and a table never reset gets its first room here.
    Value& add(const Key* key) {
        if (slots_.empty())
            reset(0);
        Slot* slot = probe(key);
        if (slot->key)
            return slot->value;
        if (2 * (count_ + 1) > slots_.size()) {
            grow();
            slot = probe(key);
        }
        slot->key = key;
        ++count_;
        return slot->value;
    }
    // Null when the key was not added, also on a table never reset.
    Value* find(const Key* key) {
        if (slots_.empty())
            return nullptr;
        Slot* slot = probe(key);
        return slot->key ? &slot->value : nullptr;
    }
    std::size_t memUsage() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };
    Slot* probe(const Key* key) {
        // At most half the slots are taken, so an empty one is always near.
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15u & mask;
        while (slots_[at].key && slots_[at].key != key)
            at = (at + 1) & mask;
        return &slots_[at];
    }
    void grow() {
        const std::size_t size = 2 * slots_.size();
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        for (Slot& slot : old)
            if (slot.key)
                *probe(slot.key) = std::move(slot);
    }
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};
