// Comparing values: strict equality of one kind, same content, the language's "=", "<" and ">",
// the tolerant comparisons of reals and texts, and comparison by operator code for code outside
// the interpreter.
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Compares two values under rules of differing strictness. isEqual() expects two values of one
// kind, and sameContent() checks the kinds before it calls isEqual(); neither raises an error
// itself. equals(), lessThan(), greaterThan() and the fuzzy methods first try integer pairs, then
// pairs that compare as doubles, then texts, and for a pair they cannot handle they raise a
// message through the Interpreter and return false. compare() maps an operator code to these
// methods inside a ComparisonScope and checks for a pending error wherever it negates a result.
constexpr std::uint32_t relationalMessage = 8159;
constexpr std::uint32_t incompatibleMessage = 8160;
constexpr std::uint32_t fuzzyMessage = 8161;

using T = TransientObject;

// Both sides compare as doubles: numbers with numbers, dates with dates.
bool comparableNumbers(const T& a, const T& b) {
    // A number against a date fails both halves, so the callers go on to their error branch.
    return (T::isNumberKind(a.getKind()) && T::isNumberKind(b.getKind())) ||
           (T::isDateKind(a.getKind()) && T::isDateKind(b.getKind()));
}

bool isObjectOrPathOrVoid(std::uint8_t kind) {
    return kind == T::kindObject || kind == T::kindPathVar || kind == T::kindVoid;
}

// The object an object, path or void value stands for.
NwObj* standsFor(const T& value) {
    return value.getObjectIfObject();
}

// A null path counts as void: null against null or against a void path is true, null against a
// non-void path is false.
bool pathsEqual(const PathVar* a, const PathVar* b) {
    if (a && b)
        return *a == *b;
    return (a ? a->isVoid() : true) && (b ? b->isVoid() : true);
}

const char* elementText(const T& array, std::int32_t i) {
    // A null element reads as an empty text, so it equals an element that holds "".
    const char* text = static_cast<char* const*>(array.elementBlock())[i];
    return text ? text : "";
}

// The element kinds and sizes must already have been found equal, as isEqual() does. The loops
// take count and kind from a alone, so a shorter b would be read past its end.
bool elementsEqual(const T& a, const T& b) {
    std::int32_t count = a.elementCount();
    if (count == 0)
        return true;
    switch (a.elementKind()) {
    case T::kindInteger:
    case T::kindBoolean:
        return std::memcmp(a.elementBlock(), b.elementBlock(),
                           static_cast<std::size_t>(count) * T::elementSize(a.elementKind())) == 0;
    case T::kindString:
        for (std::int32_t i = 0; i < count; ++i)
            if (std::strcmp(elementText(a, i), elementText(b, i)) != 0)
                return false;
        return true;
    case T::kindPathVar:
        for (std::int32_t i = 0; i < count; ++i)
            if (!(static_cast<const PathVar*>(a.elementBlock())[i] ==
                  static_cast<const PathVar*>(b.elementBlock())[i]))
                return false;
        return true;
    case T::kindAny:
        for (std::int32_t i = 0; i < count; ++i) {
            const T* x = static_cast<T* const*>(a.elementBlock())[i];
            const T* y = static_cast<T* const*>(b.elementBlock())[i];
            // A null record stands for a void element, so it equals a stored void value.
            std::uint8_t xKind = x ? x->getKind() : std::uint8_t{T::kindVoid};
            std::uint8_t yKind = y ? y->getKind() : std::uint8_t{T::kindVoid};
            // isEqual() looks only at the kind of its first argument, so differing kinds must be
            // turned away before the call.
            if (xKind != yKind)
                return false;
            if (xKind != T::kindVoid && !T::isEqual(*x, *y))
                return false;
        }
        return true;
    default:
        // The remaining element kinds are read as doubles. Comparing values and not bytes makes
        // 0.0 equal to -0.0, and an array that holds a NaN is unequal even to itself.
        for (std::int32_t i = 0; i < count; ++i)
            if (static_cast<const double*>(a.elementBlock())[i] !=
                static_cast<const double*>(b.elementBlock())[i])
                return false;
        return true;
    }
}

// A plain access object that stands for another access object is compared as that one.
const TolvaneObject* innerAccess(const TolvaneObject* object) {
    // Only an object whose class is exactly TolvaneObjectAccess is unwrapped, and only by one
    // level. If its target is null or no access object, the object itself is compared.
    if (object && object->getClass() == TolvaneObjectAccess::Class()) {
        const TolvaneObject* target = static_cast<const TolvaneObjectAccess*>(object)->target();
        if (target && target->isKindOf(TolvaneObjectAccess::Class()))
            return target;
    }
    return object;
}

bool methodOfObject(const T& method, NwObj* object) {
    // A method without a core, or a null object, matches nothing.
    MethodCore* core = method.getCore();
    return core && object && static_cast<NwObj*>(&core->owner()) == object;
}

// Restores the running method however the comparison ends.
class ComparisonScope {
public:
    ComparisonScope() : saved_(Interpreter::beginComparison()) {}
    ~ComparisonScope() { Interpreter::restoreCurrentFrame(saved_); }
    // A copy would restore the saved frame a second time.
    ComparisonScope(const ComparisonScope&) = delete;
    ComparisonScope& operator=(const ComparisonScope&) = delete;

private:
    CallFrame* saved_;
};

} // namespace

// Both values must have the same kind: only a's is examined, and b's fields are then read as that
// kind. Kinds without a case, such as errors, are never equal, even to themselves.
bool TransientObject::isEqual(const TransientObject& a, const TransientObject& b) {
    switch (a.kind_) {
    case kindInteger:
        return a.small_ == b.small_;
    case kindReal:
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindTime:
    case kindAcceleration:
    case kindMagnitude:
    case kindDate:
    case kindDateTime:
        return a.payload_.real == b.payload_.real;
    case kindBoolean:
        return a.getBoolean() == b.getBoolean();
    case kindTimeSequence:
    case kindObject:
    case kindAccess:
    case kindList:
    case kindListVar:
    case kindMethod:
        // This is identity, not content: a duplicated list or time sequence has another pointer
        // and is unequal to its source.
        return a.payload_.pointer == b.payload_.pointer;
    case kindString:
        return std::strcmp(a.getString(), b.getString()) == 0;
    case kindPathVar:
        return pathsEqual(a.getPathVar(), b.getPathVar());
    case kindVoid:
        return true;
    case kindArray:
        return a.elementKind_ == b.elementKind_ && a.small_ == b.small_ &&
               a.secondSize() == b.secondSize() && elementsEqual(a, b);
    default:
        return false;
    }
}

// Values of different kinds never have the same content. Two link paths are compared by path text
// without regard to case, two methods by the name of their core's owner, and the rest by
// isEqual().
bool TransientObject::sameContent(const TransientObject& other) const {
    if (kind_ == kindPathVar && other.kind_ == kindPathVar && getPathVar() && other.getPathVar() &&
        getPathVar()->kind() == PathVar::kindLink &&
        other.getPathVar()->kind() == PathVar::kindLink) {
        std::string mine = getPathVar()->getPath().value_or("");
        std::string theirs = other.getPathVar()->getPath().value_or("");
        if (theirs.rfind("*..", 0) == 0) {
            // "*..X.rest" names the same object as "*.rest" seen from one level down.
            std::size_t next = theirs.find('.', 3);
            // With theirs "*..Line.Buffer" the next dot is at index 7, which leaves ".Buffer";
            // mine, "*.Buffer", loses its star and becomes ".Buffer" too, so they match. The test
            // for empty is needed because substr(1) throws on an empty string.
            theirs = next == std::string::npos ? "" : theirs.substr(next);
            mine = mine.empty() ? mine : mine.substr(1);
        }
        return compareNamesNoCase(mine.c_str(), theirs.c_str()) == 0;
    }
    if (kind_ == kindMethod && other.kind_ == kindMethod) {
        MethodCore* a = getCore();
        MethodCore* b = other.getCore();
        if (!a || !b)
            return a == b;
        const char* first = a->owner().getName();
        const char* second = b->owner().getName();
        return std::strcmp(first ? first : "", second ? second : "") == 0;
    }
    return kind_ == other.kind_ && isEqual(*this, other);
}

// The first pair of kinds that fits decides. A pair that fits none raises the incompatible message
// and gives false, so false alone does not prove that the values differ.
bool TransientObject::equals(const TransientObject& other) const {
    std::uint8_t a = kind_;
    std::uint8_t b = other.kind_;
    if (a == kindInteger && b == kindInteger)
        return small_ == other.small_;
    if (comparableNumbers(*this, other))
        return numericValue() == other.numericValue();
    if (a == kindBoolean && b == kindBoolean)
        return getBoolean() == other.getBoolean();
    if (a == kindString && b == kindString)
        return std::strcmp(getString(), other.getString()) == 0;
    // The objects are compared by identity, so two differently written paths that lead to one
    // object are equal here, while isEqual() compares the paths themselves.
    if (isObjectOrPathOrVoid(a) && isObjectOrPathOrVoid(b))
        return standsFor(*this) == standsFor(other);
    if (a == kindAccess && b == kindAccess) {
        auto* x = static_cast<const TolvaneObject*>(payload_.pointer);
        auto* y = static_cast<const TolvaneObject*>(other.payload_.pointer);
        if (x == y)
            return true;
        if (!x || !y)
            return false;
        return innerAccess(x) == innerAccess(y);
    }
    if ((a == kindList || a == kindListVar) && a == b)
        return payload_.pointer == other.payload_.pointer;
    // A list value equals void only if it has no list at all; an empty list is still a list.
    if ((a == kindList || a == kindListVar) && b == kindVoid)
        return !payload_.pointer;
    if (a == kindVoid && (b == kindList || b == kindListVar))
        return !other.payload_.pointer;
    if (a == kindArray && b == kindArray)
        return isEqual(*this, other);
    if (a == kindMethod && b == kindMethod)
        return payload_.pointer == other.payload_.pointer;
    if (a == kindMethod && (b == kindObject || b == kindPathVar))
        return methodOfObject(*this, standsFor(other));
    if (a == kindObject && b == kindMethod)
        return methodOfObject(other, standsFor(*this));
    Interpreter::raiseErrorId(incompatibleMessage);
    return false;
}

bool TransientObject::lessThan(const TransientObject& other) const {
    if (kind_ == kindInteger && other.kind_ == kindInteger)
        return small_ < other.small_;
    if (comparableNumbers(*this, other))
        return numericValue() < other.numericValue();
    // strcmp orders by byte and heeds case: "Zeta" is less than "alpha" because 'Z' is 90 and 'a'
    // is 97.
    if (kind_ == kindString && other.kind_ == kindString)
        return std::strcmp(getString(), other.getString()) < 0;
    Interpreter::raiseErrorId(relationalMessage);
    return false;
}

bool TransientObject::greaterThan(const TransientObject& other) const {
    if (kind_ == kindInteger && other.kind_ == kindInteger)
        return small_ > other.small_;
    if (comparableNumbers(*this, other))
        return numericValue() > other.numericValue();
    if (kind_ == kindString && other.kind_ == kindString)
        return std::strcmp(getString(), other.getString()) > 0;
    Interpreter::raiseErrorId(relationalMessage);
    return false;
}

bool TransientObject::fuzzyEquals(const TransientObject& other) const {
    if (kind_ == kindInteger && other.kind_ == kindInteger)
        return small_ == other.small_;
    // The difference must be below the tolerance, not equal to it. If the tolerance were 0.01,
    // 5.005 and 5.0 would be equal, 5.02 and 5.0 would not. Integer pairs have been settled
    // exactly before this.
    if (comparableNumbers(*this, other))
        return std::fabs(numericValue() - other.numericValue()) < comparisonTolerance();
    if (kind_ == kindString && other.kind_ == kindString)
        return compareNamesNoCase(getString(), other.getString()) == 0;
    Interpreter::raiseErrorId(fuzzyMessage);
    return false;
}

bool TransientObject::fuzzyLessOrEqual(const TransientObject& other) const {
    if (kind_ == kindInteger && other.kind_ == kindInteger)
        return small_ <= other.small_;
    // True for any smaller value and for one larger by less than the tolerance;
    // fuzzyGreaterOrEqual() swaps the operands of the subtraction to get the mirror image.
    if (comparableNumbers(*this, other))
        return numericValue() - other.numericValue() < comparisonTolerance();
    if (kind_ == kindString && other.kind_ == kindString)
        return compareNamesNoCase(getString(), other.getString()) <= 0;
    Interpreter::raiseErrorId(fuzzyMessage);
    return false;
}

bool TransientObject::fuzzyGreaterOrEqual(const TransientObject& other) const {
    if (kind_ == kindInteger && other.kind_ == kindInteger)
        return small_ >= other.small_;
    if (comparableNumbers(*this, other))
        return other.numericValue() - numericValue() < comparisonTolerance();
    if (kind_ == kindString && other.kind_ == kindString)
        return compareNamesNoCase(getString(), other.getString()) >= 0;
    Interpreter::raiseErrorId(fuzzyMessage);
    return false;
}

// Codes 0 to 5 are =, <>, <, <=, > and >=; 6, 7 and every other code are the tolerant comparisons.
// Each result is computed before scope is destroyed, so the check for a pending error still runs
// inside the comparison.
bool TransientObject::compare(int op, const TransientObject& other) const {
    ComparisonScope scope;
    switch (op) {
    case 0:
        return equals(other);
    case 1:
        // equals() returns false after an error, which the negation would turn into true. The
        // check has to stand on the right, because the call on the left is what raises the error.
        return !equals(other) && !Interpreter::comparisonErrorPending();
    case 2:
        return lessThan(other);
    case 3:
        // For a text against an integer, greaterThan() raises its message and returns false, the
        // negation gives true, and the check for a pending error makes the result false again.
        return !greaterThan(other) && !Interpreter::comparisonErrorPending();
    case 4:
        return greaterThan(other);
    case 5:
        return !lessThan(other) && !Interpreter::comparisonErrorPending();
    case 6:
        return fuzzyEquals(other);
    case 7:
        return fuzzyLessOrEqual(other);
    default:
        return fuzzyGreaterOrEqual(other);
    }
}
