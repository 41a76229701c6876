// The target's kind decides. Numbers convert between the numeric kinds, where a unit that does
// not match warns; an integer takes only what fits its 32 bits. Arrays are replaced element by
// element, resized only when the target was declared without a size.
#include "KorvantCore/script/ValueAssignment.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>

namespace {
namespace assignmentRules {

using T = TransientObject;
using Outcome = ValueAssignment::Outcome;

constexpr std::uint32_t incompatible = 8048;
constexpr std::uint32_t notAssignable = 8049;
constexpr std::uint32_t unitsAssigned = 8769;
// Used for compound assignment into elements only: the element's kind, or an any-element with no
// record yet, cannot be combined at all. A bad operand for a good element is `incompatible`
// instead.
constexpr std::uint32_t notNumeric = 9736;

// The rules return this before their first write to the target, which is what leaves a refused
// target unchanged. storeCopy is the exception, because it voids the target first.
Outcome refused(std::uint32_t message) {
    return {message, 0};
}

// The object a value names: an object, or a path resolved relative to the location.
NwObj* namedObject(const T& value, NwObj* location) {
    // A path value that holds no path names nothing and yields null. Callers pass that null on to
    // the link they set, so an unresolved path is stored as an empty link and not refused.
    if (value.getKind() == T::kindPathVar)
        return value.getPathVar() ? value.getPathVar()->resolveObject(location) : nullptr;
    return value.getObjectIfObject();
}

// Accepts any number kind, dropping a unit without a warning. The fraction is cut toward zero, so
// 3.9 gives 3 and -3.9 gives -3.
Outcome storeInteger(T& target, const T& value) {
    std::uint8_t kind = value.getKind();
    if (kind == T::kindInteger) {
        target.setInteger(value.getInteger());
        return {};
    }
    // The range check must come before the cast below, since converting a double outside the
    // 32-bit range to an integer is undefined in C++.
    if (!T::isNumberKind(kind) || !T::fitsInteger(value.getNumber()))
        return refused(incompatible);
    target.setInteger(static_cast<std::int32_t>(std::trunc(value.getNumber())));
    return {};
}

// numericValue serves integers and doubles alike, while getNumber is read elsewhere only once the
// integer kind has been dealt with. A unit on the value is dropped here without a warning.
Outcome storeReal(T& target, const T& value) {
    if (!T::isNumberKind(value.getKind()))
        return refused(incompatible);
    target.setNumber(T::kindReal, value.numericValue());
    return {};
}

// A unit or dimensioned target keeps its kind and exponents; plain numbers count in its unit.
Outcome storeMeasure(T& target, const T& value) {
    std::uint8_t kind = value.getKind();
    if (!T::isNumberKind(kind))
        return refused(incompatible);
    // A dimensioned target compares its signature with the value's, a unit target only the kinds.
    // For a length target, a plain 5 becomes 5 in that unit silently, while a weight of 5 is also
    // stored as 5 but reports 8769. The number itself is not rescaled.
    bool matches = T::isPlainNumberKind(kind) ||
                   (target.getKind() == T::kindMagnitude ? T::signaturesMatch(target, value)
                                                         : kind == target.getKind());
    if (target.getKind() == T::kindMagnitude)
        target.setMagnitude(value.numericValue(), target.signature());
    else
        target.setNumber(static_cast<T::Kind>(target.getKind()), value.numericValue());
    // The error stays 0 even when the units differ, so a caller that tests only `error` treats the
    // store as done, which it is.
    return {0, matches ? 0 : unitsAssigned};
}

Outcome storeDate(T& target, const T& value) {
    // Plain numbers are refused here although a date is held as a number. Only the two date kinds
    // convert into each other.
    if (!T::isDateKind(value.getKind()))
        return refused(incompatible);
    // A date target loses the time of day of a date-time value. Every store into a date has to go
    // through this step, or two dates of the same day could compare as different.
    if (target.getKind() == T::kindDate)
        target.setDate(T::midnightOf(value.getNumber()));
    else
        target.setDateTime(value.getNumber());
    return {};
}

// A path variable that owns no path gets one to write into.
PathVar& ownPath(T& target) {
    // A path the target merely refers to must not be written through, because that would change
    // the path of its owner. The dereference below relies on setObjectPath(nullptr) leaving a
    // PathVar that the target owns.
    if (!target.ownsValue() || !target.getPointer())
        target.setObjectPath(nullptr);
    return *static_cast<PathVar*>(target.getPointer());
}

// ownPath is called only in the branches that accept the value, so a refusal does not disturb the
// target's path. Void is no refusal here: it empties the path.
Outcome storePath(T& target, const T& value, ValueAssignment::Form form, NwObj* location) {
    switch (value.getKind()) {
    case T::kindString:
        ownPath(target).assignText(value.getString());
        return {};
    case T::kindObject:
        ownPath(target).assignObject(value.getObjectIfObject());
        return {};
    case T::kindVoid:
        ownPath(target).clear();
        return {};
    case T::kindPathVar:
        if (form != ValueAssignment::Form::local)
            return refused(incompatible);
        // The value's path is resolved now, relative to `location`, and the object found is
        // linked. The target does not take over the path's text, so it does not depend on the
        // location later.
        ownPath(target).assignObject(namedObject(value, location));
        return {};
    default:
        return refused(incompatible);
    }
}

// Depends on the order of the kinds: everything from real through acceleration must be stored as a
// double. A kind inserted into that range with other storage would be misread by the array
// conversion.
bool isDoubleElement(std::uint8_t kind) {
    return kind >= T::kindReal && kind <= T::kindAcceleration;
}

// Element i of an array as a value of its own.
void elementAsValue(const T& array, std::int32_t i, T& value) {
    // The element kind fixes the layout of the block: 32-bit integers, bytes for booleans, text
    // pointers, PathVar objects in place, record pointers for any, and doubles for the rest. The
    // casts here and in storeElement must agree.
    const void* block = array.elementBlock();
    switch (array.elementKind()) {
    case T::kindInteger:
        value.setInteger(static_cast<const std::int32_t*>(block)[i]);
        break;
    case T::kindBoolean:
        value.setBoolean(static_cast<const std::uint8_t*>(block)[i] != 0);
        break;
    case T::kindString:
        value.setString(static_cast<char* const*>(block)[i]);
        break;
    case T::kindPathVar:
        // The record gets a path of its own, since the PathVar in the block belongs to the array.
        value.setPathVar(PathVar::createCopy(static_cast<const PathVar*>(block)[i]), true);
        break;
    case T::kindAny: {
        const T* element = static_cast<T* const*>(block)[i];
        // An any-element that was never stored has no record. It reads as void, and storeElement
        // creates the record on the first store.
        if (element)
            value.assign(*element);
        else
            value.setVoid();
        break;
    }
    default:
        value.setNumber(static_cast<T::Kind>(array.elementKind()),
                        static_cast<const double*>(block)[i]);
        break;
    }
}

// An any-array made from an array of another element kind: each element its own record.
void copyIntoAnyArray(T& target, const T& value) {
    // The new array is filled completely before it replaces the target's, so the target is never
    // seen half converted. It takes over the target's open size, not the value's.
    T fresh;
    fresh.setArray(T::kindAny, value.firstSize(), value.secondSize(), target.openSize());
    auto** elements = static_cast<T**>(fresh.elementBlock());
    for (std::int32_t i = 0; i < value.elementCount(); ++i) {
        elements[i] = T::allocate();
        elementAsValue(value, i, *elements[i]);
        elements[i]->setStorage(T::storageVariable);
    }
    target.moveFrom(fresh);
}

Outcome storeArray(T& target, const T& value) {
    if (value.getKind() != T::kindArray)
        return refused(incompatible);
    if (&target == &value)
        return {};
    std::uint8_t elementKind = target.elementKind();
    // Arrays of double kinds, such as real and length, may replace each other, and no unit warning
    // is given. An any-array takes every element kind, while a text array goes only into a text or
    // any-array.
    bool fits = elementKind == value.elementKind() || elementKind == T::kindAny ||
                (isDoubleElement(elementKind) && isDoubleElement(value.elementKind()));
    if (!fits)
        return refused(incompatible);
    // Both dimensions count, not the number of elements: a 2 by 3 array does not fit a fixed 3 by
    // 2 target although both hold 6.
    bool sameShape =
        target.firstSize() == value.firstSize() && target.secondSize() == value.secondSize();
    if (!sameShape && !target.openSize())
        return refused(incompatible);
    bool open = target.openSize();
    if (elementKind == T::kindAny && value.elementKind() != T::kindAny) {
        copyIntoAnyArray(target, value);
    } else {
        // Built apart and then moved in, so a value that is itself held by the target's old array
        // can still be read while it is copied. The flag is set again because the target must stay
        // open or fixed as it was declared.
        T fresh;
        fresh.copyArrayFrom(value, elementKind);
        fresh.setOpenSize(open);
        target.moveFrom(fresh);
    }
    return {};
}

// A list variable names the list of the value: a list, a list variable's list or the list an
// object carries; void unbinds it. A variable declared without type takes any list at first,
// later only lists of its list's data type.
Outcome storeListVariable(T& target, const T& value, NwObj* location) {
    auto* variable = static_cast<ListVar*>(target.getPointer());
    if (!variable)
        return refused(incompatible);
    if (value.getKind() == T::kindVoid) {
        variable->setList(nullptr);
        return {};
    }
    // A path is first resolved into this scratch record, so that its object can be asked for its
    // list just as an object value is.
    T named;
    if (value.getKind() == T::kindPathVar)
        named.setObjectFromPath(value.getPathVar(), location);
    List* list = value.getKind() == T::kindPathVar ? named.getList() : value.getList();
    // A missing list fails the first test and leaves the variable's present list bound. Once void
    // has unbound an undeclared variable, it accepts any list again.
    bool fits =
        list && (variable->typeMatches(list) || (!variable->declaredType() && !variable->list()));
    if (!fits)
        return refused(incompatible);
    variable->setList(list);
    return {};
}

Outcome storeCopy(T& target, const T& value, NwObj* location);

Outcome store(T& target, const T& value, ValueAssignment::Form form, NwObj* location) {
    // Storing a variable into itself must stop here, since the setters below would otherwise be
    // handed the target's own data while replacing it.
    if (&target == &value)
        return {};
    switch (target.getKind()) {
    case T::kindInteger:
        return storeInteger(target, value);
    case T::kindReal:
        return storeReal(target, value);
    case T::kindLength:
    case T::kindWeight:
    case T::kindSpeed:
    case T::kindTime:
    case T::kindAcceleration:
    case T::kindMagnitude:
        return storeMeasure(target, value);
    case T::kindDate:
    case T::kindDateTime:
        return storeDate(target, value);
    case T::kindBoolean:
        if (value.getKind() != T::kindBoolean)
            return refused(incompatible);
        target.setBoolean(value.getBoolean());
        return {};
    case T::kindString:
        if (value.getKind() != T::kindString)
            return refused(incompatible);
        target.setString(value.getString());
        return {};
    case T::kindTimeSequence:
        if (value.getKind() != T::kindTimeSequence)
            return refused(incompatible);
        target.assignDetached(value);
        return {};
    case T::kindPathVar:
        return storePath(target, value, form, location);
    // The only targets without a fixed kind. After the copy the record has the value's kind, so a
    // further store into it follows that kind's rule unless it is reset first.
    case T::kindVoid:
    case T::kindAny:
        return storeCopy(target, value, location);
    case T::kindArray:
        return storeArray(target, value);
    case T::kindListVar:
    case T::kindDetachedListVar:
        return storeListVariable(target, value, location);
    default:
        return refused(form == ValueAssignment::Form::local ? incompatible : notAssignable);
    }
}

Outcome storeCopy(T& target, const T& value, NwObj* location) {
    if (&target == &value)
        return {};
    switch (value.getKind()) {
    case T::kindObject:
    case T::kindPathVar:
        target.setObjectPath(namedObject(value, location));
        return {};
    case T::kindNameAccess:
    case T::kindItemAccess:
    case T::kindListAccess:
    case T::kindIndex:
    case T::kindListRange:
    case T::kindElementAccess:
    case T::kindAny:
    case T::kindErrorCell:
    case T::kindTrigger:
    case T::kindFormula:
    case T::kindError:
    case T::kindCore:
    case T::kindNone:
        // The old value is dropped before refusing, so a caller that carries on after the error
        // finds void and not a stale value.
        target.setVoid();
        return refused(incompatible);
    // Every kind not listed above is kept. A new kind that refers to something short-lived must be
    // added to the refusing cases, or its copy could outlast what it refers to.
    default:
        // Numbers, dates, texts, access objects, lists, arrays, methods, time sequences.
        target.assignDetached(value);
        return {};
    }
}

// Differs from store in what it leaves to the compiler: number targets give no unit warning, and a
// pair of kinds without a rule succeeds without a change.
Outcome copyLocal(T& target, const T& source, NwObj* location) {
    if (&target == &source)
        return {};
    std::uint8_t kind = source.getKind();
    switch (target.getKind()) {
    case T::kindInteger:
        return storeInteger(target, source);
    case T::kindReal:
    case T::kindLength:
    case T::kindWeight:
    case T::kindSpeed:
    case T::kindTime:
    case T::kindAcceleration:
        // The compiler checked the units of the two declarations.
        if (!T::isNumberKind(kind))
            return refused(incompatible);
        target.setNumber(static_cast<T::Kind>(target.getKind()), source.numericValue());
        return {};
    case T::kindDate:
    case T::kindDateTime:
    case T::kindBoolean:
    case T::kindString:
        return store(target, source, ValueAssignment::Form::local, location);
    case T::kindPathVar:
        // Any other source kind, void included, leaves the path as it is and reports success,
        // whereas store empties the path on void.
        if (kind == T::kindString || kind == T::kindPathVar || kind == T::kindObject)
            return storePath(target, source, ValueAssignment::Form::local, location);
        return {};
    case T::kindVoid:
    case T::kindAny:
        return storeCopy(target, source, location);
    case T::kindArray:
    case T::kindListVar:
    case T::kindDetachedListVar:
        // The compiler copies an any local into locals of these kinds this way too (and into
        // a void one, an any local that was reset): left unchanged, the variable would silently
        // keep its old value.
        return store(target, source, ValueAssignment::Form::local, location);
    default:
        return {};
    }
}

// Nothing is checked or reported here, so the kinds must already match. A magnitude takes only the
// number and keeps its own signature.
void storeConstant(T& target, const T& constant) {
    switch (target.getKind()) {
    case T::kindBoolean:
        target.setBoolean(constant.getBoolean());
        break;
    case T::kindString:
        target.setString(constant.getString());
        break;
    case T::kindPathVar:
        ownPath(target).assignText(constant.getString());
        break;
    case T::kindMagnitude:
        target.setMagnitude(constant.numericValue(), target.signature());
        break;
    default:
        // Another test that depends on the order of the kinds: the range from real to date-time
        // takes the constant's number under the target's own kind.
        if (target.getKind() >= T::kindReal && target.getKind() <= T::kindDateTime)
            target.setNumber(static_cast<T::Kind>(target.getKind()), constant.numericValue());
        break;
    }
}
// A path element takes what a path variable takes, and a method as its method object.
Outcome storePathElement(PathVar& path, const T& value, NwObj* location) {
    // The PathVar lies in the array's block, so unlike a path variable it needs no ownPath. Path
    // values are accepted whatever the form of assignment, and a method without a core leaves an
    // empty link.
    switch (value.getKind()) {
    case T::kindString:
        path.assignText(value.getString());
        return {};
    case T::kindObject:
    case T::kindPathVar:
        path.assignObject(namedObject(value, location));
        return {};
    case T::kindVoid:
        path.clear();
        return {};
    case T::kindMethod:
        path.assignObject(value.getCore() ? &value.getCore()->owner() : nullptr);
        return {};
    default:
        return refused(incompatible);
    }
}

Outcome storeElement(T& array, std::int32_t position, const T& value, NwObj* location) {
    // `position` counts from 0 and is used as it comes, so the caller must have checked it against
    // the element count.
    void* block = array.elementBlock();
    std::uint8_t kind = value.getKind();
    switch (array.elementKind()) {
    case T::kindInteger: {
        if (kind != T::kindInteger &&
            (!T::isNumberKind(kind) || !T::fitsInteger(value.getNumber())))
            return refused(incompatible);
        static_cast<std::int32_t*>(block)[position] =
            kind == T::kindInteger ? value.getInteger()
                                   : static_cast<std::int32_t>(std::trunc(value.getNumber()));
        return {};
    }
    case T::kindBoolean:
        if (kind != T::kindBoolean)
            return refused(incompatible);
        static_cast<std::uint8_t*>(block)[position] = value.getBoolean() ? 1 : 0;
        return {};
    case T::kindString: {
        if (kind != T::kindString)
            return refused(incompatible);
        char*& text = static_cast<char**>(block)[position];
        // The copy is made before the old text is freed, because the value may point at this very
        // element's text.
        char* copy = BaseDLL::FastStrDup1(value.getString());
        BaseDLL::FastFree(text);
        text = copy;
        return {};
    }
    case T::kindPathVar:
        return storePathElement(static_cast<PathVar*>(block)[position], value, location);
    case T::kindAny: {
        // Taken by reference so that a new record lands in the block. It then behaves as a void
        // target does in storeCopy: a kind that cannot be kept leaves the element void.
        T*& element = static_cast<T**>(block)[position];
        if (!element) {
            element = T::allocate();
            element->setStorage(T::storageVariable);
        }
        return storeCopy(*element, value, location);
    }
    case T::kindDate:
    case T::kindDateTime:
        if (!T::isDateKind(kind))
            return refused(incompatible);
        static_cast<double*>(block)[position] = array.elementKind() == T::kindDate
                                                    ? T::midnightOf(value.getNumber())
                                                    : value.getNumber();
        return {};
    default:
        // Both sides must be numbers. Units are not compared, so a weight stored into a length
        // array gives no warning, unlike the same store into a length variable.
        if (!T::isNumberKind(array.elementKind()) || !T::isNumberKind(kind))
            return refused(incompatible);
        static_cast<double*>(block)[position] = value.numericValue();
        return {};
    }
}

// The element is combined as a variable of the element's kind and stored back. Elements take no
// operand beyond the numbers (8048, where a variable says 9169), and a text element only a text.
Outcome combineElement(ValueArithmetic::Operation operation, T& array, std::int32_t position,
                       const T& operand) {
    std::uint8_t kind = array.elementKind();
    if (kind == T::kindAny) {
        // An any-element has a record of its own and is combined in place, under the rules for a
        // variable and with their messages.
        T* element = static_cast<T**>(array.elementBlock())[position];
        return element ? ValueArithmetic::combineInto(operation, *element, operand)
                       : refused(notNumeric);
    }
    // The element's kind is judged before the operand: multiplying a text element gives 9736
    // whatever the operand, while adding a number to it gives 8048.
    if (kind == T::kindString) {
        if (operation != ValueArithmetic::add)
            return refused(notNumeric);
        if (operand.getKind() != T::kindString)
            return refused(incompatible);
    } else if (kind > T::kindAcceleration && !T::isDateKind(kind)) {
        return refused(notNumeric);
    } else if (!T::isNumberKind(operand.getKind())) {
        return refused(incompatible);
    }
    // The work is done on a copy, so an error leaves the array untouched. An integer element 7
    // multiplied by 2 is read as 7, combined to 14 and written back. No location is needed, since
    // numbers, dates and texts have no path to resolve.
    T variable;
    ArrayElement::read(array, position, variable);
    Outcome outcome = ValueArithmetic::combineInto(operation, variable, operand);
    if (outcome.error)
        return outcome;
    Outcome stored = storeElement(array, position, variable, nullptr);
    // The outcome of the combination is returned, not that of the store, so that its unit warning
    // reaches the caller.
    return stored.error ? stored : outcome;
}

} // namespace assignmentRules
} // namespace

// The qualification is needed in these forwarding methods: an unqualified `store` would find the
// member itself and not the rule.
ValueAssignment::Outcome ValueAssignment::store(TransientObject& target,
                                                const TransientObject& value, Form form,
                                                NwObj* location) {
    return assignmentRules::store(target, value, form, location);
}

ValueAssignment::Outcome ValueAssignment::storeCopy(TransientObject& target,
                                                    const TransientObject& value, NwObj* location) {
    return assignmentRules::storeCopy(target, value, location);
}

ValueAssignment::Outcome ValueAssignment::copyLocal(TransientObject& target,
                                                    const TransientObject& source,
                                                    NwObj* location) {
    return assignmentRules::copyLocal(target, source, location);
}

ValueAssignment::Outcome ValueAssignment::storeElement(TransientObject& array,
                                                       std::int32_t position,
                                                       const TransientObject& value,
                                                       NwObj* location) {
    return assignmentRules::storeElement(array, position, value, location);
}

ValueAssignment::Outcome ValueAssignment::combineElement(ValueArithmetic::Operation operation,
                                                         TransientObject& array,
                                                         std::int32_t position,
                                                         const TransientObject& operand) {
    return assignmentRules::combineElement(operation, array, position, operand);
}

// Returns no outcome, so a constant whose kind has no case is dropped without a sign to the
// caller.
void ValueAssignment::storeConstant(TransientObject& target, const TransientObject& constant) {
    assignmentRules::storeConstant(target, constant);
}
