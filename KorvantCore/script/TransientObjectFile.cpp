// Values in a model's keyword text: a new line with the kind's type byte, then the value. Numbers,
// dates, booleans, strings, objects, paths, void, arrays, ranges, time sequences, lists and list
// variables in their own form, access objects, name, cell and element accesses and methods are
// kept; objects are named by their saved numbers until the whole model is read. Kinds that
// cannot outlive a run (COM objects, cells, triggers, formulas, cores) are written as their type
// byte alone and read back as void.
#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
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

// Marks a void value that holds the saved number of an object until relocation; the low byte
// is the kind the value takes then.
constexpr std::uint64_t savedObjectMark = 0x4F424A4E554D0000ull;
constexpr std::uint64_t savedKindMask = 0xFFull;

bool isWrittenKind(std::uint8_t kind) {
    return kind <= TransientObject::kindDateTime || kind == TransientObject::kindBoolean ||
           kind == TransientObject::kindString || kind == TransientObject::kindObject ||
           kind == TransientObject::kindPathVar || kind == TransientObject::kindIndex ||
           kind == TransientObject::kindVoid || kind == TransientObject::kindListRange ||
           kind == TransientObject::kindNone;
}

// Kinds that hold a run's transient objects: their type byte alone is written.
bool isUnrestoredKind(std::uint8_t kind) {
    return (kind >= TransientObject::kindComObject && kind <= TransientObject::kindFormula) ||
           kind == TransientObject::kindCore;
}

// A list's own block starts on the line after its type byte; a block opened on the type's own
// line is a form this reader does not know.
bool opensBlock(ObjFileReader& reader) {
    reader.skipBlanks();
    return reader.peekByte() == '{';
}

// The access classes this reader makes from a saved class name: a plain access, and the 3D
// face of a model object.
constexpr const char* accessClassName = "TolvaneObjectAccess";
constexpr std::string_view access3DClassName = "Access3D";
// How a read access value is remade once its object is found.
enum SavedAccess : std::int32_t { borrowedAccess = 0, plainAccess = 1, access3D = 2 };

// An array value is numbered as a record, so that element accesses can refer to it.
const Object* arrayIdentity(const TransientObject* array) {
    return reinterpret_cast<const Object*>(array);
}

Object* savedObject(std::uint64_t number) {
    return number != 0 && number <= ObjFileReader::maxObjectNumber
               ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
               : nullptr;
}

// An interned name read as a string, without a reference of its own: names of attributes and
// members are interned by what holds them. Null for " 0" and for a name nothing interned.
const ZYQ_TableStringEntry* readKnownName(ObjFileReader& reader) {
    const char* text = reader.readString();
    return text ? ZYQ_TableStringEntry::find(text) : nullptr;
}

void writeName(ObjFileWriter& writer, const ZYQ_TableStringEntry* name) {
    writer.writeString(name ? name->getText() : nullptr);
}

// A path text that may follow an object's or a method's reference: this system does not carry
// a path in such values, so it is read and dropped.
void skipCarriedPath(ObjFileReader& reader) {
    reader.skipBlanks();
    if (!reader.atLineEnd() && reader.peekByte() == '"')
        reader.readString();
}

// The most elements a declared array holds: a saved size beyond it comes from a damaged file.
constexpr std::int64_t arrayElementLimit = 100000000;

bool isSavedElementKind(std::uint8_t kind) {
    return kind <= TransientObject::kindDateTime || kind == TransientObject::kindBoolean ||
           kind == TransientObject::kindString || kind == TransientObject::kindPathVar ||
           kind == TransientObject::kindAny;
}

bool isListVarKind(std::uint8_t kind) {
    return kind == TransientObject::kindListVar || kind == TransientObject::kindDetachedListVar;
}

bool isWrittenValue(const TransientObject& value) {
    return isWrittenKind(value.getKind()) ||
           (value.getKind() == TransientObject::kindArray &&
            isSavedElementKind(value.elementKind())) ||
           isListVarKind(value.getKind()) ||
           (value.getKind() == TransientObject::kindTimeSequence && value.getPointer()) ||
           value.getKind() == TransientObject::kindList ||
           value.getKind() == TransientObject::kindAccess ||
           value.getKind() == TransientObject::kindElementAccess ||
           value.getKind() == TransientObject::kindNameAccess ||
           (value.getKind() == TransientObject::kindListAccess && value.listIndexCount() == 0) ||
           (value.getKind() == TransientObject::kindMethod && value.getCore()) ||
           isUnrestoredKind(value.getKind());
}

std::size_t elementCountOf(std::int32_t firstSize, std::int32_t secondSize) {
    return static_cast<std::size_t>(firstSize) *
           static_cast<std::size_t>(secondSize > 0 ? secondSize : 1);
}

// The element kind as a character, the array's own reference (none: nothing refers to an array
// element here), the sizes and the open-size flag, then the elements, the first index fastest.
// An element of kind any is written in full, an absent one as " 0": a void element prints
// otherwise than an absent one.
void writeArray(const TransientObject& array, ObjFileWriter& writer) {
    using T = TransientObject;
    const std::uint8_t kind = array.elementKind();
    writer.writeSpacedChar(static_cast<char>(kind + 100));
    writer.writeObjectRef(arrayIdentity(&array));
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
                writer.writeSpacedInt(0);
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
    const std::uint64_t number = reader.readHex64();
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
    if (number <= ObjFileReader::maxObjectNumber)
        ObjFileReader::registerSavedRecord(&value, static_cast<int>(number));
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
            // A value in full starts on a line of its own; an absent element is " 0".
            if (reader.peekByte() == ' ') {
                reader.readInt();
                break;
            }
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

// The code of the frame whose operands are being written or read: a name access refers to the
// member path behind its name by a position in it.
const ByteCode* operandCode = nullptr;

class OperandCodeScope {
public:
    explicit OperandCodeScope(const ByteCode& code) : saved_(operandCode) { operandCode = &code; }
    ~OperandCodeScope() { operandCode = saved_; }
    OperandCodeScope(const OperandCodeScope&) = delete;
    OperandCodeScope& operator=(const OperandCodeScope&) = delete;

private:
    const ByteCode* saved_;
};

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
    const OperandCodeScope scope(code);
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
        index = constantIndexOf(code, this);
        if (index < 0 && this != &MethodLanguageStatics::voidValue &&
            this != &MethodLanguageStatics::trueValue &&
            this != &MethodLanguageStatics::falseValue) {
            // A frame's own record (a callee it calls) reads back as a temporary: written as
            // one, the text written after reading is the same.
            writer.writeKeyword("-");
            writeTo(writer);
            return;
        }
        writer.writeKeyword("C");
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
    const OperandCodeScope scope(code);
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

void TransientObject::writeOptional(const TransientObject* value, ObjFileWriter& writer) {
    if (value)
        value->writeTo(writer);
    else
        writer.writeKeyword("NULL");
}

TransientObject* TransientObject::readOptional(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) == "NULL") {
        reader.consumeKeyword();
        return nullptr;
    }
    TransientObject* value = allocate();
    readFrom(*value, reader);
    return value;
}

bool TransientObject::writeTo(ObjFileWriter& writer) const {
    const bool written = isWrittenValue(*this) && (!isListVarKind(kind_) || payload_.pointer);
    const std::uint8_t kind = written ? kind_ : std::uint8_t{kindVoid};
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
    case kindListVar:
    case kindDetachedListVar:
        static_cast<ListVar*>(payload_.pointer)->writeTo(writer);
        break;
    case kindTimeSequence:
        static_cast<TolvaneObject*>(payload_.pointer)->writeTo(writer);
        break;
    case kindList:
        writeList(writer);
        break;
    case kindAccess:
        writeAccess(writer);
        break;
    case kindListRange:
        for (int i = 0; i < 4; ++i)
            writeOptional(rangeBounds()[i], writer);
        break;
    case kindElementAccess:
        writer.writeObjectRef(arrayIdentity(accessedArray()));
        writer.writeSpacedInt(small_);
        if (const ZYQ_TableStringEntry* member = arrayMemberName())
            writeName(writer, member);
        else
            writer.writeSpacedInt64(static_cast<std::int64_t>(extra_.bits));
        break;
    case kindMethod:
        writeMethod(writer);
        break;
    case kindNameAccess:
        writeNameAccess(writer);
        break;
    case kindListAccess:
        // Written while its indexes are still being worked out, as when one of them waits.
        writer.writeSpacedInt(small_);
        writer.writeObjectRef(accessedList());
        writer.writeBool(false);
        break;
    case kindNone:
        writer.writeBool(owns_ != 0);
        break;
    default:
        if (isUnrestoredKind(kind))
            return false;
        writer.writeSpacedDouble(payload_.real);
        if (kind == kindMagnitude)
            writer.writeSpacedInt(std::bit_cast<std::int32_t>(signature()));
        break;
    }
    return kind == kind_;
}

// Owned: the list's own block; borrowed: " >" and the list's number.
void TransientObject::writeList(ObjFileWriter& writer) const {
    auto* list = static_cast<List*>(payload_.pointer);
    if (owns_ && list) {
        list->writeTo(writer);
        return;
    }
    writer.writeSpacedChar('>');
    writer.writeObjectRef(list);
}

// Owned: the access class and the number of the object it stands for; borrowed: the number of
// the object itself.
void TransientObject::writeAccess(ObjFileWriter& writer) const {
    auto* object = static_cast<TolvaneObject*>(payload_.pointer);
    if (!owns_) {
        writer.writeObjectRef(object);
        return;
    }
    writer.writeString(object->getClass() == Access3D::Class() ? Access3D::Class()->name
                                                               : accessClassName);
    writer.writeObjectRef(static_cast<TolvaneObjectAccess*>(object)->target());
}

// The object and the name; a member path behind the name as its position and length in the
// frame's code.
void TransientObject::writeNameAccess(ObjFileWriter& writer) const {
    writer.writeObjectRef(static_cast<const TolvaneObject*>(payload_.pointer));
    writeName(writer, accessName());
    const auto* path = static_cast<const ByteCode::Cell*>(extra2_);
    if (!path || !operandCode || path < operandCode->cells() ||
        path + elementKind_ > operandCode->cells() + operandCode->cellCount())
        return;
    writer.writeSpacedInt(static_cast<int>(path - operandCode->cells()));
    writer.writeSpacedInt(elementKind_);
}

// "F" for a method an attribute holds, with the object that holds the attribute (attributes
// have no saved numbers of their own), "M" with the method object otherwise; then the name.
void TransientObject::writeMethod(ObjFileWriter& writer) const {
    MethodCore* core = getCore();
    writer.writeSpacedChar(core->heldByAttribute() ? 'F' : 'M');
    writer.writeObjectRef(&core->owner());
    writeName(writer, static_cast<const ZYQ_TableStringEntry*>(extra2_));
}

bool TransientObject::readFrom(TransientObject& value, ObjFileReader& reader) {
    const std::uint8_t kind = kindOfWord(reader.peekKeyword());
    if (kind == kindItemAccess || kind >= kindCount ||
        ((kind == kindList || kind == kindTimeSequence) && opensBlock(reader))) {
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
        value.holdSavedNumber(kindObject, reader.readHex64());
        skipCarriedPath(reader);
        return true;
    case kindPathVar: {
        PathVar* path = PathVar::readNew(reader);
        value.setPathVar(path ? path : PathVar::create(), true);
        return true;
    }
    case kindVoid:
        value.setVoid();
        skipCarriedPath(reader);
        return true;
    case kindArray:
        readArray(value, reader);
        return value.kind_ == kindArray;
    case kindListVar:
    case kindDetachedListVar:
        // The variable owns what it read; a block that is none leaves the value void.
        if (ListVar* variable = ListVar::createFromStream(reader)) {
            value.kind_ = kind;
            value.payload_.pointer = variable;
            value.owns_ = 1;
            return true;
        }
        value.setVoid();
        reader.skipValue();
        return false;
    case kindTimeSequence:
    case kindList:
        return value.readList(reader, static_cast<Kind>(kind));
    case kindAccess:
        value.readAccess(reader);
        return true;
    case kindListRange: {
        TransientObject* bounds[4];
        for (TransientObject*& bound : bounds)
            bound = readOptional(reader);
        value.setListRange(bounds);
        return true;
    }
    case kindElementAccess: {
        value.holdSavedNumber(kindElementAccess, reader.readHex64());
        value.small_ = reader.readInt();
        reader.skipBlanks();
        const bool named = !reader.atLineEnd() && reader.peekByte() == '"';
        value.extra2_ =
            named ? const_cast<ZYQ_TableStringEntry*>(readKnownName(reader))
                  : reinterpret_cast<void*>(static_cast<std::uintptr_t>(reader.readInt64()));
        return true;
    }
    case kindMethod:
        value.readMethod(reader);
        return true;
    case kindNameAccess:
        value.holdSavedNumber(kindNameAccess, reader.readHex64());
        value.extra2_ = const_cast<ZYQ_TableStringEntry*>(readKnownName(reader));
        value.small_ = -1;
        if (!reader.atLineEnd()) {
            value.small_ = reader.readInt();
            value.elementKind_ = static_cast<std::uint8_t>(reader.readInt());
        }
        return true;
    case kindListAccess: {
        const std::int32_t mode = reader.readInt();
        const std::uint64_t number = reader.readHex64();
        if (reader.readBool()) {
            // Indexes held for an assignment under way: no statement here goes on with them.
            value.setVoid();
            if (std::string_view(reader.peekKeyword()) == "TransArr")
                reader.skipValue();
            return false;
        }
        value.holdSavedNumber(kindListAccess, number);
        value.small_ = mode;
        return true;
    }
    case kindNone:
        reader.readBool();
        value.setVoid();
        value.kind_ = kindNone;
        return true;
    case kindAny:
        value.setVoid();
        return false;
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
        if (kind == kindComObject || isUnrestoredKind(kind)) {
            // What a run holds only while it runs comes back void; a COM object says nothing.
            if (kind != kindComObject)
                consoleWriteLine(("TransientObject: invalid type " + std::to_string(kind)).c_str(),
                                 consolePrint);
            value.setVoid();
            return false;
        }
        value.setNumber(static_cast<Kind>(kind), reader.readDouble());
        return true;
    }
}

// A list or time sequence in its own block becomes the value's own; " >" and a number names a
// list of the model until relocation. A block that holds no list leaves the value void.
bool TransientObject::readList(ObjFileReader& reader, Kind kind) {
    reader.skipBlanks();
    if (kind == kindList && !reader.atLineEnd() && reader.peekByte() == '>') {
        reader.readChar();
        holdSavedNumber(kindList, reader.readHex64());
        return true;
    }
    TolvaneObject* read = ReaderRegistries::readListObject(reader);
    if (!read || !read->isKindOf(List::Class())) {
        // A block no list class takes is passed over.
        delete read;
        setVoid();
        if (!read)
            reader.skipValue();
        return false;
    }
    static_cast<List*>(read)->afterLoad(1);
    setOwnedObject(kind, read, true);
    return true;
}

void TransientObject::readAccess(ObjFileReader& reader) {
    reader.skipBlanks();
    const bool named = !reader.atLineEnd() && reader.peekByte() == '"';
    const std::string className = named ? std::string(reader.readString()) : std::string();
    holdSavedNumber(kindAccess, reader.readHex64());
    // An access object of a class this system does not make reads as void, its index list
    // passed over.
    small_ = className == accessClassName     ? plainAccess
             : className == access3DClassName ? access3D
                                              : borrowedAccess;
    // The 3D face of a part inside an object's 3D counterpart (an index list follows) is not
    // made by this system.
    if (small_ == access3D && !reader.atLineEnd())
        small_ = borrowedAccess;
    if (named && !small_) {
        extra_.bits = 0;
        if (!reader.atLineEnd())
            reader.skipToNextLine();
    }
}

void TransientObject::readMethod(ObjFileReader& reader) {
    reader.skipBlanks();
    char origin = reader.peekByte();
    std::uint64_t number = 0;
    if (origin < 'F') {
        // Older files give the origin in the reference's lowest bit.
        number = reader.readHex64();
        origin = (number & 1) ? 'M' : 'F';
        number &= ~std::uint64_t{1};
    } else {
        reader.readChar();
        number = reader.readHex64();
    }
    holdSavedNumber(kindMethod, number);
    small_ = origin;
    extra2_ = const_cast<ZYQ_TableStringEntry*>(readKnownName(reader));
    skipCarriedPath(reader);
}

void TransientObject::holdSavedNumber(std::uint8_t kind, std::uint64_t number) noexcept {
    setVoid();
    payload_.pointer = reinterpret_cast<void*>(
        static_cast<std::uintptr_t>(std::min<std::uint64_t>(number, UINTPTR_MAX)));
    extra_.bits = savedObjectMark | kind;
}

void TransientObject::relocate() {
    if (isListVarKind(kind_)) {
        if (payload_.pointer)
            static_cast<ListVar*>(payload_.pointer)->relocate();
        return;
    }
    if ((kind_ == kindList || kind_ == kindTimeSequence) && owns_) {
        if (auto* list = static_cast<TolvaneObject*>(payload_.pointer);
            list && list->isKindOf(List::Class()))
            static_cast<List*>(list)->relocate();
        return;
    }
    if (kind_ == kindListRange) {
        for (int i = 0; i < 4; ++i)
            if (TransientObject* bound = rangeBounds()[i])
                bound->relocate();
        return;
    }
    if (kind_ == kindArray && elementKind_ == kindAny) {
        for (std::int32_t i = 0; i < elementCount(); ++i)
            if (TransientObject* element = static_cast<TransientObject**>(payload_.pointer)[i])
                element->relocate();
        return;
    }
    if (kind_ != kindVoid || (extra_.bits & ~savedKindMask) != savedObjectMark)
        return;
    const auto kind = static_cast<std::uint8_t>(extra_.bits & savedKindMask);
    const auto number =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(payload_.pointer));
    extra_.bits = 0;
    payload_.pointer = nullptr;
    if (kind == kindElementAccess) {
        relocateElementAccess(number);
        return;
    }
    Object* found = savedObject(number);
    if (!found && number != 0)
        reportMissingRelocation(number);
    switch (kind) {
    case kindList:
        if (found && found->isKindOf(List::Class()))
            setList(static_cast<List*>(found));
        break;
    case kindAccess:
        relocateAccess(dynamic_cast<TolvaneObject*>(found));
        break;
    case kindMethod:
        relocateMethod(found);
        break;
    case kindNameAccess:
        relocateNameAccess(dynamic_cast<TolvaneObject*>(found));
        break;
    case kindListAccess: {
        const std::int32_t mode = small_;
        small_ = 0;
        if (found && found->isKindOf(List::Class()))
            setListAccess(static_cast<List*>(found), mode);
        break;
    }
    default:
        setObject(dynamic_cast<NwObj*>(found));
        break;
    }
}

void TransientObject::relocateAccess(TolvaneObject* object) {
    const std::int32_t saved = small_;
    small_ = 0;
    if (!object)
        return;
    if (saved == access3D) {
        // Only model objects have a 3D face.
        if (auto* model = dynamic_cast<NwObj*>(object))
            setAccessObject(Access3D::of(model));
    } else if (saved == plainAccess)
        setAccessObject(TolvaneObjectAccess::bind(object));
    else
        setObjectOrAccess(object);
}

// "M": the method object's core; "F": the method the named attribute of the object holds.
// Without either the value stays void.
void TransientObject::relocateMethod(Object* object) {
    const char origin = static_cast<char>(small_);
    const auto* name = static_cast<const ZYQ_TableStringEntry*>(extra2_);
    small_ = 0;
    extra2_ = nullptr;
    MethodCore* core = nullptr;
    if (origin == 'M' && object && object->isKindOf(Method::Class()))
        core = &static_cast<Method*>(object)->core();
    else if (origin == 'F' && name && object && object->isKindOf(NwIcon::Class()))
        if (FreeAttr* attribute = static_cast<NwIcon*>(object)->findAttribute(name);
            attribute && attribute->type() == FreeAttr::typeMethod)
            core = attribute->method();
    if (core)
        setMethod(core, name);
}

// A member path that does not lie in the frame's code is dropped: the name alone is looked up.
void TransientObject::relocateNameAccess(TolvaneObject* object) {
    const auto* name = static_cast<const ZYQ_TableStringEntry*>(extra2_);
    const std::int32_t at = small_;
    const std::uint8_t length = elementKind_;
    small_ = 0;
    elementKind_ = 0;
    extra2_ = nullptr;
    if (!object || !name)
        return;
    const bool inCode = operandCode && at >= 0 && length > 0 &&
                        static_cast<std::size_t>(at) + length <= operandCode->cellCount();
    setNameAccess(object, name, inCode ? operandCode->cells() + at : nullptr, inCode ? length : 0);
}

// The array is the value read under the number before: a slot of the same frame.
void TransientObject::relocateElementAccess(std::uint64_t number) {
    auto* array = static_cast<TransientObject*>(ObjFileReader::lookupSavedRecord(number));
    const std::int32_t mode = small_;
    const auto selector = reinterpret_cast<std::uintptr_t>(extra2_);
    small_ = 0;
    extra2_ = nullptr;
    if (!array || array->kind_ != kindArray) {
        if (number != 0)
            reportMissingRelocation(number);
        return;
    }
    setElementAccess(array, mode, selector);
}
