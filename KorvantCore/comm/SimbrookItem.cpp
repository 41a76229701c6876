/*
 * Translates one signal between script values, a 32-bit cache and the bytes of the data area. Two
 * descriptions of the type work side by side: simbrookType decides how memory is read and written,
 * while type decides which script values are accepted and how the cache is returned. takeEntry
 * sets both from a directory entry, and fitsCode tells whether a type chosen elsewhere agrees with
 * a code. setCached only marks the value as pending; it reaches memory with writeToMemory.
 */
#include "KorvantCore/comm/SimbrookItem.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"

#include <bit>
#include <cstring>

namespace {

using Value = TransientObject;

// "Type mismatch."
constexpr std::uint32_t typeMismatchMessage = 9169;
// The largest finite float, written as a double so that the range check takes place before the
// narrowing.
constexpr double largestFloat = 3.4028234663852886e38;

struct TypeRow {
    std::uint16_t type;
    const char* name;
};
constexpr TypeRow typeRows[] = {
    {SimbrookItem::typeBool, "BOOL"},   {SimbrookItem::typeByte, "BYTE"},
    {SimbrookItem::typeWord, "WORD"},   {SimbrookItem::typeInt, "INT"},
    {SimbrookItem::typeDword, "DWORD"}, {SimbrookItem::typeDint, "DINT"},
    {SimbrookItem::typeReal, "REAL"},
};

// Both byte types behave alike; switching on the result spares each method a second case.
std::uint16_t normalType(std::uint16_t type) {
    return type == SimbrookItem::typeByteOfFile ? SimbrookItem::typeByte : type;
}

// Codes outside 8 to 13 mean a single bit, whose number is the code's low three bits.
// SimbrookDirectory::valueSize counts one byte for them accordingly.
bool isBitCode(std::int32_t code) {
    return code < 8 || code > 13;
}

// Copied bytewise because a signal's offset need not be a multiple of its size.
template <class Bits> Bits load(const std::uint8_t* at) {
    Bits bits;
    std::memcpy(&bits, at, sizeof bits);
    return bits;
}

template <class Bits> void store(std::uint8_t* at, Bits bits) {
    std::memcpy(at, &bits, sizeof bits);
}

} // namespace

const char* const SimbrookItem::typeChoices = "BOOL;BYTE;WORD;INT;DWORD;DINT;REAL";

// Copies the description only; the cached value and the pending write are left out.
SimbrookItem::SimbrookItem(const SimbrookItem& other)
    : name(other.name), alias(other.alias), type(other.type), control(other.control),
      input(other.input), offset(other.offset), simbrookType(other.simbrookType) {}

const char* SimbrookItem::typeName(std::uint16_t type) {
    type = normalType(type);
    for (const TypeRow& row : typeRows)
        if (row.type == type)
            return row.name;
    return nullptr;
}

// Ignores case and gives typeNone for null as well as for an unknown name. BYTE yields typeByte,
// never typeByteOfFile.
std::uint16_t SimbrookItem::typeOfName(const char* text) {
    if (!text)
        return typeNone;
    for (const TypeRow& row : typeRows)
        if (compareNamesNoCase(text, row.name) == 0)
            return row.type;
    return typeNone;
}

std::uint16_t SimbrookItem::typeOfCode(std::int32_t code) {
    switch (code) {
    case 8:
        return typeByte;
    case 9:
        return typeWord;
    case 10:
        return typeInt;
    case 11:
        return typeDword;
    case 12:
        return typeDint;
    case 13:
        return typeReal;
    default:
        return typeBool;
    }
}

bool SimbrookItem::fitsCode(std::int32_t code) const {
    switch (normalType(type)) {
    case typeInt:
        return code == 10;
    // DINT and DWORD are interchangeable here: both take 32 bits and are handled alike in
    // setCached and cachedByType.
    case typeDint:
    case typeDword:
        return code == 11 || code == 12;
    case typeReal:
        return code == 13;
    case typeBool:
        return code >= 0 && code <= 7;
    case typeByte:
        return code == 8;
    case typeWord:
        return code == 9;
    // An item whose type is not in the list puts no demand on the code.
    default:
        return true;
    }
}

void SimbrookItem::takeEntry(std::int32_t entryOffset, bool entryInput, std::int32_t code) {
    type = typeOfCode(code);
    input = entryInput;
    offset = entryOffset;
    simbrookType = code;
}

void SimbrookItem::cachedByCode(Value& out) const {
    switch (simbrookType) {
    case 8:
        out.setInteger(static_cast<std::uint8_t>(value));
        break;
    case 9:
        out.setInteger(static_cast<std::uint16_t>(value));
        break;
    case 10:
        out.setInteger(static_cast<std::int16_t>(value));
        break;
    case 11:
    // Code 11 is returned as a signed number too: the bits 0xFFFFFFFF come out as -1.
    case 12:
        out.setInteger(static_cast<std::int32_t>(value));
        break;
    case 13:
        out.setNumber(Value::kindReal, std::bit_cast<float>(value));
        break;
    default:
        out.setBoolean(value != 0);
    }
}

// Returns whether the value differs from the cache, and fills out either way. The offset must lie
// inside the data area, as Entry::inBlock tells; it is not tested here.
bool SimbrookItem::readFromMemory(const std::uint8_t* data, Value& out) {
    const std::uint8_t* at = data + offset;
    std::uint32_t now;
    bool changed;
    if (isBitCode(simbrookType)) {
        // A set bit becomes all ones, the same pattern setCached stores for true, so comparing
        // whole words is enough. Code 3 with the byte 0x08 gives 0xFFFFFFFF.
        now = (*at >> (simbrookType & 7)) & 1 ? 0xFFFFFFFFu : 0;
        changed = now != value;
    } else if (simbrookType == 13) {
        now = load<std::uint32_t>(at);
        // Compared as floats, not as bits: 0 and -0 count as equal, while a NaN counts as changed
        // on every read.
        changed = std::bit_cast<float>(now) != std::bit_cast<float>(value);
    } else if (simbrookType == 8) {
        now = *at;
        // Only the low byte of the cache is compared, as only that much comes from memory; the
        // 16-bit codes do the same with their low half.
        changed = now != (value & 0xFF);
    } else if (simbrookType == 9 || simbrookType == 10) {
        now = load<std::uint16_t>(at);
        changed = now != (value & 0xFFFF);
    } else {
        now = load<std::uint32_t>(at);
        changed = now != value;
    }
    if (changed)
        value = now;
    cachedByCode(out);
    return changed;
}

void SimbrookItem::writeToMemory(std::uint8_t* data) {
    std::uint8_t* at = data + offset;
    if (isBitCode(simbrookType)) {
        // The other seven bits of the byte belong to other signals and are kept: code 3 makes the
        // mask 0x08, so true turns 0x41 into 0x49 and false turns 0x49 back into 0x41.
        const auto bit = static_cast<std::uint8_t>(1u << (simbrookType & 7));
        *at = value ? *at | bit : *at & ~bit;
    } else if (simbrookType == 8) {
        *at = static_cast<std::uint8_t>(value);
    } else if (simbrookType == 9 || simbrookType == 10) {
        store(at, static_cast<std::uint16_t>(value));
    } else {
        store(at, value);
    }
    // From here on the cache and memory agree, so no write is owed.
    pendingWrite = false;
}

// Chooses by the declared type, unlike cachedByCode, and returns false with out untouched when
// there is no known type.
bool SimbrookItem::cachedByType(Value& out) const {
    switch (normalType(type)) {
    case typeBool:
        out.setBoolean(value != 0);
        return true;
    case typeByte:
        out.setInteger(static_cast<std::uint8_t>(value));
        return true;
    case typeWord:
        out.setInteger(static_cast<std::uint16_t>(value));
        return true;
    case typeInt:
        out.setInteger(static_cast<std::int16_t>(value));
        return true;
    case typeDint:
    case typeDword:
        out.setInteger(static_cast<std::int32_t>(value));
        return true;
    case typeReal:
        out.setNumber(Value::kindReal, std::bit_cast<float>(value));
        return true;
    default:
        return false;
    }
}

// Checks first and stores last: on an error the old value and the pending flag stay as they were.
// The result is 0 or a message number.
std::uint32_t SimbrookItem::setCached(const Value& newValue) {
    const std::uint8_t kind = newValue.getKind();
    const bool integer = kind == Value::kindInteger;
    const std::int32_t number = integer ? newValue.getInteger() : 0;
    std::uint32_t bits;
    switch (normalType(type)) {
    case typeInt:
        if (!integer)
            return typeMismatchMessage;
        if (number < -32768 || number > 32767)
            return CommonMessages::outOfRange;
        // Keeps the 16-bit pattern: -2 is stored as 0xFFFE, and cachedByType turns it back into
        // -2.
        bits = static_cast<std::uint16_t>(number);
        break;
    case typeDint:
    case typeDword:
        if (!integer)
            return typeMismatchMessage;
        bits = static_cast<std::uint32_t>(number);
        break;
    case typeReal: {
        // Reals and the values of physical units.
        if (!integer && kind > Value::kindMagnitude)
            return typeMismatchMessage;
        const double real = integer ? number : newValue.getNumber();
        // Written as a negated range so that a NaN, for which every comparison is false, is
        // refused as well.
        if (!(real >= -largestFloat && real <= largestFloat))
            return CommonMessages::outOfRange;
        bits = std::bit_cast<std::uint32_t>(static_cast<float>(real));
        break;
    }
    case typeBool:
        if (kind != Value::kindBoolean)
            return typeMismatchMessage;
        bits = newValue.getBoolean() ? 0xFFFFFFFFu : 0;
        break;
    case typeByte:
        if (!integer)
            return typeMismatchMessage;
        // Takes signed and unsigned bytes alike, but reading is unsigned: -1 is stored as 0xFF and
        // comes back as 255.
        if (number < -128 || number > 255)
            return CommonMessages::outOfRange;
        bits = static_cast<std::uint8_t>(number);
        break;
    case typeWord:
        if (!integer)
            return typeMismatchMessage;
        if (number > 65535)
            return CommonMessages::outOfRange;
        bits = static_cast<std::uint16_t>(number);
        break;
    default:
        return typeMismatchMessage;
    }
    value = bits;
    pendingWrite = true;
    return 0;
}
