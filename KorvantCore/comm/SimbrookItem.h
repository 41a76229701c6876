// One signal of a process-simulation coupling: its name in the shared memory, the alias by
// which the model addresses it, its value type, the last value seen or set, the direction, its
// place in the data area and the control that hears of its changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <string>

class TransientObject;

struct KORVANT_CORE_API SimbrookItem {
    // Value types by their VARIANT numbers.
    enum Type : std::uint16_t {
        typeNone = 0,
        typeInt = 2,
        typeDint = 3,
        typeReal = 4,
        typeBool = 11,
        // Files of older versions give the byte type this number.
        typeByteOfFile = 16,
        typeByte = 17,
        typeWord = 18,
        typeDword = 19,
    };
    // "BOOL;BYTE;WORD;INT;DWORD;DINT;REAL"
    static const char* const typeChoices;

    std::string name;
    ZYQ_TableString alias;
    std::uint16_t type = typeNone;
    // The last value: a bit as 0 or -1, a byte, 16 or 32 bits, or a float's bits.
    std::uint32_t value = 0;
    bool pendingWrite = false;
    PathVar control;
    bool input = true;
    std::int32_t offset = -1;
    std::int32_t simbrookType = 0;

    SimbrookItem() = default;
    // Everything but the cached value and the pending write.
    SimbrookItem(const SimbrookItem& other);
    SimbrookItem& operator=(const SimbrookItem&) = delete;

    // The type's name; null for a type value without one.
    static const char* typeName(std::uint16_t type);
    // The type of a name, letter case aside; none for any other text.
    static std::uint16_t typeOfName(const char* text);
    // The type that belongs to a directory type code (codes outside 8 to 13 are bits).
    static std::uint16_t typeOfCode(std::int32_t code);

    // Whether the item's type takes a directory entry of the type code.
    bool fitsCode(std::int32_t code) const;
    // Takes the entry's type (by its code), direction, offset and code.
    void takeEntry(std::int32_t entryOffset, bool entryInput, std::int32_t code);

    // The value at the item's offset into `out` and the cache; whether it differs from the
    // cached one.
    bool readFromMemory(const std::uint8_t* data, TransientObject& out);
    // The cached value to its offset; the pending write is done.
    void writeToMemory(std::uint8_t* data);
    // The cached value decoded by the type code, as readFromMemory gives it.
    void cachedByCode(TransientObject& out) const;
    // The cached value by the item's type; false for a type without name.
    bool cachedByType(TransientObject& out) const;
    // Stores a value the type takes and marks it for writing; 0, or the number of the
    // message that refuses it (type mismatch, out of range).
    std::uint32_t setCached(const TransientObject& newValue);
};
