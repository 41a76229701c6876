// The names a declaration has collected before its type is known, with their lines. The entries
// live in the compilation's scratch arena and grow in steps of 8.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class ScratchArena;

class KORVANT_CORE_API PendingNames {
public:
    struct Entry {
        const char* name;
        std::int32_t line;
    };

    void attach(ScratchArena& arena) {
        arena_ = &arena;
        clear();
    }
    // The list holds this one name.
    void start(const char* name, std::int32_t line);
    void add(const char* name, std::int32_t line);
    // Whether the list holds the name, letter case aside.
    bool contains(const char* name) const;
    void clear() {
        entries_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }

    std::int32_t count() const { return count_; }
    const Entry& operator[](std::int32_t i) const { return entries_[i]; }

private:
    ScratchArena* arena_ = nullptr;
    Entry* entries_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
};
