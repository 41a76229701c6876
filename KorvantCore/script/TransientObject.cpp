#include "KorvantCore/script/TransientObject.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/Object.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/ValueTexts.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

const char TransientObject::emptyText[1] = {0};

const char* const TransientObject::kindTypeNames[kindCount] = {
    "integer",      "real",     "length",   "weight",   "speed",        "time",
    "acceleration", "real",     "date",     "datetime", "timesequence", "boolean",
    "string",       "object",   "object",   "object",   "list",         "list",
    "void",         "<access>", "<access>", "<access>", "index",        "range",
    "array",        "list",     "<access>", "method",   "COMObject",    "any",
    "error",        "trigger",  "formula",  "error",    "core",         "<none>"};

namespace {

constexpr std::uint32_t notAVariableMessage = 8189;
constexpr int rangeBoundCount = 4;

// Never destroyed: records may be recycled by the destructors of other statics.
BlockPool& recordPool() {
    static BlockPool* const pool = new BlockPool(TransientObject::recordSize);
    return *pool;
}

struct ValueSettings {
    double displayUnitFactors[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // By value kind: length, weight, speed and acceleration have a unit.
    std::string displayUnitTexts[8] = {"", "", "m", "kg", "m/s", "", "m/s²", ""};
    std::string moneyUnitText = "$";
    double defaultDate = 0;
    double tolerance = 1e-8;
};

ValueSettings& settings() {
    static ValueSettings* const values = new ValueSettings;
    return *values;
}

std::int32_t packSignature(TransientObject::Signature signature) {
    std::uint32_t bits =
        static_cast<std::uint8_t>(signature.length) |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(signature.time)) << 8 |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(signature.weight)) << 16 |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(signature.money)) << 24;
    return static_cast<std::int32_t>(bits);
}

TransientObject::Signature unpackSignature(std::int32_t small) {
    std::uint32_t bits = static_cast<std::uint32_t>(small);
    return {static_cast<std::int8_t>(bits & 0xFF), static_cast<std::int8_t>((bits >> 8) & 0xFF),
            static_cast<std::int8_t>((bits >> 16) & 0xFF), static_cast<std::int8_t>(bits >> 24)};
}

} // namespace

// The pool.

TransientObject* TransientObject::allocate() {
    return ::new (recordPool().allocate()) TransientObject;
}

void TransientObject::freeRecord(TransientObject* record) noexcept {
    recordPool().release(record);
}

void TransientObject::recycle(TransientObject* record) noexcept {
    if (!record)
        return;
    record->~TransientObject();
    freeRecord(record);
}

const BlockPool& TransientObject::getRecordPool() {
    return recordPool();
}

// Releasing.

void TransientObject::releaseArray(std::uint8_t elementKind, void* block,
                                   std::int32_t count) noexcept {
    if (!block)
        return;
    switch (elementKind) {
    case kindString:
        for (std::int32_t i = count - 1; i >= 0; --i)
            BaseDLL::FastFree(static_cast<char**>(block)[i]);
        break;
    case kindPathVar:
        for (std::int32_t i = count - 1; i >= 0; --i)
            static_cast<PathVar*>(block)[i].~PathVar();
        break;
    case kindAny:
        for (std::int32_t i = count - 1; i >= 0; --i)
            recycle(static_cast<TransientObject**>(block)[i]);
        break;
    default:
        break;
    }
    BaseDLL::FastFree(block);
}

void TransientObject::releaseValue() noexcept {
    void* pointer = payload_.pointer;
    switch (kind_) {
    case kindTimeSequence:
        if (pointer)
            static_cast<TolvaneObject*>(pointer)->deleteNow();
        break;
    case kindString:
    case kindError:
        ValueTexts::release(pointer);
        break;
    case kindPathVar:
        PathVar::destroy(static_cast<PathVar*>(pointer));
        break;
    case kindAccess:
        if (pointer)
            static_cast<TolvaneObjectAccess*>(static_cast<TolvaneObject*>(pointer))
                ->dropReference();
        break;
    case kindList:
        // A list variable may have become a holder of the list: the value gives up only its
        // own hold, and the last holder destroys the list.
        static_cast<List*>(pointer)->releaseFrom(nullptr);
        break;
    case kindListVar:
    case kindDetachedListVar:
    case kindErrorCell:
    case kindTrigger:
    case kindFormula:
        delete static_cast<Object*>(pointer);
        break;
    case kindListRange: {
        auto** bounds = static_cast<TransientObject**>(pointer);
        for (int i = rangeBoundCount - 1; i >= 0; --i)
            if (bounds[i] && bounds[i]->storage_ == storageTemporary)
                recycle(bounds[i]);
        BaseDLL::FastFree(bounds);
        break;
    }
    case kindArray:
        releaseArray(elementKind_, pointer, elementCount());
        break;
    case kindCore:
        delete static_cast<MethodCore*>(pointer);
        break;
    default:
        // Kinds 13, 18 and 27 only carry a path they never free; the rest own nothing.
        break;
    }
    owns_ = 0;
}

// Fresh values.

void TransientObject::initForKind(std::uint8_t kind) {
    kind_ = kind;
    owns_ = 0;
    storage_ = storageTemporary;
    elementKind_ = 0;
    switch (kind) {
    case kindString:
        payload_.pointer = const_cast<char*>(emptyText);
        return;
    case kindIndex:
    case kindError:
        kind_ = kindVoid;
        return;
    default:
        break;
    }
    std::uint8_t storage = storage_;
    resetToKind(kind);
    storage_ = storage;
}

void TransientObject::resetToKind(std::uint8_t kind) {
    releaseIfOwned();
    kind_ = kind;
    switch (kind) {
    case kindInteger:
    case kindBoolean:
        small_ = 0;
        break;
    case kindReal:
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindTime:
    case kindAcceleration:
    case kindIndex:
        payload_.real = 0;
        break;
    case kindMagnitude:
        kind_ = kindReal;
        payload_.real = 0;
        break;
    case kindDate:
    case kindDateTime:
        payload_.real = defaultDateValue();
        break;
    case kindString:
    case kindError:
        setOwnedText(static_cast<Kind>(kind), BaseDLL::FastStrDup1(""));
        break;
    case kindObject:
    case kindPathVar:
        setPathOwned(PathVar::create());
        break;
    case kindArray:
        kind_ = kindArray;
        owns_ = 1;
        elementKind_ = kindAny;
        small_ = 0;
        extra_.bits = 0;
        extra_.array.openSize = 1;
        payload_.pointer = nullptr;
        break;
    case kindVoid:
    case kindAny:
    case kindNone:
        break;
    default:
        // Time sequences come with their class; every other kind has no fresh value.
        kind_ = kindVoid;
        break;
    }
}

void TransientObject::initString(const char* text) {
    kind_ = kindString;
    storage_ = storageTemporary;
    elementKind_ = 0;
    owns_ = 0;
    if (!text) {
        payload_.pointer = const_cast<char*>(emptyText);
        return;
    }
    std::size_t length = std::strlen(text);
    payload_.pointer = BaseDLL::FastStrDup1(text);
    extra_.bits = length;
    owns_ = 1;
}

// Setters.

void TransientObject::setOwnedText(Kind kind, char* text) noexcept {
    if (kind == kindString) {
        setOwnedString(text, std::strlen(text));
        return;
    }
    releaseIfOwned();
    kind_ = kind;
    owns_ = 1;
    payload_.pointer = text;
}

void TransientObject::setOwnedString(char* text, std::size_t length) noexcept {
    releaseIfOwned();
    kind_ = kindString;
    owns_ = 1;
    payload_.pointer = text;
    extra_.bits = length;
}

void TransientObject::setPathOwned(PathVar* path) noexcept {
    setPathVar(path, true);
}

void TransientObject::setPathVar(PathVar* path, bool owned) noexcept {
    releaseIfOwned();
    kind_ = kindPathVar;
    owns_ = owned ? 1 : 0;
    payload_.pointer = path;
}

namespace {

// Whether the text starts inside the block of that room.
bool liesIn(const char* text, const char* buffer, std::size_t room) {
    return text >= buffer && text < buffer + room;
}

} // namespace

void TransientObject::setString(const char* text) {
    if (!text)
        text = "";
    std::size_t length = std::strlen(text);
    if (owns_ && kind_ == kindString) {
        // Reuse the buffer. A text inside it is shorter: it moves to the front.
        auto* buffer = static_cast<char*>(payload_.pointer);
        std::size_t room = BaseDLL::FastBlockSize(buffer);
        if (length < room || liesIn(text, buffer, room)) {
            ValueTexts::moveBytes(buffer, text, length + 1);
            extra_.bits = length;
            return;
        }
        buffer = static_cast<char*>(BaseDLL::FastRealloc1(buffer, length + 1));
        std::memcpy(buffer, text, length + 1);
        payload_.pointer = buffer;
        extra_.bits = length;
        return;
    }
    setOwnedString(ValueTexts::copy(text, length), length);
}

void TransientObject::setStringW(const char16_t* text) {
    setString(text ? BaseDLL::ConvertToUtf8(text) : "");
}

void TransientObject::setStringN(const char* text, std::size_t length) {
    auto* copy = static_cast<char*>(BaseDLL::FastMalloc(length + 1));
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = 0;
    // A zero among the bytes ends the text there.
    setOwnedString(copy, std::strlen(copy));
}

void TransientObject::setConcatenation(const char* text, const char* tail) {
    joinTexts(text, std::strlen(text), tail, std::strlen(tail));
}

void TransientObject::setConcatenation(const TransientObject& left, const TransientObject& right) {
    joinTexts(static_cast<const char*>(left.payload_.pointer), left.textLength(),
              static_cast<const char*>(right.payload_.pointer), right.textLength());
}

// Forced inline into both joins: a loop that builds names joins at every pass, and the call
// would cost more than the few bytes copied.
[[gnu::always_inline]] inline void TransientObject::joinTexts(const char* text, std::size_t head,
                                                              const char* tail, std::size_t rest) {
    std::size_t size = head + rest + 1;
    if (owns_ && kind_ == kindString && text == payload_.pointer) {
        auto* buffer = static_cast<char*>(payload_.pointer);
        std::size_t room = BaseDLL::FastBlockSize(buffer);
        if (size > room) {
            std::ptrdiff_t tailAt = liesIn(tail, buffer, room) ? tail - buffer : -1;
            buffer = static_cast<char*>(BaseDLL::FastRealloc1(buffer, ValueTexts::roomFor(size)));
            payload_.pointer = buffer;
            if (tailAt >= 0)
                tail = buffer + tailAt;
        }
        ValueTexts::moveBytes(buffer + head, tail, rest);
        buffer[head + rest] = 0;
        extra_.bits = head + rest;
        return;
    }
    char* joined = ValueTexts::allocate(size);
    ValueTexts::moveBytes(joined, text, head);
    ValueTexts::moveBytes(joined + head, tail, rest);
    joined[head + rest] = 0;
    // Only now: either text may be the one this value gives up.
    setOwnedString(joined, head + rest);
}

bool TransientObject::takeTextOf(TransientObject& temporary) noexcept {
    if (kind_ != kindString || temporary.kind_ != kindString ||
        temporary.storage_ != storageTemporary || !temporary.owns_ || &temporary == this)
        return false;
    // A string owns nothing but its text: no release by kind.
    if (owns_)
        ValueTexts::release(payload_.pointer);
    extra_.bits = temporary.extra_.bits;
    payload_.pointer = temporary.takeText();
    owns_ = 1;
    return true;
}

char* TransientObject::takeText() noexcept {
    auto* text = static_cast<char*>(payload_.pointer);
    owns_ = 0;
    payload_.pointer = const_cast<char*>(emptyText);
    return text;
}

void TransientObject::setRealFromFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    setNumber(kindReal, std::strtod(text, nullptr));
}

void TransientObject::setMagnitude(double value, Signature signature) noexcept {
    setNumber(kindMagnitude, value);
    small_ = packSignature(signature);
}

void TransientObject::setReducedMagnitude(double value, Signature signature) noexcept {
    setNumber(kindMagnitude, value);
    normaliseSignature(*this, signature);
}

void TransientObject::setObject(NwObj* object) noexcept {
    releaseIfOwned();
    kind_ = object ? kindObject : kindVoid;
    elementKind_ = 0;
    payload_.pointer = object;
}

void TransientObject::setObjectOrAccess(TolvaneObject* object) {
    if (object && object->isKindOf(NwObj::Class())) {
        setObject(static_cast<NwObj*>(object));
        return;
    }
    releaseIfOwned();
    kind_ = object ? kindAccess : kindVoid;
    payload_.pointer = object;
}

void TransientObject::setObjectPath(NwObj* object) {
    PathVar* path = PathVar::create();
    path->assignObject(object);
    setPathOwned(path);
}

void TransientObject::setPathFromText(const char* text) {
    PathVar* path = PathVar::create();
    path->assignText(text);
    setPathOwned(path);
}

void TransientObject::setObjectFromPath(const PathVar* path, NwObj* context) {
    setVoid();
    if (path)
        setObject(path->resolveObject(context));
}

void TransientObject::setAccessObject(TolvaneObjectAccess* access) {
    access->addReference();
    releaseIfOwned();
    kind_ = kindAccess;
    owns_ = 1;
    payload_.pointer = static_cast<TolvaneObject*>(access);
}

void TransientObject::setList(List* list) noexcept {
    releaseIfOwned();
    kind_ = kindList;
    payload_.pointer = list;
}

void TransientObject::setOwnedObject(Kind kind, Object* object, bool owned) noexcept {
    releaseIfOwned();
    kind_ = kind;
    owns_ = owned ? 1 : 0;
    payload_.pointer = object;
}

void TransientObject::setTimeSequence(TolvaneObject* sequence, bool owned) noexcept {
    releaseIfOwned();
    kind_ = kindTimeSequence;
    owns_ = owned ? 1 : 0;
    payload_.pointer = sequence;
}

void TransientObject::setMethod(MethodCore* core, const ZYQ_TableStringEntry* name) noexcept {
    releaseIfOwned();
    kind_ = kindMethod;
    payload_.pointer = core;
    extra2_ = const_cast<ZYQ_TableStringEntry*>(name);
}

void TransientObject::setCore(MethodCore* core) noexcept {
    releaseIfOwned();
    kind_ = kindCore;
    owns_ = 1;
    payload_.pointer = core;
}

void TransientObject::setNameAccess(TolvaneObject* object, const ZYQ_TableStringEntry* name,
                                    const void* pathCells, std::uint8_t pathLength) noexcept {
    releaseIfOwned();
    kind_ = kindNameAccess;
    payload_.pointer = object;
    extra_.pointer = const_cast<ZYQ_TableStringEntry*>(name);
    extra2_ = const_cast<void*>(pathCells);
    elementKind_ = pathLength;
}

void TransientObject::setObjectAttribute(TolvaneObject* object,
                                         const ZYQ_TableStringEntry* name) noexcept {
    releaseIfOwned();
    kind_ = kindItemAccess;
    payload_.pointer = object;
    extra_.pointer = const_cast<ZYQ_TableStringEntry*>(name);
    extra2_ = nullptr;
}

void TransientObject::setElementAccess(TransientObject* array, std::int32_t count,
                                       std::uint64_t selector, TransientObject* member) noexcept {
    releaseIfOwned();
    kind_ = kindElementAccess;
    small_ = count;
    payload_.pointer = array;
    extra_.bits = selector;
    extra2_ = member;
}

void TransientObject::setListAccess(List* list, std::int32_t mode) noexcept {
    releaseIfOwned();
    kind_ = kindListAccess;
    small_ = mode;
    payload_.pointer = list;
    setListIndexes(nullptr, 0);
}

void TransientObject::setListIndexes(TransientObject* const* indexes, std::int32_t count) noexcept {
    elementKind_ = static_cast<std::uint8_t>(count);
    extra_.pointer = count > 0 ? indexes[0] : nullptr;
    extra2_ = count > 1 ? indexes[1] : nullptr;
}

void TransientObject::setListRange(TransientObject* const (&bounds)[4]) {
    auto** block = static_cast<TransientObject**>(BaseDLL::FastMalloc(recordSize));
    for (int i = 0; i < rangeBoundCount; ++i)
        block[i] = bounds[i];
    releaseIfOwned();
    kind_ = kindListRange;
    owns_ = 1;
    payload_.pointer = block;
}

void TransientObject::setArray(std::uint8_t elementKind, std::int32_t firstSize,
                               std::int32_t secondSize, bool openSize) {
    std::size_t count = static_cast<std::size_t>(firstSize) *
                        static_cast<std::size_t>(secondSize > 0 ? secondSize : 1);
    void* block = firstSize > 0 ? BaseDLL::FastMalloc(count * elementSize(elementKind)) : nullptr;
    if (block) {
        std::memset(block, 0, count * elementSize(elementKind));
        if (elementKind == kindPathVar)
            for (std::size_t i = 0; i < count; ++i)
                ::new (static_cast<PathVar*>(block) + i) PathVar;
    }
    releaseIfOwned();
    kind_ = kindArray;
    owns_ = 1;
    elementKind_ = elementKind;
    small_ = firstSize;
    extra_.bits = 0;
    extra_.array.secondSize = secondSize;
    extra_.array.openSize = openSize ? 1 : 0;
    payload_.pointer = block;
}

void TransientObject::resizeArray(std::int32_t count) {
    std::int32_t old = small_ > 0 ? small_ : 0;
    std::size_t size = elementSize(elementKind_);
    void* block = payload_.pointer;
    if (count < old) {
        // The elements dropped release what they hold.
        char* dropped = static_cast<char*>(block) + static_cast<std::size_t>(count) * size;
        for (std::int32_t i = 0; i < old - count; ++i) {
            void* element = dropped + static_cast<std::size_t>(i) * size;
            if (elementKind_ == kindString)
                BaseDLL::FastFree(*static_cast<char**>(element));
            else if (elementKind_ == kindPathVar)
                static_cast<PathVar*>(element)->~PathVar();
            else if (elementKind_ == kindAny)
                recycle(*static_cast<TransientObject**>(element));
        }
    }
    if (count > 0 && elementKind_ == kindPathVar) {
        // Paths are copied into the new block rather than moved bytewise.
        auto* fresh = static_cast<PathVar*>(
            BaseDLL::FastMalloc(static_cast<std::size_t>(count) * sizeof(PathVar)));
        for (std::int32_t i = 0; i < count; ++i) {
            ::new (fresh + i) PathVar;
            if (i < old)
                fresh[i].copyFrom(&static_cast<PathVar*>(block)[i]);
        }
        for (std::int32_t i = 0; i < std::min(old, count); ++i)
            static_cast<PathVar*>(block)[i].~PathVar();
        BaseDLL::FastFree(block);
        block = fresh;
    } else if (count > 0) {
        block = BaseDLL::FastRealloc(block, static_cast<std::size_t>(count) * size);
        if (count > old) {
            char* added = static_cast<char*>(block) + static_cast<std::size_t>(old) * size;
            std::memset(added, 0, static_cast<std::size_t>(count - old) * size);
            if (elementKind_ == kindPathVar)
                for (std::int32_t i = 0; i < count - old; ++i)
                    ::new (reinterpret_cast<PathVar*>(added) + i) PathVar;
        }
    } else {
        BaseDLL::FastFree(block);
        block = nullptr;
    }
    payload_.pointer = block;
    small_ = count;
}

bool TransientObject::storeInPathVar(PathVar& path) const {
    switch (kind_) {
    case kindString:
        path.assignText(getString());
        return true;
    case kindObject: {
        NwObj* object = static_cast<NwObj*>(payload_.pointer);
        if (!object->isKindOf(Method::Class()))
            return false;
        path.assignObject(object);
        return true;
    }
    case kindVoid:
        path.clear();
        return true;
    case kindMethod: {
        const auto* core = static_cast<const MethodCore*>(payload_.pointer);
        if (!core)
            return false;
        // A method an attribute holds has no object to link: its path name names it.
        if (core->heldByAttribute())
            path.assignText(core->getPathName());
        else
            path.assignObject(&core->owner());
        return true;
    }
    default:
        return false;
    }
}

void TransientObject::writeRealResult(double value) {
    if (!isVariable()) {
        Interpreter::raiseErrorId(notAVariableMessage);
        return;
    }
    if (kind_ == kindInteger) {
        small_ = value >= -2147483648.0 && value <= 2147483647.0
                     ? static_cast<std::int32_t>(std::trunc(value))
                     : 0;
        return;
    }
    releaseIfOwned();
    if (kind_ < kindReal || kind_ > kindDateTime)
        kind_ = kindReal;
    payload_.real = value;
}

void TransientObject::writeStringResult(const char* text) {
    if (!isVariable()) {
        Interpreter::raiseErrorId(notAVariableMessage);
        return;
    }
    setOwnedText(kindString, BaseDLL::FastStrDup1(text ? text : ""));
}

void TransientObject::writeBooleanResult(bool value) {
    if (!isVariable()) {
        Interpreter::raiseErrorId(notAVariableMessage);
        return;
    }
    setBoolean(value);
}

// Accessors.

TransientObject::Signature TransientObject::signature() const {
    return kind_ == kindMagnitude ? unpackSignature(small_) : signatureOfKind(kind_);
}

const PathVar* TransientObject::getPathVar() const {
    return kind_ == kindPathVar ? static_cast<const PathVar*>(payload_.pointer) : nullptr;
}

NwObj* TransientObject::getObjectIfObject() const {
    if (kind_ == kindObject)
        return static_cast<NwObj*>(payload_.pointer);
    if (kind_ == kindPathVar)
        return payload_.pointer ? getPathVar()->resolveObject(nullptr) : nullptr;
    return nullptr;
}

bool TransientObject::getObjectOrNull(NwObj*& object) const {
    if (kind_ != kindObject && kind_ != kindPathVar && kind_ != kindVoid)
        return false;
    object = getObjectIfObject();
    return true;
}

bool TransientObject::getDate(double& value) const {
    if (kind_ == kindDate) {
        value = payload_.real;
        return true;
    }
    if (kind_ == kindDateTime) {
        value = midnightOf(payload_.real);
        return true;
    }
    return false;
}

double TransientObject::midnightOf(double value) {
    // A summer day starts an hour before the day's plain boundary then.
    if (PhysDate::isDayLightSaving())
        return PhysDate(value).inqDate();
    return std::floor(value / 86400.0) * 86400.0;
}

const ZYQ_TableStringEntry* TransientObject::accessName() const {
    if (kind_ == kindNameAccess || kind_ == kindItemAccess)
        return static_cast<const ZYQ_TableStringEntry*>(extra_.pointer);
    if (kind_ == kindMethod)
        return static_cast<const ZYQ_TableStringEntry*>(extra2_);
    return nullptr;
}

MethodCore* TransientObject::getCore() const {
    return kind_ == kindMethod || kind_ == kindCore ? static_cast<MethodCore*>(payload_.pointer)
                                                    : nullptr;
}

std::int32_t TransientObject::elementCount() const {
    if (small_ <= 0)
        return 0;
    return small_ * (extra_.array.secondSize > 0 ? extra_.array.secondSize : 1);
}

std::size_t TransientObject::elementSize(std::uint8_t elementKind) {
    switch (elementKind) {
    case kindInteger:
        return 4;
    case kindBoolean:
        return 1;
    case kindPathVar:
        return sizeof(PathVar);
    default:
        return 8;
    }
}

TransientObject* const* TransientObject::rangeBounds() const {
    return kind_ == kindListRange ? static_cast<TransientObject* const*>(payload_.pointer)
                                  : nullptr;
}

std::size_t TransientObject::payloadMemUsage() const {
    if (!owns_)
        return 0;
    switch (kind_) {
    case kindTimeSequence:
    case kindListVar:
        return static_cast<const Object*>(payload_.pointer)->memUsage();
    case kindString:
        return std::strlen(getString()) + 1;
    case kindPathVar:
        return getPathVar() && getPathVar()->kind() == PathVar::kindPath
                   ? getPathVar()->contentSize()
                   : 16;
    default:
        return 0;
    }
}

std::size_t TransientObject::memUsage() const {
    return recordSize + payloadMemUsage();
}

// Unit signatures.

TransientObject::Signature TransientObject::signatureOfKind(std::uint8_t kind) {
    switch (kind) {
    case kindLength:
        return {1, 0, 0, 0};
    case kindTime:
        return {0, 1, 0, 0};
    case kindWeight:
        return {0, 0, 1, 0};
    case kindSpeed:
        return {1, -1, 0, 0};
    case kindAcceleration:
        return {1, -2, 0, 0};
    default:
        return {};
    }
}

void TransientObject::normaliseSignature(TransientObject& result, Signature signature) {
    result.small_ = packSignature(signature);
    Kind kind = kindMagnitude;
    if (signature.money == 0) {
        if (signature.weight == 0 && signature.length == 0 && signature.time == 0)
            kind = kindReal;
        else if (signature.weight == 0 && signature.length == 0 && signature.time == 1)
            kind = kindTime;
        else if (signature.weight == 0 && signature.length == 1 && signature.time == 0)
            kind = kindLength;
        else if (signature.weight == 0 && signature.length == 1 && signature.time == -1)
            kind = kindSpeed;
        else if (signature.weight == 0 && signature.length == 1 && signature.time == -2)
            kind = kindAcceleration;
        else if (signature.weight == 1 && signature.length == 0 && signature.time == 0)
            kind = kindWeight;
    }
    result.kind_ = kind;
}

void TransientObject::startSignature(TransientObject& result, const TransientObject& left) {
    result.small_ = packSignature(left.signature());
}

void TransientObject::mulSignature(TransientObject& result, const TransientObject& right) {
    Signature sum = unpackSignature(result.small_);
    Signature other = right.signature();
    sum.length = static_cast<std::int8_t>(sum.length + other.length);
    sum.time = static_cast<std::int8_t>(sum.time + other.time);
    sum.weight = static_cast<std::int8_t>(sum.weight + other.weight);
    sum.money = static_cast<std::int8_t>(sum.money + other.money);
    normaliseSignature(result, sum);
}

void TransientObject::divSignature(TransientObject& result, const TransientObject& right) {
    Signature difference = unpackSignature(result.small_);
    Signature other = right.signature();
    difference.length = static_cast<std::int8_t>(difference.length - other.length);
    difference.time = static_cast<std::int8_t>(difference.time - other.time);
    difference.weight = static_cast<std::int8_t>(difference.weight - other.weight);
    difference.money = static_cast<std::int8_t>(difference.money - other.money);
    normaliseSignature(result, difference);
}

bool TransientObject::signaturesMatch(const TransientObject& left, const TransientObject& right) {
    return left.signature() == right.signature();
}

// Settings.

double TransientObject::displayUnitFactor(std::uint8_t kind) {
    return kind < 8 ? settings().displayUnitFactors[kind] : 1.0;
}

void TransientObject::setDisplayUnitFactor(std::uint8_t kind, double factor) {
    if (kind < 8)
        settings().displayUnitFactors[kind] = factor;
}

const char* TransientObject::displayUnitText(std::uint8_t kind) {
    return kind < 8 ? settings().displayUnitTexts[kind].c_str() : "";
}

void TransientObject::setDisplayUnitText(std::uint8_t kind, const char* text) {
    if (kind < 8)
        settings().displayUnitTexts[kind] = text ? text : "";
}

const char* TransientObject::moneyUnitText() {
    return settings().moneyUnitText.c_str();
}

void TransientObject::setMoneyUnitText(const char* text) {
    settings().moneyUnitText = text ? text : "";
}

double TransientObject::defaultDateValue() {
    return settings().defaultDate;
}

void TransientObject::setDefaultDateValue(double value) {
    settings().defaultDate = value;
}

double TransientObject::comparisonTolerance() {
    return settings().tolerance;
}

void TransientObject::setComparisonTolerance(double tolerance) {
    settings().tolerance = tolerance;
}

// Tests of what a value can stand for.

bool TransientObject::isObjectLike() const {
    switch (kind_) {
    case kindObject:
    case kindAccess:
    case kindList:
    case kindListVar:
    case kindVoid:
        return true;
    default:
        return false;
    }
}

List* TransientObject::getList() const {
    switch (kind_) {
    case kindList:
        return static_cast<List*>(payload_.pointer);
    case kindListVar:
    case kindDetachedListVar:
        return payload_.pointer ? static_cast<const ListVar*>(payload_.pointer)->list() : nullptr;
    case kindObject: {
        NwObj* object = getObjectIfObject();
        if (!object || !object->isKindOf(Node::Class()))
            return nullptr;
        TolvaneObject* carrier = static_cast<Node*>(object)->getCarrier();
        return carrier && carrier->isKindOf(List::Class()) ? static_cast<List*>(carrier) : nullptr;
    }
    default:
        return nullptr;
    }
}

bool TransientObject::isListValue() const {
    return kind_ == kindList || kind_ == kindListVar;
}

bool TransientObject::isTableValue() const {
    return isListValue();
}

bool valueFitsDataType(const TransientObject& value, std::uint8_t dataType) {
    std::uint8_t kind = value.getKind();
    bool numeric = kind <= TransientObject::kindMagnitude;
    switch (dataType) {
    case dtBoolean:
        return kind == TransientObject::kindBoolean;
    case dtInteger:
    case dtReal:
    case dtLength:
    case dtWeight:
    case dtSpeed:
    case dtAcceleration:
    case dtMoney:
    case dtTime:
        return numeric;
    case dtString:
        return kind == TransientObject::kindString;
    case dtObject:
        return kind == TransientObject::kindObject || kind == TransientObject::kindPathVar ||
               kind == TransientObject::kindVoid;
    case dtList:
    case dtStack:
    case dtQueue:
        return value.isListValue();
    case dtTable:
        return value.isTableValue();
    case dtSequence:
        return kind == TransientObject::kindTimeSequence;
    case dtListRange:
        return kind == TransientObject::kindListRange;
    case dtDate:
    case dtDateTime:
        return kind == TransientObject::kindDate || kind == TransientObject::kindDateTime;
    case dtTimeOrDateTime:
        return kind <= TransientObject::kindDateTime;
    case dtMethod:
    case dtPath:
        return kind == TransientObject::kindString || kind == TransientObject::kindObject ||
               kind == TransientObject::kindPathVar || kind == TransientObject::kindVoid;
    case dtObjectPath:
        return value.isObjectLike() || kind == TransientObject::kindString;
    case dtNetwork:
    case dtTolvaneObj:
        return value.isObjectLike();
    case dtArray:
        return kind == TransientObject::kindArray;
    default:
        // No type to hold the value to: any (28), void and the repetition mark.
        return true;
    }
}
