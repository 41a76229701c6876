// Values in a model's keyword text: a new line with the kind's type byte, then the value. The
// plain kinds are written and read here: numbers, dates, booleans, strings, objects, paths, void
// and arrays of them; the kinds whose form belongs to lists, accesses and methods are not yet.
#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Kinds 0-22 are written as kind + 100, kinds 23-35 as kind + 114.
char typeByte(std::uint8_t kind) {
    return static_cast<char>(kind <= TransientObject::kindIndex ? kind + 100 : kind + 114);
}

// Older files name the kind, or give it as one letter.
constexpr const char* legacyTypeNames[] = {
    "INTEGER",       "REAL",          "LENGTH",       "WEIGHT",     "SPEED",        "TIME",
    "ACCELERATION",  "MAGNITUDE",     "DATE",         "DATETIME",   "TIMESEQUENCE", "BOOLEAN",
    "STRING",        "OBJECT",        "PATHVAR",      "TOLVANEOBJ", "LIST",         "LISTVAR",
    "VOID",          "TOLVOBJACCESS", "EXTOBJACCESS", "LISTACCESS", "LISTINDEX",    "LISTRANGE",
    "LISTVARACCESS", "LISTPARAM",     "METHOD",       "ACTIVEX",    "ANY",          "ERRORSTRING",
    "TRIGGER",       "FORMULA",       "ERROR",        "CORE",       "NOTYPE",
};

std::uint8_t kindOfWord(std::string_view word) {
    const auto first = static_cast<unsigned char>(word.empty() ? 0 : word[0]);
    if (first >= 100)
        return static_cast<std::uint8_t>(first <= 136 ? first - 100 : first - 114);
    if (word.size() > 1) {
        if (word == "NWDATA")
            return TransientObject::kindObject;
        for (std::size_t i = 0; i < std::size(legacyTypeNames); ++i)
            if (word == legacyTypeNames[i])
                return static_cast<std::uint8_t>(i < 24 ? i : i + 1);
        return TransientObject::kindNone;
    }
    if (first >= 'A' && first <= 'Z')
        return static_cast<std::uint8_t>(first - 'A');
    return static_cast<std::uint8_t>(first - 64);
}

// Marks a void value that holds the saved number of an object until relocation.
constexpr std::uint64_t savedObjectMark = 0x4F424A4E554D0000ull;

bool isWrittenKind(std::uint8_t kind) {
    return kind <= TransientObject::kindDateTime || kind == TransientObject::kindBoolean ||
           kind == TransientObject::kindString || kind == TransientObject::kindObject ||
           kind == TransientObject::kindPathVar || kind == TransientObject::kindIndex ||
           kind == TransientObject::kindVoid;
}

// The most elements an array holds: a saved size beyond it comes from a damaged file.
constexpr std::int64_t arrayElementLimit = 16777215;

bool isSavedElementKind(std::uint8_t kind) {
    return kind <= TransientObject::kindDateTime || kind == TransientObject::kindBoolean ||
           kind == TransientObject::kindString || kind == TransientObject::kindPathVar ||
           kind == TransientObject::kindAny;
}

bool isWrittenValue(const TransientObject& value) {
    return isWrittenKind(value.getKind()) || (value.getKind() == TransientObject::kindArray &&
                                              isSavedElementKind(value.elementKind()));
}

std::size_t elementCountOf(std::int32_t firstSize, std::int32_t secondSize) {
    return static_cast<std::size_t>(firstSize) *
           static_cast<std::size_t>(secondSize > 0 ? secondSize : 1);
}

// The element kind as a character, the array's own reference (none: nothing refers to an array
// element here), the sizes and the open-size flag, then the elements, the first index fastest.
// An element of kind any is written in full, an absent one as void.
void writeArray(const TransientObject& array, ObjFileWriter& writer) {
    using T = TransientObject;
    const std::uint8_t kind = array.elementKind();
    writer.writeSpacedChar(static_cast<char>(kind + 100));
    writer.writeObjectRef(nullptr);
    writer.writeSpacedInt(array.firstSize());
    writer.writeSpacedInt(array.secondSize());
    writer.writeBool(array.openSize());
    const std::size_t count =
        array.firstSize() > 0 ? elementCountOf(array.firstSize(), array.secondSize()) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const void* block = array.elementBlock();
        switch (kind) {
        case T::kindInteger:
            writer.writeSpacedInt(static_cast<const std::int32_t*>(block)[i]);
            break;
        case T::kindBoolean:
            writer.writeBool(static_cast<const std::uint8_t*>(block)[i] != 0);
            break;
        case T::kindString: {
            const char* text = static_cast<const char* const*>(block)[i];
            writer.writeString(text ? text : "");
            break;
        }
        case T::kindPathVar:
            PathVar::writeTo(static_cast<const PathVar*>(block) + i, writer);
            break;
        case T::kindAny:
            if (const T* element = static_cast<const T* const*>(block)[i])
                element->writeTo(writer);
            else
                MethodLanguageStatics::voidValue.writeTo(writer);
            break;
        default:
            writer.writeSpacedDouble(static_cast<const double*>(block)[i]);
            break;
        }
    }
}

// What writeArray wrote. Sizes a damaged file gives beyond what an array holds give void and a
// line on the console, before anything is allocated.
void readArray(TransientObject& value, ObjFileReader& reader) {
    using T = TransientObject;
    const auto kind =
        static_cast<std::uint8_t>(static_cast<unsigned char>(reader.readChar()) - 100);
    reader.readHex64();
    const std::int32_t firstSize = reader.readInt();
    const std::int32_t secondSize = reader.readInt();
    const bool openSize = reader.readBool();
    const std::int64_t count = static_cast<std::int64_t>(firstSize) *
                               (secondSize > 0 ? static_cast<std::int64_t>(secondSize) : 1);
    if (!isSavedElementKind(kind) || firstSize < 0 || secondSize < 0 || count > arrayElementLimit) {
        consoleWriteLine(("Invalid array of " + std::to_string(firstSize) + " x " +
                          std::to_string(secondSize) + " elements in a saved value.")
                             .c_str(),
                         consolePrint);
        value.setVoid();
        reader.skipToNextLine();
        return;
    }
    value.setArray(kind, firstSize, secondSize, openSize);
    void* block = value.elementBlock();
    for (std::int64_t i = 0; i < (firstSize > 0 ? count : 0); ++i) {
        switch (kind) {
        case T::kindInteger:
            static_cast<std::int32_t*>(block)[i] = reader.readInt();
            break;
        case T::kindBoolean:
            static_cast<std::uint8_t*>(block)[i] = reader.readBool() ? 1 : 0;
            break;
        case T::kindString:
            static_cast<char**>(block)[i] = BaseDLL::FastStrDup1(reader.readString());
            break;
        case T::kindPathVar:
            (static_cast<PathVar*>(block) + i)->readFrom(reader);
            break;
        case T::kindAny: {
            T* element = T::allocate();
            T::readFrom(*element, reader);
            static_cast<T**>(block)[i] = element;
            break;
        }
        default:
            static_cast<double*>(block)[i] = reader.readDouble();
            break;
        }
    }
}

bool isConstantCell(const ByteCode& code, std::int64_t index) {
    const std::uint8_t* kinds = code.cellKinds();
    return kinds && index >= 0 && static_cast<std::size_t>(index) < code.cellCount() &&
           (kinds[index] == ByteCode::cellValue || kinds[index] == ByteCode::cellBuiltinValue);
}

std::int64_t constantIndexOf(const ByteCode& code, const TransientObject* value) {
    for (std::size_t i = 0; i < code.cellCount(); ++i)
        if (isConstantCell(code, static_cast<std::int64_t>(i)) &&
            ByteCode::pointerOf<TransientObject>(code.cells()[i]) == value)
            return static_cast<std::int64_t>(i);
    return -1;
}

std::int64_t slotIndexOf(std::span<TransientObject* const> slots, const TransientObject* value) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == value)
            return static_cast<std::int64_t>(i);
    return -1;
}

// A damaged file names a slot or constant that is not there: the operand reads as void.
TransientObject* invalidOperand(char letter, std::int64_t index) {
    const std::string line = std::string("Invalid operand ") + letter + " " +
                             std::to_string(index) + " in a saved method frame.";
    consoleWriteLine(line.c_str(), consolePrint);
    return &MethodLanguageStatics::voidValue;
}

TransientObject* readOperandValue(ObjFileReader& reader, std::uint8_t storage) {
    TransientObject* value = TransientObject::allocate();
    TransientObject::readFrom(*value, reader);
    value->relocate();
    value->setStorage(storage);
    return value;
}

// A constant that is no constant of the code: the shared booleans and void stay shared.
TransientObject* sharedOrTemporary(TransientObject* value) {
    TransientObject* shared = nullptr;
    if (value->getKind() == TransientObject::kindBoolean)
        shared = value->getBoolean() ? &MethodLanguageStatics::trueValue
                                     : &MethodLanguageStatics::falseValue;
    else if (value->getKind() == TransientObject::kindVoid)
        shared = &MethodLanguageStatics::voidValue;
    if (!shared)
        return value;
    TransientObject::recycle(value);
    return shared;
}

} // namespace

void TransientObject::writeOperandTo(ObjFileWriter& writer, std::span<TransientObject* const> slots,
                                     const ByteCode& code) const {
    std::int64_t index = 0;
    switch (storage_) {
    case storageVariable:
        writer.writeKeyword("V");
        index = slotIndexOf(slots, this);
        break;
    case storageLoop:
        writer.writeKeyword("L");
        writeTo(writer);
        return;
    case storageConstant:
        writer.writeKeyword("C");
        index = constantIndexOf(code, this);
        break;
    default:
        writer.writeKeyword("-");
        writeTo(writer);
        return;
    }
    writer.writeSpacedInt64(index);
    if (index < 0)
        writeTo(writer);
}

TransientObject* TransientObject::readOperandFrom(ObjFileReader& reader,
                                                  std::span<TransientObject* const> slots,
                                                  const ByteCode& code) {
    const std::string_view word = reader.peekKeyword();
    if (word.size() != 1)
        return nullptr;
    const char letter = word[0];
    reader.consumeKeyword();
    if (letter == '-')
        return readOperandValue(reader, storageTemporary);
    if (letter == 'L')
        return readOperandValue(reader, storageLoop);
    const std::int64_t index = reader.readInt64();
    if (index == -1 && letter == 'C')
        return sharedOrTemporary(readOperandValue(reader, storageTemporary));
    if (index == -1)
        return readOperandValue(reader, storageTemporary);
    if (letter == 'V')
        return index >= 0 && static_cast<std::uint64_t>(index) < slots.size()
                   ? slots[static_cast<std::size_t>(index)]
                   : invalidOperand(letter, index);
    return isConstantCell(code, index) ? ByteCode::pointerOf<TransientObject>(code.cells()[index])
                                       : invalidOperand(letter, index);
}

bool TransientObject::writeTo(ObjFileWriter& writer) const {
    const std::uint8_t kind = isWrittenValue(*this) ? kind_ : std::uint8_t{kindVoid};
    const char type = typeByte(kind);
    writer.writeKeyword(std::string_view(&type, 1));
    switch (kind) {
    case kindInteger:
        writer.writeSpacedInt(small_);
        break;
    case kindBoolean:
        writer.writeBool(getBoolean());
        break;
    case kindString:
        writer.writeString(getString());
        break;
    case kindObject:
        writer.writeObjectRef(static_cast<const NwObj*>(payload_.pointer));
        break;
    case kindPathVar:
        PathVar::writeTo(getPathVar(), writer);
        break;
    case kindVoid:
        break;
    case kindArray:
        writeArray(*this, writer);
        break;
    default:
        writer.writeSpacedDouble(payload_.real);
        if (kind == kindMagnitude)
            writer.writeSpacedInt(std::bit_cast<std::int32_t>(signature()));
        break;
    }
    return kind == kind_;
}

bool TransientObject::readFrom(TransientObject& value, ObjFileReader& reader) {
    const std::uint8_t kind = kindOfWord(reader.peekKeyword());
    if (!isWrittenKind(kind) && kind != kindError && kind != kindArray) {
        // A kind whose form is not read here: its line, or the block opening on it, is
        // dropped.
        value.setVoid();
        reader.skipValue();
        return false;
    }
    reader.consumeKeyword();
    switch (kind) {
    case kindInteger:
        value.setInteger(reader.readInt());
        return true;
    case kindBoolean:
        value.setBoolean(reader.readBool());
        return true;
    case kindString:
        value.setString(reader.readString());
        return true;
    case kindError:
        value.setError(reader.readString());
        return true;
    case kindObject:
        // Void, holding the saved number, until relocate turns it into the object: a value
        // that is never relocated names no object.
        value.setVoid();
        value.payload_.pointer = reinterpret_cast<void*>(
            static_cast<std::uintptr_t>(std::min<std::uint64_t>(reader.readHex64(), UINTPTR_MAX)));
        value.extra_.bits = savedObjectMark;
        return true;
    case kindPathVar: {
        PathVar* path = PathVar::readNew(reader);
        value.setPathVar(path ? path : PathVar::create(), true);
        return true;
    }
    case kindVoid:
        value.setVoid();
        return true;
    case kindArray:
        readArray(value, reader);
        return value.kind_ == kindArray;
    case kindMagnitude: {
        const double number = reader.readDouble();
        value.setMagnitude(number, std::bit_cast<Signature>(reader.readInt()));
        return true;
    }
    case kindDate:
    case kindDateTime:
        value.setNumber(static_cast<Kind>(kind), PhysDate::readFromDisk(reader.readDouble()));
        return true;
    default:
        value.setNumber(static_cast<Kind>(kind), reader.readDouble());
        return true;
    }
}

void TransientObject::relocate() {
    if (kind_ == kindArray && elementKind_ == kindAny) {
        for (std::int32_t i = 0; i < elementCount(); ++i)
            if (TransientObject* element = static_cast<TransientObject**>(payload_.pointer)[i])
                element->relocate();
        return;
    }
    if (kind_ != kindVoid || extra_.bits != savedObjectMark)
        return;
    const auto number =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(payload_.pointer));
    Object* found = number != 0 && number <= ObjFileReader::maxObjectNumber
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    auto* object = dynamic_cast<NwObj*>(found);
    if (!object && number != 0)
        reportMissingRelocation(number);
    extra_.bits = 0;
    setObject(object);
}
