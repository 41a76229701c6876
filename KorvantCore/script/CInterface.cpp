/*
 * Lets external libraries reach the interpreter through plain C functions that exchange UFVal
 * records. Most entry points follow one path: refuse a foreign thread, turn request records into
 * TransientObjects, read, assign or run something, then turn the outcome back into a record.
 * Texts, arrays and results live in one shared state, so an answer stays readable only until a
 * later call overwrites its storage. Failures come back as an error code, and the explaining text,
 * if there is one, goes to the debug console. Posting a message is the exception: it only queues a
 * task and touches none of the shared state.
 */
#include "KorvantCore/script/CInterface.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CInterfaceLibraries.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiMailbox.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace cinterface {

using T = TransientObject;

constexpr const char* twoDimensionalText =
    "The C interface does not support two-dimensional arrays.";
// Slots are used in rotation, so an array answer stays intact through the next three array
// conversions. The fourth one takes its slot again: conversions 1 to 4 use slots 0 to 3, and
// conversion 5 is back in slot 0.
constexpr std::size_t arraySlotCount = 4;

// An array handed to a library: its records and the string copies they point at.
struct ArraySlot {
    // record.first points into this vector, so it must not be resized while a library may still
    // read the array.
    std::vector<UFVal> elements;
    std::vector<char*> strings;
    UFArray record{};

    // The copies come from BaseDLL::FastStrDup1 and therefore go back through BaseDLL::FastFree.
    // Element records that point at them dangle from here on, so callers refill or clear the
    // elements right afterwards.
    void releaseStrings() {
        for (char* text : strings)
            BaseDLL::FastFree(text);
        strings.clear();
    }
};

// Storage that outlives a single call, because records carry bare pointers into it. The slots form
// a fixed array, so the address of a slot's record stays the same for the whole run. There is one
// textBuffer, so only the most recently kept text is valid. sharedResult holds the last value
// answered, and a string record may point straight at its text.
struct InterfaceState {
    ArraySlot slots[arraySlotCount];
    std::size_t nextSlot = 0;
    std::string textBuffer;
    T sharedResult;
};

// Built on first use and not locked afterwards. The entry points that use it test the thread
// before they get here, and a new one has to do the same.
InterfaceState& state() {
    static InterfaceState shared;
    return shared;
}

// Relies on the record types from UF_LENGTH to UF_DATETIME being consecutive and matching
// recordKinds entry for entry. That makes type - UF_LENGTH a valid index from 0 to 6.
bool isNumberRecord(std::int32_t type) {
    return type >= UF_LENGTH && type <= UF_DATETIME;
}

// Kinds 2 to 6 and 8, 9 against the records 6 to 12.
constexpr std::uint8_t recordKinds[] = {T::kindLength,       T::kindWeight, T::kindSpeed,
                                        T::kindAcceleration, T::kindTime,   T::kindDate,
                                        T::kindDateTime};

// The position in recordKinds gives the record type: kindSpeed is at index 2 and becomes UF_LENGTH
// + 2. Reordering the table changes both directions of the conversion.
std::int32_t numberRecordOf(std::uint8_t kind) {
    for (std::size_t i = 0; i < std::size(recordKinds); ++i)
        if (recordKinds[i] == kind)
            return UF_LENGTH + static_cast<std::int32_t>(i);
    // objToUFVal uses this value as a condition, so UF_NONE has to be zero for "no number record"
    // to work.
    return UF_NONE;
}

// The record borrows the pointer and takes no ownership. The const is dropped only because the
// record's pointer field is not const.
void setPointer(UFVal& record, std::int32_t type, const void* pointer) {
    record.type = type;
    record.unused = 0;
    record.value.pointer = const_cast<void*>(pointer);
}

void setObjectRecord(UFVal& record, const Object* object) {
    setPointer(record, UF_OBJECT, object);
}

// Fills the next slot of the rotation and points the record at it. A two-dimensional array is
// answered with an error text before a slot is taken, so earlier arrays stay intact. Nested arrays
// are not converted; they appear as UF_VOID elements, so one call uses exactly one slot.
void convertArray(const T& array, UFVal& record) {
    if (array.secondSize() > 0) {
        CInterface::setErrorText(record, twoDimensionalText);
        return;
    }
    InterfaceState& shared = state();
    ArraySlot& slot = shared.slots[shared.nextSlot];
    shared.nextSlot = (shared.nextSlot + 1) % arraySlotCount;
    // This ends the life of the strings of the array that used this slot four conversions ago.
    slot.releaseStrings();
    std::vector<T*> elements;
    array.getValueRecords(elements);
    // Sized once before the loop, so the element addresses stay fixed while the records are
    // filled.
    slot.elements.assign(elements.size(), UFVal{});
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const T& element = *elements[i];
        UFVal& out = slot.elements[i];
        if (element.getKind() == T::kindString) {
            // The slot keeps its own copy: the element records go back to the pool now.
            char* copy = BaseDLL::FastStrDup1(element.getString() ? element.getString() : "");
            slot.strings.push_back(copy);
            setPointer(out, UF_STRING, copy);
        } else if (element.getKind() == T::kindArray) {
            out.type = UF_VOID;
        } else {
            CInterface::objToUFVal(element, out);
        }
        // getValueRecords delivers pooled values that this function has to give back. This must
        // come after the conversion, which still reads the element.
        T::recycle(elements[i]);
    }
    // Taken only after the vector has its final size; for an empty array the count is 0 and first
    // must not be read.
    slot.record.first = slot.elements.data();
    slot.record.count = static_cast<std::int64_t>(slot.elements.size());
    setPointer(record, UF_ARRAY, &slot.record);
}

// The object a record points at, for requests that name one.
Object* objectOf(const UFVal& record) {
    // Any other record type yields null, the same answer as an object record with a null pointer,
    // so callers cannot tell the two apart.
    return record.type == UF_OBJECT ? static_cast<Object*>(record.value.pointer) : nullptr;
}

// Never returns null: a record of another type or with a null text reads as the empty string.
const char* textOf(const UFVal& record) {
    return record.type == UF_STRING && record.value.text ? record.value.text : "";
}

// The argument values of a request, from its record `from` on.
class ConvertedArguments {
public:
    // Takes one pooled value per record. A count of zero or below reads no record and leaves the
    // list empty.
    ConvertedArguments(const UFVal* request, std::int32_t count) {
        values_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        for (std::int32_t i = 0; i < count; ++i) {
            T* value = T::allocate();
            CInterface::UFValToObj(request[i], *value);
            values_.push_back(value);
        }
    }
    // Recycles whatever is still held. After release() the list is empty, so values handed to a
    // call are not recycled a second time.
    ~ConvertedArguments() {
        for (T* value : values_)
            if (value)
                T::recycle(value);
    }
    // A copy would hold the same pointers, and both destructors would recycle them.
    ConvertedArguments(const ConvertedArguments&) = delete;
    ConvertedArguments& operator=(const ConvertedArguments&) = delete;

    T* const* data() const { return values_.data(); }
    std::int32_t count() const { return static_cast<std::int32_t>(values_.size()); }
    // Hands the values to a call that takes them over.
    Interpreter::Arguments release() { return std::exchange(values_, {}); }
    // Gives the argument list for log messages, each value printed into at most 256 bytes. It has
    // to be called before release(), since afterwards there is nothing left to print.
    std::string texts() const {
        std::string joined;
        for (const T* value : values_) {
            char text[256];
            value->printOn(text, sizeof text);
            joined += (joined.empty() ? "" : ",") + std::string(text);
        }
        return joined;
    }

private:
    std::vector<T*> values_;
};

// The path ends in a dot so that a member name can be appended directly. Objects that are no NwObj
// or have no path give an empty text, and the log then shows the bare member name.
std::string pathTextOf(const Object* object) {
    if (object && object->isKindOf(NwObj::Class())) {
        std::optional<std::string> path = static_cast<const NwObj*>(object)->getPath();
        return path ? *path + "." : std::string();
    }
    return {};
}

void logFailure(const std::string& text) {
    consoleWriteLine(text.c_str(), consoleDebug);
}

// Runs the method with self and "@" to its end; null for no result or a failure, whose text
// is then the interpreter's last synchronous error.
T* runMethod(MethodCore& core, TolvaneObject* self, TolvaneObject* trigger,
             ConvertedArguments& arguments, bool& failed) {
    // release() moves the arguments into the call, so the caller's ConvertedArguments is empty
    // from here on.
    CallFrame* root = Interpreter::pushSynchronousCall(core, self, trigger, arguments.release());
    T* result = root ? Interpreter::runUntilReturn(root) : nullptr;
    // A missing result alone is no failure, since a method may return nothing. Only a missing
    // result together with a non-empty error text counts as one.
    failed = !result && !Interpreter::lastSynchronousError().empty();
    return result;
}

// The answer of a method's run: its result converted, or error code 1 after a logged error.
void answerRun(UFVal& answer, T* result, bool failed, const std::string& place) {
    InterfaceState& shared = state();
    if (failed) {
        logFailure(place + "\n  " + Interpreter::lastSynchronousError());
        CInterface::setErrorCode(answer, UF_WRONG_KIND);
        return;
    }
    // The result is copied into sharedResult before the pooled value is recycled, because the
    // answer may point into the value's text. Without a result, sharedResult stays void and the
    // answer is UF_VOID.
    shared.sharedResult.setVoid();
    if (result) {
        shared.sharedResult.assign(*result);
        T::recycle(result);
    }
    CInterface::objToUFVal(shared.sharedResult, answer);
}

// A list a request names: a list, a model object carrying one, or a list variable.
List* listOf(const UFVal& record) {
    Object* object = objectOf(record);
    if (!object)
        return nullptr;
    if (object->isKindOf(List::Class()))
        return static_cast<List*>(object);
    if (object->isKindOf(ListVar::Class()))
        return static_cast<ListVar*>(object)->list();
    return nullptr;
}

// A real is cut towards zero, so 2.9 becomes 2. For every other type the integer field is read as
// it stands, without a type check.
std::int32_t integerOf(const UFVal& record) {
    return record.type == UF_REAL ? static_cast<std::int32_t>(record.value.real)
                                  : record.value.integer;
}

// An index record as a list index (a number) or as the value it holds (a name, say).
void indexValueOf(const UFVal& record, T& value) {
    // Numbers must become an index rather than a plain integer or real value. Other records, such
    // as strings, are converted as usual and left for the list to look up.
    if (record.type == UF_INTEGER || record.type == UF_REAL) {
        value.setIndex(record.type == UF_REAL ? record.value.real : record.value.integer);
        return;
    }
    CInterface::UFValToObj(record, value);
}

// Has to come first in an entry point: everything after it uses the unlocked shared state or the
// interpreter. True means the result already holds the error code and the caller must simply
// return.
bool refuseForeignThread(UFVal* result) {
    if (CInterface::onOwnerThread())
        return false;
    CInterface::setErrorCode(*result, UF_WRONG_THREAD);
    return true;
}

// The list a list call names in its first argument, on the owner thread; null with the
// result's error code set otherwise.
List* listOfCall(UFVal* result, UFVal* request) {
    if (refuseForeignThread(result))
        return nullptr;
    List* list = listOf(request[0]);
    if (!list)
        CInterface::setErrorCode(*result, UF_WRONG_KIND);
    return list;
}

// A name "class:k" with k above 0.
struct UnitName {
    std::string className;
    std::int32_t number = 0;
};

// Splits at the last colon, so "a:b:3" gives class "a:b" and number 3. The number must fill the
// whole rest of the name: ":3", "Truck:", "Truck:3x", "Truck:0" and a number too large for 32 bits
// are all no unit names, and the caller then treats the text as an ordinary name.
std::optional<UnitName> unitNameOf(const std::string& name) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    std::int32_t number = 0;
    const char* end = name.data() + name.size();
    auto [stop, error] = std::from_chars(name.data() + colon + 1, end, number);
    if (error != std::errc() || stop != end || number <= 0)
        return std::nullopt;
    return UnitName{name.substr(0, colon), number};
}

// A folder or a frame: what holds children by name; else null.
NwObj* containerOf(Object* object) {
    if (!object || !(object->isKindOf(NwObjFolder::Class()) || object->isKindOf(Network::Class())))
        return nullptr;
    return static_cast<NwObj*>(object);
}

// The container must come from containerOf: whatever is not a Network is cast to a folder without
// a further test.
NwObj* childNamed(NwObj& container, const std::string& name) {
    if (container.isKindOf(Network::Class()))
        return static_cast<Network&>(container).findChild(name.c_str());
    return static_cast<NwObjFolder&>(container).findChild(name.c_str());
}

// The unit numbered so of the unit class; null when there is none.
NwObj* unitOf(NwObj* unitClass, std::int32_t number) {
    if (!unitClass || !unitClass->isKindOf(MatToken::Class()))
        return nullptr;
    return static_cast<MatToken*>(unitClass)->findInstance(number);
}

} // namespace cinterface
} // namespace

// Strings and objects are passed on as pointers, not copied, so the value must outlive the
// reader's use of the record. That is why the entry points convert sharedResult and not a local
// value. Arrays go to a slot and error texts to the text buffer.
void CInterface::objToUFVal(const TransientObject& value, UFVal& record) {
    using namespace cinterface;
    // Clears leftovers from earlier use, and is also the answer for a kind that no case and no
    // number record covers.
    record = UFVal{};
    std::uint8_t kind = value.getKind();
    switch (kind) {
    case T::kindInteger:
        record.type = UF_INTEGER;
        record.value.integer = value.getInteger();
        return;
    case T::kindReal:
    case T::kindMagnitude:
        record.type = UF_REAL;
        record.value.real = value.getNumber();
        return;
    case T::kindBoolean:
        record.type = UF_BOOLEAN;
        record.value.integer = value.getBoolean() ? 1 : 0;
        return;
    case T::kindString:
        setPointer(record, UF_STRING, value.getString());
        return;
    case T::kindObject:
    case T::kindAccess:
    case T::kindList:
    case T::kindListVar:
        setObjectRecord(record, static_cast<const Object*>(value.getPointer()));
        return;
    // A path is resolved at the location of the method now running, or without a location if no
    // frame is active. A path that leads nowhere gives an object record with a null pointer, not
    // UF_VOID; UFValToObj turns such a record back into void.
    case T::kindPathVar: {
        const PathVar* path = value.getPathVar();
        CallFrame* frame = Interpreter::currentFrame();
        setObjectRecord(record,
                        path ? path->resolveObject(frame ? frame->location() : nullptr) : nullptr);
        return;
    }
    case T::kindVoid:
        record.type = UF_VOID;
        return;
    case T::kindArray:
        convertArray(value, record);
        return;
    case T::kindError:
        setErrorText(record, value.getErrorText() ? value.getErrorText() : "");
        return;
    default:
        if (std::int32_t type = numberRecordOf(kind)) {
            record.type = type;
            record.value.real = value.getNumber();
        }
        return;
    }
}

// The reverse of objToUFVal, though not an exact one: an error code becomes void, and a magnitude
// that went out as UF_REAL comes back as a real. A null text reads as the empty string.
void CInterface::UFValToObj(const UFVal& record, TransientObject& value) {
    using namespace cinterface;
    switch (record.type) {
    case UF_NONE:
    case UF_VOID:
    case UF_ERROR_CODE:
        value.setVoid();
        return;
    case UF_INTEGER:
        value.setInteger(record.value.integer);
        return;
    case UF_REAL:
        value.setNumber(T::kindReal, record.value.real);
        return;
    case UF_BOOLEAN:
        value.setBoolean(record.value.integer != 0);
        return;
    case UF_STRING:
        value.setString(record.value.text ? record.value.text : "");
        return;
    // The class decides the kind of value. The List test comes first, and kindAccess is the
    // fallback for objects that match none of the tested classes.
    case UF_OBJECT: {
        auto* object = static_cast<Object*>(record.value.pointer);
        if (!object)
            value.setVoid();
        else if (object->isKindOf(List::Class()))
            value.setList(static_cast<List*>(object));
        else if (object->isKindOf(NwObj::Class()))
            value.setObject(static_cast<NwObj*>(object));
        else if (object->isKindOf(ListVar::Class()))
            value.setOwnedObject(T::kindListVar, object, true);
        else
            value.setOwnedObject(T::kindAccess, object, false);
        return;
    }
    case UF_ARRAY: {
        const auto* array = static_cast<const UFArray*>(record.value.pointer);
        // Only the low 32 bits of the count are used: 0x100000003 is read as 3. A null array or a
        // count that turns out negative gives an empty array.
        auto count = array ? static_cast<std::int32_t>(array->count & 0xFFFFFFFF) : 0;
        std::vector<T*> elements;
        elements.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        for (std::int32_t i = 0; i < count; ++i) {
            elements.push_back(T::allocate());
            // Recursive, so arrays inside an incoming array are converted too, unlike in the other
            // direction.
            UFValToObj(array->first[i], *elements.back());
        }
        value.makeArrayOfKind(T::kindAny, elements.data(),
                              static_cast<std::int32_t>(elements.size()));
        // The elements are recycled here although makeArrayOfKind was given their pointers, so the
        // new array must not rely on these pooled values.
        for (T* element : elements)
            T::recycle(element);
        return;
    }
    default:
        // The range test keeps the table index within recordKinds; UF_LENGTH + 2 reads entry 2,
        // kindSpeed.
        if (isNumberRecord(record.type)) {
            value.setNumber(static_cast<T::Kind>(recordKinds[record.type - UF_LENGTH]),
                            record.value.real);
            return;
        }
        consoleWriteLine("UFValToObj: Unknown Type", consoleMessage);
        value.setVoid();
        return;
    }
}

// The pointer is valid until the next keepText, and setErrorText calls it as well. A library that
// needs a text for longer has to copy it.
const char* CInterface::keepText(const char* text) {
    using namespace cinterface;
    state().textBuffer = text ? text : "";
    return state().textBuffer.c_str();
}

void CInterface::setErrorCode(UFVal& record, std::int32_t code) {
    record = UFVal{};
    record.type = UF_ERROR_CODE;
    record.value.integer = code;
}

void CInterface::setErrorText(UFVal& record, const char* text) {
    using namespace cinterface;
    setPointer(record, UF_ERROR_TEXT, keepText(text));
}

bool CInterface::onOwnerThread() {
    return CInterfaceLibraries::instance().isOwnerThread();
}

// Ends the life of every array answered so far, so it may run only when no library still reads
// one. The rotation is not reset; the next array takes the slot that was due anyway.
void CInterface::releaseArrays() {
    using namespace cinterface;
    for (ArraySlot& slot : state().slots) {
        slot.releaseStrings();
        slot.elements.clear();
    }
}

extern "C" {

// The request holds the start object, the path, the argument count and then the arguments. The
// path is followed through containers as far as its names are children. If the last name is a
// child, that object is the answer and the arguments are not looked at; otherwise the remaining
// text is a member of the object reached, and a method found there is run.
void CIFevalPath(UFVal* result, UFVal* request) {
    using namespace cinterface;
    if (refuseForeignThread(result))
        return;
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    Object* current = objectOf(request[0]);
    if (!current)
        current = NwObjFolder::rootFolder();
    std::string text = textOf(request[1]);
    if (text.starts_with('.'))
        text.erase(0, 1);
    // Folders and frames lead to their children, as long as the names are children; in a frame
    // "name:k" is the unit numbered k of the unit class of that name.
    while (NwObj* container = containerOf(current)) {
        const std::size_t dot = text.find('.');
        const std::string name = text.substr(0, dot);
        NwObj* next = nullptr;
        if (std::optional<UnitName> unit = unitNameOf(name);
            unit && container->isKindOf(Network::Class())) {
            next = unitOf(childNamed(*container, unit->className), unit->number);
            // A unit name that finds no unit is refused at once and is not tried as a member name.
            if (!next) {
                CInterface::setErrorCode(*result, UF_REFUSED);
                return;
            }
        } else {
            next = childNamed(*container, name);
        }
        if (!next)
            break;
        if (dot == std::string::npos) {
            setObjectRecord(*result, static_cast<Object*>(next));
            return;
        }
        current = next;
        text.erase(0, dot + 1);
    }
    // The first name is the member; anything after its dot is passed on unparsed as the rest.
    // "a.b.c" gives member "a" and rest "b.c".
    std::size_t dot = text.find('.');
    std::string member = text.substr(0, dot);
    std::string second = dot == std::string::npos ? "" : text.substr(dot + 1);
    std::int32_t count = request[2].value.integer;
    ConvertedArguments arguments(request + 3, count);
    auto* owner = current && current->isKindOf(TolvaneObject::Class())
                      ? static_cast<TolvaneObject*>(current)
                      : nullptr;
    MemberAccess access;
    access.result = &shared.sharedResult;
    access.arguments = count > 0 ? arguments.data() : nullptr;
    access.argumentCount = arguments.count();
    access.name = ZYQ_TableStringEntry::intern(member.c_str());
    // Points into the local string second, which must stay unchanged until accessMember has
    // returned.
    access.rest = second.empty() ? nullptr : second.c_str();
    if (!owner || !owner->accessMember(access)) {
        CInterface::setErrorCode(*result, UF_REFUSED);
        return;
    }
    // Built before the method runs, because runMethod takes the arguments away and the log would
    // show none.
    std::string place = "C-Interface/evalPath:\n  " + pathTextOf(current) + member +
                        (count > 0 ? "(" + arguments.texts() + ")" : "");
    // The member turned out to be a method: it runs with its owner as self and without a trigger,
    // and the method's own result becomes the answer.
    if (shared.sharedResult.getKind() == T::kindMethod && shared.sharedResult.getCore()) {
        bool failed = false;
        T* ran = runMethod(*shared.sharedResult.getCore(), owner, nullptr, arguments, failed);
        answerRun(*result, ran, failed, place);
        return;
    }
    if (shared.sharedResult.getKind() == T::kindError) {
        logFailure(place + "\n  " + shared.sharedResult.getErrorText());
        CInterface::setErrorCode(*result, UF_WRONG_KIND);
        return;
    }
    CInterface::objToUFVal(shared.sharedResult, *result);
}

// The request holds the object, the member name, an optional rest of the name and the new value.
// Unlike evalPath it walks no path, so the object must be given directly. Success is answered with
// a default record.
void CIFassignValue(UFVal* result, UFVal* request) {
    using namespace cinterface;
    if (refuseForeignThread(result))
        return;
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    Object* object = objectOf(request[0]);
    std::string member = textOf(request[1]);
    std::string second = request[2].type == UF_STRING ? textOf(request[2]) : "";
    T assigned;
    CInterface::UFValToObj(request[3], assigned);
    MemberAccess access;
    access.mode = MemberAccess::assignment;
    access.result = &shared.sharedResult;
    access.assigned = &assigned;
    access.name = ZYQ_TableStringEntry::intern(member.c_str());
    access.rest = second.empty() ? nullptr : second.c_str();
    if (!object || !object->isKindOf(TolvaneObject::Class()) ||
        !static_cast<TolvaneObject*>(object)->accessMember(access)) {
        CInterface::setErrorCode(*result, UF_REFUSED);
        return;
    }
    if (shared.sharedResult.getKind() == T::kindError) {
        char text[256];
        assigned.printOn(text, sizeof text);
        logFailure("C-Interface/assignValue:\n  " + pathTextOf(object) + member +
                   (second.empty() ? "" : "." + second) + " := " + text + "\n  " +
                   shared.sharedResult.getErrorText());
        CInterface::setErrorCode(*result, UF_WRONG_KIND);
        return;
    }
    *result = UFVal{};
}

// The request holds the method, self, the trigger, the argument count and then the arguments. Self
// and trigger may be null, but an object of the wrong class is refused, because the casts further
// down do not check it.
void CIFexecuteMethod(UFVal* result, UFVal* request) {
    using namespace cinterface;
    if (refuseForeignThread(result))
        return;
    Object* method = objectOf(request[0]);
    if (!method || !method->isKindOf(Method::Class())) {
        CInterface::setErrorCode(*result, UF_WRONG_KIND);
        return;
    }
    Object* self = objectOf(request[1]);
    Object* trigger = objectOf(request[2]);
    if ((self && !self->isKindOf(TolvaneObject::Class())) ||
        (trigger && !trigger->isKindOf(NwObj::Class()))) {
        CInterface::setErrorCode(*result, UF_REFUSED);
        return;
    }
    std::int32_t count = request[3].value.integer;
    ConvertedArguments arguments(request + 4, count);
    // Drops the trailing dot of the path. For an empty path, size() - 1 wraps to npos, and
    // substr(0, npos) still gives an empty text.
    std::string place = "C-Interface/executeMethod:\n  " +
                        pathTextOf(method).substr(0, pathTextOf(method).size() - 1) +
                        (count > 0 ? "(" + arguments.texts() + ")" : "");
    bool failed = false;
    T* ran = runMethod(static_cast<Method*>(method)->core(), static_cast<TolvaneObject*>(self),
                       static_cast<TolvaneObject*>(trigger), arguments, failed);
    // A failed run is answered with UF_REFUSED here, while evalPath reports it as UF_WRONG_KIND
    // through answerRun.
    if (failed) {
        logFailure(place + "\n  " + Interpreter::lastSynchronousError());
        CInterface::setErrorCode(*result, UF_REFUSED);
        return;
    }
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    if (ran) {
        shared.sharedResult.assign(*ran);
        T::recycle(ran);
    }
    // A method without a result gives a default record, not a UF_VOID one as in evalPath.
    if (shared.sharedResult.getKind() == T::kindVoid) {
        *result = UFVal{};
        return;
    }
    CInterface::objToUFVal(shared.sharedResult, *result);
    // Moves the text to the buffer, so it survives a later change of sharedResult and lasts until
    // the next keepText.
    if (result->type == UF_STRING)
        result->value.text = CInterface::keepText(result->value.text);
}

// The request holds the function name, the argument count and then the arguments. Only built-in
// functions are found. A wrong argument count sets an error in sharedResult, which takes the
// normal way back through objToUFVal instead of becoming an error code or a log entry.
void CIFexecuteFunction(UFVal* result, UFVal* request) {
    using namespace cinterface;
    if (refuseForeignThread(result))
        return;
    const char* name = textOf(request[0]);
    const Symbol* symbol = FuncSymbolTable::builtins().find(name);
    if (!symbol || !symbol->isFunction()) {
        CInterface::setErrorCode(*result, UF_WRONG_KIND);
        return;
    }
    const auto& function = *static_cast<const FuncSymbol*>(symbol);
    std::int32_t count = request[1].value.integer;
    ConvertedArguments arguments(request + 2, count);
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    // Frame and function name belong to the method that called the library. Both are put back
    // after the call, so that method goes on in its own context.
    CallFrame* savedFrame = Interpreter::currentFrame();
    const char* savedName = Interpreter::currentFunctionName();
    Interpreter::setCurrentFunctionName(function.name());
    BuiltinArguments passed{arguments.data(), arguments.count()};
    // A fixed arity must match exactly, so arity 2 with 3 arguments is an error. A matching arity
    // above 0 goes through callChecked. Arity 0, or a negative one, uses the variable row's
    // minimum and maximum if there is such a row, and the plain row function otherwise.
    if (function.arity() >= 0 && arguments.count() != function.arity()) {
        shared.sharedResult.setParamCountError(function.name(), arguments.count(),
                                               function.arity());
    } else if (function.arity() > 0) {
        function.callChecked(shared.sharedResult, passed);
    } else if (const BuiltinVarRow* row = function.varRow()) {
        if (arguments.count() < row->minimumCount)
            shared.sharedResult.setTooFewParamsError(function.name(), arguments.count(),
                                                     row->minimumCount);
        else if (arguments.count() > row->maximumCount)
            shared.sharedResult.setParamCountError(function.name(), arguments.count(),
                                                   -row->maximumCount);
        else
            row->function(shared.sharedResult, passed);
    } else {
        function.row().function(shared.sharedResult, passed);
    }
    Interpreter::setCurrentFunctionName(savedName);
    Interpreter::setCurrentFrame(savedFrame);
    CInterface::objToUFVal(shared.sharedResult, *result);
}

// A one-dimensional list is read in column 1 with the first index as the row; the second index is
// then ignored.
void CIFlistAt0(UFVal* result, UFVal* request) {
    using namespace cinterface;
    List* list = listOfCall(result, request);
    if (!list)
        return;
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    std::int32_t first = integerOf(request[1]);
    std::int32_t second = integerOf(request[2]);
    if (list->isKindOf(List_1D::Class()))
        list->getCell(1, first, shared.sharedResult);
    else
        list->getCell(first, second, shared.sharedResult);
    CInterface::objToUFVal(shared.sharedResult, *result);
}

// The value is always the fourth record, even for a one-dimensional list, which does not use the
// third.
void CIFlistAtPut0(UFVal* result, UFVal* request) {
    using namespace cinterface;
    List* list = listOfCall(result, request);
    if (!list)
        return;
    T value;
    CInterface::UFValToObj(request[3], value);
    // A model object is replaced by its path before it is stored in the cell.
    if (NwObj* object = value.getKind() == T::kindObject ? value.getObjectIfObject() : nullptr)
        value.setObjectPath(object);
    // A one-dimensional list keeps its cells in column 1.
    bool oneDimensional = list->isKindOf(List_1D::Class());
    list->setCell(oneDimensional ? 1 : integerOf(request[1]),
                  oneDimensional ? integerOf(request[1]) : integerOf(request[2]), value, true);
    *result = UFVal{};
}

// Unlike listAt0, this goes through the list's own member access, so an index may also be a name.
// The access carries two indexes and no member name.
void CIFlistAtIndex(UFVal* result, UFVal* request) {
    using namespace cinterface;
    List* list = listOfCall(result, request);
    if (!list)
        return;
    T first;
    T second;
    indexValueOf(request[1], first);
    indexValueOf(request[2], second);
    T* indexes[] = {&first, &second};
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    MemberAccess access;
    access.result = &shared.sharedResult;
    access.arguments = indexes;
    access.argumentCount = 2;
    // A refused access and an error result both give UF_REFUSED, but only an error result has a
    // text to log.
    if (!list->accessMember(access) || shared.sharedResult.getKind() == T::kindError) {
        char firstText[128];
        char secondText[128];
        first.printOn(firstText, sizeof firstText);
        second.printOn(secondText, sizeof secondText);
        if (shared.sharedResult.getKind() == T::kindError)
            logFailure(std::string("C-Interface/listAtIndex(..., ") + firstText + ", " +
                       secondText + "): " + shared.sharedResult.getErrorText());
        CInterface::setErrorCode(*result, UF_REFUSED);
        return;
    }
    CInterface::objToUFVal(shared.sharedResult, *result);
}

// Works like listAtIndex in assignment mode. On success the answer is whatever the access left in
// sharedResult, not a default record as in listAtPut0.
void CIFlistAtIndexPut(UFVal* result, UFVal* request) {
    using namespace cinterface;
    List* list = listOfCall(result, request);
    if (!list)
        return;
    T first;
    T second;
    T value;
    indexValueOf(request[1], first);
    indexValueOf(request[2], second);
    CInterface::UFValToObj(request[3], value);
    T* indexes[] = {&first, &second};
    InterfaceState& shared = state();
    shared.sharedResult.setVoid();
    MemberAccess access;
    access.mode = MemberAccess::assignment;
    access.result = &shared.sharedResult;
    access.assigned = &value;
    access.arguments = indexes;
    access.argumentCount = 2;
    if (!list->accessMember(access) || shared.sharedResult.getKind() == T::kindError) {
        char firstText[128];
        char secondText[128];
        char valueText[128];
        first.printOn(firstText, sizeof firstText);
        second.printOn(secondText, sizeof secondText);
        value.printOn(valueText, sizeof valueText);
        if (shared.sharedResult.getKind() == T::kindError)
            logFailure(std::string("C-Interface/listAtIndexPut(..., ") + firstText + ", " +
                       secondText + ", " + valueText + "): " + shared.sharedResult.getErrorText());
        CInterface::setErrorCode(*result, UF_REFUSED);
        return;
    }
    CInterface::objToUFVal(shared.sharedResult, *result);
}

// The one entry point here that does not refuse a foreign thread. It captures both arguments by
// value, so nothing of the caller's stack is needed when the mailbox runs the task. The library
// pointer is only passed on and not dereferenced here. The return value is the mailbox's answer to
// the posting and says nothing about the delivery.
bool CIFpostMessage(void* library, std::uint64_t parameter) {
    return UiMailbox::post([library, parameter] {
        CInterfaceLibraries::instance().deliverMessage(library, parameter);
    });
}

} // extern "C"
