// A value of the method language: a kind code, whether the value owns what it points at, a
// 32-bit field (integers and booleans) and a 64-bit field (reals, or a pointer to the data of
// the other kinds). Records come from a pool of 32-byte blocks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class BlockPool;
class List;

class KORVANT_CORE_API TransientObject {
public:
    enum Kind : std::uint8_t {
        kindString = 12,
        kindList = 16,
        kindVoid = 18,
    };

    static constexpr std::size_t recordSize = 32;

    TransientObject() noexcept = default;
    // Values own their payload: copying one needs the kind's own rules.
    TransientObject(const TransientObject&) = delete;
    TransientObject& operator=(const TransientObject&) = delete;
    ~TransientObject() { releaseIfOwned(); }

    // A void value in a pooled record (at most 10000 freed records are kept).
    static TransientObject* allocate();
    // Returns the record to the pool without releasing its value.
    static void freeRecord(TransientObject* record) noexcept;
    // Releases the value the record owns, then returns the record to the pool.
    static void recycle(TransientObject* record) noexcept;
    static const BlockPool& getRecordPool();

    // Frees what the value owns; the value then owns nothing.
    void releaseValue() noexcept;
    void releaseIfOwned() noexcept {
        if (ownsValue_)
            releaseValue();
    }
    void setVoid() noexcept {
        releaseIfOwned();
        kind_ = kindVoid;
    }
    void setList(List* list) noexcept {
        releaseIfOwned();
        kind_ = kindList;
        payload_.pointer = list;
    }
    // An owned copy of the text; a null text stores "".
    void setString(const char* text);

    std::uint8_t getKind() const { return kind_; }
    bool ownsValue() const { return ownsValue_ != 0; }
    // The text of a string value, else null.
    const char* getString() const;

private:
    union Payload {
        double real;
        void* pointer;
    };

    std::uint8_t kind_ = kindVoid;
    std::uint8_t ownsValue_ = 0;
    std::int32_t value_ = 0;
    Payload payload_{};
};
