#include "KorvantCore/script/TransientObject.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <new>

static_assert(sizeof(TransientObject) <= TransientObject::recordSize);

namespace {

// Never destroyed: records may be recycled by the destructors of other statics.
BlockPool& recordPool() {
    static BlockPool* const pool = new BlockPool(TransientObject::recordSize);
    return *pool;
}

} // namespace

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

void TransientObject::releaseValue() noexcept {
    if (kind_ == kindString || kind_ == kindError)
        BaseDLL::FastFree(payload_.pointer);
    else if (kind_ == kindPathVar)
        PathVar::destroy(static_cast<PathVar*>(payload_.pointer));
    ownsValue_ = 0;
}

void TransientObject::setString(const char* text) {
    char* copy = BaseDLL::FastStrDup1(text ? text : "");
    releaseIfOwned();
    kind_ = kindString;
    ownsValue_ = 1;
    payload_.pointer = copy;
}

void TransientObject::setObject(NwObj* object) noexcept {
    releaseIfOwned();
    kind_ = object ? kindObject : kindVoid;
    payload_.pointer = object;
}

void TransientObject::setObjectPath(NwObj* object) {
    PathVar* path = PathVar::create();
    path->assignObject(object);
    releaseIfOwned();
    kind_ = kindPathVar;
    ownsValue_ = 1;
    payload_.pointer = path;
}

void TransientObject::setPathFromText(const char* text) {
    PathVar* path = PathVar::create();
    path->assignText(text);
    releaseIfOwned();
    kind_ = kindPathVar;
    ownsValue_ = 1;
    payload_.pointer = path;
}

void TransientObject::setObjectFromPath(const PathVar* path, NwObj* context) {
    setVoid();
    if (path)
        setObject(path->resolveObject(context));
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
    default:
        return false;
    }
}

const PathVar* TransientObject::getPathVar() const {
    return kind_ == kindPathVar ? static_cast<const PathVar*>(payload_.pointer) : nullptr;
}

NwObj* TransientObject::getObjectIfObject() const {
    if (kind_ == kindObject)
        return static_cast<NwObj*>(payload_.pointer);
    if (kind_ == kindPathVar)
        return getPathVar()->resolveObject(nullptr);
    return nullptr;
}

const char* TransientObject::getString() const {
    return kind_ == kindString ? static_cast<const char*>(payload_.pointer) : nullptr;
}

void TransientObject::setInteger(std::int32_t value) noexcept {
    releaseIfOwned();
    kind_ = kindInteger;
    value_ = value;
}

void TransientObject::setBoolean(bool value) noexcept {
    releaseIfOwned();
    kind_ = kindBoolean;
    value_ = value ? 1 : 0;
}

void TransientObject::setNumber(Kind kind, double value) noexcept {
    releaseIfOwned();
    kind_ = kind;
    payload_.real = value;
}

void TransientObject::setError(std::uint32_t message, const char* text) {
    char* copy = BaseDLL::FastStrDup1(text ? text : "");
    releaseIfOwned();
    kind_ = kindError;
    ownsValue_ = 1;
    value_ = static_cast<std::int32_t>(message);
    payload_.pointer = copy;
}

void TransientObject::setCountError(const char* member, std::int32_t passed,
                                    std::int32_t expected) {
    std::uint32_t message = expected < 0 ? 8041 : 8040;
    setError(message,
             ResMessage::loadUtf8With3(message, MsgArg::fromString(member), MsgArg::fromInt(passed),
                                       MsgArg::fromInt(expected < 0 ? -expected : expected))
                 .formatUtf8());
}

void TransientObject::setMinimumCountError(const char* member, std::int32_t passed,
                                           std::int32_t minimum) {
    setError(8042, ResMessage::loadUtf8With3(8042, MsgArg::fromString(member),
                                             MsgArg::fromInt(passed), MsgArg::fromInt(minimum))
                       .formatUtf8());
}

void TransientObject::setArgumentTypeError(const char* member, std::int32_t argument,
                                           const char* expected) {
    setError(8044,
             ResMessage::loadUtf8With3(8044, MsgArg::fromString(member), MsgArg::fromInt(argument),
                                       MsgArg::fromString(expected))
                 .formatUtf8());
}

void TransientObject::setNotAssignableError() {
    setError(8049, ResMessage::loadUtf8(8049).formatUtf8());
}

void TransientObject::setAssignmentTypeError(const char* member, const char* expected) {
    setError(8050, ResMessage::loadUtf8With2(8050, MsgArg::fromString(member),
                                             MsgArg::fromString(expected))
                       .formatUtf8());
}

std::uint32_t TransientObject::getErrorNumber() const {
    return kind_ == kindError ? static_cast<std::uint32_t>(value_) : 0;
}

const char* TransientObject::getErrorText() const {
    return kind_ == kindError ? static_cast<const char*>(payload_.pointer) : nullptr;
}

bool TransientObject::isObjectLike() const {
    switch (kind_) {
    case kindObject:
    case kindTolvaneObj:
    case kindList:
    case kindListVar:
    case kindVoid:
        return true;
    default:
        return false;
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
        return kind == TransientObject::kindListVarAccess;
    default:
        // No type to hold the value to: any (28), void and the repetition mark.
        return true;
    }
}
