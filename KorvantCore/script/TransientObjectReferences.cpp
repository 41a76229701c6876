// Values that stand for objects, lists and paths, read back as what they stand for: the object
// or target a value names where the running method runs, the list or table behind it, and the
// payloads that list cells take over.
#include "KorvantBase/Object.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/ListVarType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// Where texts that name objects are resolved: the running method's location, else the root.
NwObj* runningLocation() {
    CallFrame* frame = Interpreter::currentFrame();
    return frame ? frame->location() : nullptr;
}

// The list variable not created yet that an argument stands for: a variable without a list
// itself, or for void the detached variable that the current frame's stack keeps above its top
// at the argument's position while a member call runs. Null for any other argument.
ListVar* variableToCreate(const TransientObject& value, std::int32_t argument) {
    using T = TransientObject;
    const T* standing = &value;
    if (value.getKind() == T::kindVoid) {
        CallFrame* frame = Interpreter::currentFrame();
        if (!frame || argument < 0)
            return nullptr;
        ValueStack& values = frame->values();
        std::uint32_t index = values.count() + static_cast<std::uint32_t>(argument);
        standing = index < values.capacity() ? values[index] : nullptr;
        if (!standing || standing->getKind() != T::kindDetachedListVar)
            return nullptr;
    } else if (value.getKind() != T::kindDetachedListVar && value.getKind() != T::kindListVar) {
        return nullptr;
    }
    auto* variable = static_cast<ListVar*>(standing->getPointer());
    return variable && !variable->list() ? variable : nullptr;
}

// The list made for the argument's variable, when the variable fits (for a table: of the table
// type).
List* createdListFor(const TransientObject& value, MemberAccess& call, std::int32_t argument,
                     bool table) {
    CallFrame* frame = Interpreter::currentFrame();
    ListVar* variable = variableToCreate(value, argument);
    if (!frame || !variable || argument >= call.argumentCount ||
        (table && ListVarType::dataType(variable->declaredType()) != ldtTable))
        return nullptr;
    // The argument vector is the interpreter's own; the entry takes the new list value.
    auto& entry = const_cast<TransientObject*&>(call.arguments[argument]);
    return CallFrame::createListFor(*frame, *variable, entry) ? variable->list() : nullptr;
}

} // namespace

bool TransientObject::setByName(const PathVar* path, NwObj* context, TolvaneObject* caller) {
    setVoid();
    if (!path)
        return false;
    TolvaneObject* target = path->resolveTarget(context, caller);
    if (target && target->isKindOf(NwObj::Class())) {
        setObject(static_cast<NwObj*>(target));
        return true;
    }
    if (MethodCore* core = path->resolveMethod(context, caller)) {
        setMethod(core, nullptr);
        return true;
    }
    return false;
}

NwObj* TransientObject::getObjectInContext() const {
    switch (kind_) {
    case kindObject:
    case kindPathVar:
        return getObjectIfObject();
    case kindString: {
        PathVar path;
        path.assignText(getString());
        return path.resolveObject(runningLocation());
    }
    default:
        return nullptr;
    }
}

TolvaneObject* TransientObject::getTargetInContext() const {
    switch (kind_) {
    case kindObject:
        return static_cast<NwObj*>(payload_.pointer);
    case kindAccess:
        return static_cast<TolvaneObject*>(payload_.pointer);
    case kindList:
        return static_cast<List*>(payload_.pointer);
    case kindListVar:
    case kindDetachedListVar:
        return static_cast<ListVar*>(payload_.pointer);
    case kindPathVar:
        return payload_.pointer ? getPathVar()->resolveTarget(nullptr, nullptr) : nullptr;
    case kindString: {
        PathVar path;
        path.assignText(getString());
        return path.resolveTarget(runningLocation(), nullptr);
    }
    default:
        return nullptr;
    }
}

Table* TransientObject::getTable() const {
    if (kind_ != kindObject && kind_ != kindList && kind_ != kindListVar)
        return nullptr;
    List* list = getList();
    return list && list->getClass() == Table::Class() ? static_cast<Table*>(list) : nullptr;
}

List* TransientObject::getListForAccess(MemberAccess& call, std::int32_t argument) const {
    List* list = getList();
    return list ? list : createdListFor(*this, call, argument, false);
}

Table* TransientObject::getTableForAccess(MemberAccess& call, std::int32_t argument) const {
    if (Table* table = getTable())
        return table;
    return static_cast<Table*>(createdListFor(*this, call, argument, true));
}

bool TransientObject::getListOrNull(List*& list) const {
    switch (kind_) {
    case kindList:
    case kindListVar:
        list = getList();
        return true;
    case kindVoid:
        list = nullptr;
        return true;
    default:
        return false;
    }
}

ListVar* TransientObject::takeListVar() {
    if (kind_ != kindListVar && kind_ != kindDetachedListVar)
        return nullptr;
    auto* variable = static_cast<ListVar*>(payload_.pointer);
    if (owns_ && storage_ == storageTemporary) {
        owns_ = 0;
        return variable;
    }
    return variable ? static_cast<ListVar*>(variable->copy()) : nullptr;
}

PathVar* TransientObject::takePath() {
    if (kind_ != kindPathVar)
        return nullptr;
    auto* path = static_cast<PathVar*>(payload_.pointer);
    if (owns_ && storage_ == storageTemporary && path) {
        owns_ = 0;
        return path;
    }
    return path ? PathVar::createCopy(*path) : PathVar::create();
}

Object* TransientObject::takeCellObject() {
    if (kind_ != kindErrorCell && kind_ != kindFormula)
        return nullptr;
    auto* object = static_cast<Object*>(payload_.pointer);
    if (!object)
        return nullptr;
    if (owns_ && storage_ == storageTemporary) {
        owns_ = 0;
        return object;
    }
    if (kind_ == kindFormula)
        return static_cast<Formula*>(object)->clone();
    return static_cast<ErrorString*>(object)->copy();
}
