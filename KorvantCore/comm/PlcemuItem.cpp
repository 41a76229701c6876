/*
 * Converts between method-language values and the 64-bit raw form of a PLC variable, and ties the
 * variable to a model attribute or method. Binding resolves the attribute text, checks the value
 * kind against the data type and records a link to the target with the way its value is obtained.
 * Afterwards notifications and assignments only set the changed flag, and the group's write pass
 * fetches and converts the value. Conversions from both sides must yield the same raw pattern for
 * the same value, because the group compares them bit by bit. Releasing the binding undoes the
 * registration and the link.
 */
#include "KorvantCore/comm/PlcemuItem.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Value = TransientObject;

// Indexed by the data type's number, so the order must match the DataType enumeration and the
// count below must match the length.
constexpr const char* typeNames[] = {"Boolean", "Int8",   "Int16",   "Int32",   "Int64",
                                     "UInt8",   "UInt16", "UInt32",  "UInt64",  "Real32",
                                     "Real64",  "String", "WString", "Datetime"};
constexpr std::uint8_t typeCount = 14;

// Relies on the real-valued kinds being numbered without a gap from kindReal to kindMagnitude.
bool isRealValued(std::uint8_t kind) {
    return kind >= Value::kindReal && kind <= Value::kindMagnitude;
}

// Widens the sign into the upper bits: an Int8 of -5 becomes 0xFFFFFFFFFFFFFFFB.
std::uint64_t signExtended(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

std::int64_t truncatedToInt64(double real) {
    // Outside the 64-bit range (and not a number) the smallest 64-bit value stands for it.
    if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
        return INT64_MIN;
    // Drops the fraction towards zero, so -2.7 gives -2. C++ defines this cast only for values
    // within the range tested above.
    return static_cast<std::int64_t>(real);
}

std::uint64_t truncatedToUInt64(double real) {
    // The upper half of the unsigned range does not fit the signed conversion and is cast
    // directly. The rest goes through the signed one, so -1.0 gives 64 set bits and 2 to the power
    // 64 gives 0x8000000000000000.
    if (real >= 9223372036854775808.0 && real < 18446744073709551616.0)
        return static_cast<std::uint64_t>(real);
    return static_cast<std::uint64_t>(truncatedToInt64(real));
}

std::uint64_t realBits(double real) {
    return std::bit_cast<std::uint64_t>(real);
}

} // namespace

// The remaining fields keep their defaults. Copying the link or the observer handle would make two
// items release the same registration.
PlcemuItem::PlcemuItem(const PlcemuItem& other)
    : Object(other), dataType(other.dataType), direction(other.direction), area(other.area),
      row(other.row), alias(other.alias), identifier(other.identifier),
      modelAttribute(other.modelAttribute) {}

// An observed object holds a pointer to this item, so the registration must end before the item
// does.
PlcemuItem::~PlcemuItem() {
    releaseBinding();
}

const char* PlcemuItem::typeName(std::uint8_t type) {
    return type < typeCount ? typeNames[type] : nullptr;
}

std::optional<std::uint8_t> PlcemuItem::typeNamed(const char* name) {
    for (std::uint8_t type = 0; type < typeCount; ++type)
        if (std::strcmp(typeNames[type], name) == 0)
            return type;
    return std::nullopt;
}

std::uint8_t PlcemuItem::typeOfTag(const PlcemuTagInfo& tag) {
    // Primitive types 2 to 12 follow the order of the data types, shifted by two: 4 becomes 2,
    // Int16, and 12 becomes 10, Real64. The other field is consulted only outside this range.
    if (tag.primitiveType >= 2 && tag.primitiveType <= 12)
        return static_cast<std::uint8_t>(tag.primitiveType - 2);
    return tag.dataType == 19   ? typeString
           : tag.dataType == 62 ? typeWString
           : tag.dataType == 14 ? typeDatetime
                                : typeUnsupported;
}

std::uint32_t PlcemuItem::sizeOf(std::uint8_t type) {
    switch (type) {
    case typeBoolean:
    case typeInt8:
    case typeUInt8:
        return 1;
    case typeInt16:
    case typeUInt16:
        return 2;
    case typeInt32:
    case typeUInt32:
    case typeReal32:
        return 4;
    // Covers the 64-bit types, but strings and unknown types also end up with 8.
    default:
        return 8;
    }
}

std::uint8_t PlcemuItem::valueKindOf(std::uint8_t type) {
    switch (type) {
    case typeBoolean:
        return Value::kindBoolean;
    case typeReal32:
    case typeReal64:
        return Value::kindReal;
    case typeString:
    case typeWString:
        return Value::kindString;
    case typeDatetime:
        return Value::kindDateTime;
    default:
        // What remains below the count are the integer types; 126 and 127 lie above it and have no
        // kind.
        return type < typeCount ? Value::kindInteger : Value::kindVoid;
    }
}

bool PlcemuItem::acceptsKind(std::uint8_t kind) {
    bool accepted = false;
    switch (dataType) {
    case typeBoolean:
        accepted = kind == Value::kindBoolean;
        break;
    // The language's integer has 32 bits, so the 64-bit types take real values as well to cover
    // larger numbers.
    case typeInt64:
    case typeUInt64:
        accepted = kind == Value::kindInteger || isRealValued(kind);
        break;
    case typeReal32:
    case typeReal64:
        accepted = isRealValued(kind);
        break;
    case typeString:
    case typeWString:
        accepted = kind == Value::kindString;
        break;
    case typeDatetime:
        accepted = kind == Value::kindDateTime;
        break;
    default:
        accepted = dataType < typeCount && kind == Value::kindInteger;
    }
    // A refused kind leaves the remembered one in place.
    if (accepted)
        acceptedKind = kind;
    return accepted;
}

std::optional<std::uint64_t> PlcemuItem::rawOf(const TransientObject& given) {
    const std::uint8_t kind = given.getKind();
    // The remembered kind spares the full check for repeated values of one kind. It holds for the
    // current data type only, so a change of type must reset it.
    if (kind != acceptedKind && !acceptsKind(kind))
        return std::nullopt;
    const bool integer = kind == Value::kindInteger || kind == Value::kindBoolean;
    const std::int32_t whole = given.getInteger();
    switch (dataType) {
    case typeBoolean:
    case typeUInt8:
        // Narrow types keep the low bits without a range check: 300 gives 44 here, and 200 as an
        // Int8 gives -56.
        return static_cast<std::uint8_t>(whole);
    case typeInt8:
        return signExtended(static_cast<std::int8_t>(whole));
    case typeInt16:
        return signExtended(static_cast<std::int16_t>(whole));
    case typeUInt16:
        return static_cast<std::uint16_t>(whole);
    case typeInt32:
    case typeUInt32:
        // Both 32-bit types leave the upper half zero, so -1 is 0xFFFFFFFF, the same pattern that
        // rawFromPlc produces.
        return static_cast<std::uint32_t>(whole);
    case typeInt64:
        return integer ? signExtended(whole)
                       : static_cast<std::uint64_t>(truncatedToInt64(given.getNumber()));
    case typeUInt64:
        // An integer is widened without its sign here: -1 gives 4294967295, whereas for Int64 it
        // stays -1.
        return integer ? static_cast<std::uint32_t>(whole) : truncatedToUInt64(given.getNumber());
    case typeReal32:
        // The float's bits fill the low half, so 1.0 is 0x3F800000; a double is rounded to float
        // precision first.
        return std::bit_cast<std::uint32_t>(
            static_cast<float>(integer ? whole : given.getNumber()));
    case typeReal64:
        return realBits(integer ? whole : given.getNumber());
    case typeDatetime:
        return realBits(given.getNumber());
    default:
        // Strings have no 64-bit form, and 0 stands for them in both directions.
        return 0;
    }
}

// Brings the delivered bits into the form rawOf uses. Without it, an Int8 of -5 delivered as 0xFB
// would differ from the stored 0xFFFFFFFFFFFFFFFB and count as a change on every read.
std::uint64_t PlcemuItem::rawFromPlc(std::uint64_t delivered) const {
    switch (dataType) {
    case typeBoolean:
    case typeUInt8:
        return delivered & 0xFF;
    case typeInt8:
        return signExtended(static_cast<std::int8_t>(delivered));
    case typeInt16:
        return signExtended(static_cast<std::int16_t>(delivered));
    case typeUInt16:
        return delivered & 0xFFFF;
    case typeInt32:
    case typeUInt32:
    case typeReal32:
        return delivered & 0xFFFFFFFF;
    case typeString:
    case typeWString:
        return 0;
    default:
        return delivered;
    }
}

void PlcemuItem::valueInto(TransientObject& out) const {
    switch (dataType) {
    case typeBoolean:
        out.setBoolean(value != 0);
        return;
    case typeInt8:
    case typeInt16:
    case typeInt32:
    case typeUInt8:
    case typeUInt16:
    case typeUInt32:
        // The language has no unsigned integer, so a UInt32 above 2147483647 reads as negative.
        out.setInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
        return;
    case typeInt64:
        // A double is exact only up to 2 to the power 53: 9007199254740993 reads as
        // 9007199254740992.
        out.setNumber(Value::kindReal, static_cast<double>(static_cast<std::int64_t>(value)));
        return;
    case typeUInt64:
        out.setNumber(Value::kindReal, static_cast<double>(value));
        return;
    case typeReal32:
        out.setNumber(Value::kindReal, std::bit_cast<float>(static_cast<std::uint32_t>(value)));
        return;
    case typeReal64:
        out.setNumber(Value::kindReal, std::bit_cast<double>(value));
        return;
    default:
        out.setError("The OPC server sent a value with an incompatible data type.");
    }
}

bool PlcemuItem::assign(const TransientObject& given, TransientObject& result) {
    // Relies on the numbering: the string types, Datetime and both unknown types lie from here
    // upwards and cannot be assigned.
    if (dataType >= typeString) {
        result.setError("Illegal data type.");
        return false;
    }
    std::optional<std::uint64_t> raw;
    // Real items take integers as well, though a bound attribute must be real-valued.
    if ((dataType == typeReal32 || dataType == typeReal64) &&
        given.getKind() == Value::kindInteger) {
        // A double holds any 32-bit integer exactly; the float may round, 16777217 to 16777216.
        const double whole = given.getInteger();
        raw = dataType == typeReal32 ? std::bit_cast<std::uint32_t>(static_cast<float>(whole))
                                     : realBits(whole);
    } else {
        raw = rawOf(given);
    }
    if (!raw) {
        result.setError("Type mismatch.");
        return false;
    }
    value = *raw;
    // Set even when the value equals the old one, so an unbound item is sent again after each
    // assignment.
    changed = true;
    return true;
}

// The item holds a link rather than a pointer to the object, so callers must expect null each
// time, even after a successful binding.
TolvaneObject* PlcemuItem::target() const {
    if (!targetLink)
        return nullptr;
    OLObject* object = targetLink->getOLObject();
    return object ? static_cast<TolvaneObject*>(object) : nullptr;
}

// The item must be unbound when this is called: the link is overwritten without giving up an older
// one.
std::optional<std::string> PlcemuItem::bind(NwObj& frame) {
    const auto invalid = [&] { return "The attribute path '" + modelAttribute + "' is invalid."; };
    // Splits at the last point: "A.B.C" looks for the member C in the object A.B. Without a point,
    // or with nothing before it, the member belongs to the frame.
    const std::size_t point = modelAttribute.rfind('.');
    TolvaneObject* object = &frame;
    std::string member = modelAttribute;
    if (point != std::string::npos) {
        member = modelAttribute.substr(point + 1);
        const std::string path = modelAttribute.substr(0, point);
        if (!path.empty()) {
            PathVar named;
            named.assignText(path.c_str());
            object = named.resolveObject(&frame);
            if (!object)
                return invalid();
        }
    }
    ZYQ_TableString name(member.c_str());
    // A child object takes precedence over an attribute of the same name. A Method child is bound
    // as the object itself, with no member name; any other child stands for its Value attribute.
    if (NwObj* child = object->findChild(name.getEntry())) {
        if (child->isKindOf(Method::Class()))
            return bindMethod(*child, ZYQ_TableString(), bindingMethodObject);
        object = child;
        name.assign("Value");
    }
    if (object->memberKind(name.getEntry()) == 2)
        return invalid();
    // A trial read shows that the attribute exists and what kind it has, which also tells a method
    // value from plain data.
    Value read;
    MemberAccess request;
    request.result = &read;
    request.name = name.getEntry();
    if (!object->accessMember(request) || read.getKind() == Value::kindError)
        return invalid();
    if (read.getKind() == Value::kindMethod)
        return bindMethod(*object, name, bindingMethodValue);
    if (!acceptsKind(read.getKind()))
        return "The data type of the attribute '" + modelAttribute +
               "' is incompatible with the item '" + alias.getText() + "'.";
    // With direction 0 values flow only to the model, so the binding counts as observed without an
    // observer being registered.
    binding = bindingObserved;
    if (direction != 0) {
        TolvaneObject* observed = object->addObserver(observerHandle, this, name.getEntry());
        if (observed) {
            // The object that accepted the observer may differ from the one asked. The link must
            // point to it, as the release removes the observer through that link.
            object = observed;
        } else {
            // An attribute that cannot be observed is polled. The flag set here stays on, since
            // the write pass does not clear it for this binding.
            binding = bindingPolled;
            changed = true;
        }
    }
    targetLink = static_cast<OLObject*>(object)->getObjLink();
    attributeName = name;
    return std::nullopt;
}

std::optional<std::string> PlcemuItem::bindMethod(TolvaneObject& object,
                                                  const ZYQ_TableString& member, std::int8_t kind) {
    // A method serves one way only: its result goes to the PLC, or it is called with the PLC's
    // value as argument.
    if (direction == -1)
        return "A group with the signal type \"PLC In/Out\" has an item with the simulation model "
               "attribute '" +
               modelAttribute + "' which references a Method.\nThis is not allowed.";
    // These three fields come before the check because boundMethod works from them; a failed check
    // takes them back.
    targetLink = static_cast<OLObject&>(object).getObjLink();
    attributeName = member;
    binding = kind;
    MethodCore* method = boundMethod();
    // The result kind matters only for direction 1; for direction 0 a missing method is noticed at
    // delivery.
    if (direction == 1 && (!method || !acceptsKind(method->resultKind()))) {
        releaseBinding();
        return "The return type of the Method '" + modelAttribute +
               "' is incompatible with the item '" + alias.getText() + "'.";
    }
    // Stays set for method bindings, so the method is run on every write pass.
    changed = true;
    return std::nullopt;
}

MethodCore* PlcemuItem::boundMethod() const {
    TolvaneObject* object = target();
    if (!object)
        return nullptr;
    if (binding == bindingMethodObject)
        return &static_cast<Method*>(object)->core();
    if (binding != bindingMethodValue)
        return nullptr;
    // The member is read afresh on each call, so a method value replaced after binding takes
    // effect; if it no longer holds a method, the answer is null.
    Value read;
    MemberAccess request;
    request.result = &read;
    request.name = attributeName.getEntry();
    if (!object->accessMember(request) || read.getKind() != Value::kindMethod)
        return nullptr;
    return read.getCore();
}

void PlcemuItem::releaseBinding() {
    // The observer goes first, because finding the object needs the link that is given up next. On
    // an unbound item nothing is released, so repeated calls do no harm.
    if (binding == bindingObserved)
        if (TolvaneObject* observed = target())
            observed->removeObserver(this, observerHandle);
    if (targetLink)
        targetLink->forgetIt();
    targetLink = nullptr;
    attributeName.release();
    observerHandle = 0;
    binding = bindingNone;
}

void PlcemuItem::NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) {
    // Only marks the item; the value is read in the next write pass. Several changes between two
    // passes thus lead to one transfer, with the latest value.
    changed = true;
}
