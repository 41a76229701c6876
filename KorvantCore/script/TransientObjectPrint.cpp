// The text forms of a value: the plain text of print and to_str, the text with units of the
// debugger and the attribute lists, and the short text of dialog fields. Each is written into
// the caller's buffer and never beyond it.
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/TextCut.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using T = TransientObject;

constexpr std::uint32_t uninitializedMessage = 8782;
constexpr const char* ellipsis = "\xE2\x80\xA6"; // "…"
// Room a range keeps for its braces and separators.
constexpr std::size_t rangeFrame = 12;

// An array element's text needs at least this room before it is written.
std::size_t elementRoom(std::uint8_t kind) {
    // Checked before an element is begun, so that short forms are not cut in the middle:
    // "-2147483648" takes 11 of the 13 characters, "false" 5 of the 8.
    switch (kind) {
    case T::kindInteger:
        return 13;
    case T::kindTime:
        return 28;
    case T::kindBoolean:
        return 8;
    default:
        return T::isNumberKind(kind) ? 24 : 34;
    }
}

void appendNumber(TextCut& out, const char* format, double value) {
    // The longest "%.16g" form, with sign, point and a three-digit exponent, stays well below 40
    // characters.
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    out.append(text);
}

void appendTime(TextCut& out, double seconds) {
    char text[40];
    PhysTime(seconds).printTime(text, sizeof text);
    out.append(text);
}

void appendDate(TextCut& out, double value, bool withTime) {
    char text[48];
    PhysDate(value).printOnAbs(text, withTime, sizeof text);
    out.append(text);
}

void appendPath(TextCut& out, const std::optional<std::string>& path) {
    // An object without a path adds nothing; callers that want a word for it must write it
    // themselves.
    if (path)
        out.append(path->c_str());
}

// "TABLE", "LIST", "STACK", "QUEUE", "SEQUENCE" or the list's class name.
const char* listText(const List& list) {
    // Asked before the data type, so a table is named as such whatever its dataType answers.
    if (list.isKindOf(Table::Class()))
        return "TABLE";
    switch (list.dataType()) {
    case 7:
        return "LIST";
    case 8:
        return "STACK";
    case 9:
        return "QUEUE";
    case 25:
        return "SEQUENCE";
    default:
        return list.getClassName();
    }
}

// Elements of arrays, by the array's element kind.
const std::int32_t* integers(const T& a) {
    // This cast and those below do not check the element kind. The caller must have switched on it
    // first, or the block is read as the wrong type.
    return static_cast<const std::int32_t*>(a.elementBlock());
}
const double* reals(const T& a) {
    return static_cast<const double*>(a.elementBlock());
}
const bool* booleans(const T& a) {
    return static_cast<const bool*>(a.elementBlock());
}
const char* const* texts(const T& a) {
    // An entry may be null: readElement stores an empty text that way.
    return static_cast<const char* const*>(a.elementBlock());
}
const PathVar* paths(const T& a) {
    return static_cast<const PathVar*>(a.elementBlock());
}
const T* const* values(const T& a) {
    // The block holds pointers to values, and an entry may be null.
    return static_cast<const T* const*>(a.elementBlock());
}

// The object a path value or an access object names, null when it names none.
const TolvaneObject* namedObject(const T& value) {
    // Call it for path values and access objects only, since for other kinds the pointer need not
    // be a TolvaneObject. An access object is replaced by its target, which is how a null can come
    // out of a non-null pointer.
    if (value.getKind() == T::kindPathVar)
        return value.getPathVar() ? value.getPathVar()->linkedObject() : nullptr;
    const auto* object = static_cast<const TolvaneObject*>(value.getPointer());
    if (object && object->getClass() == TolvaneObjectAccess::Class())
        object = static_cast<const TolvaneObjectAccess*>(object)->target();
    return object;
}

} // namespace

// With a size of zero nothing is written, not even a terminating zero, so a caller must not read
// the buffer afterwards.
void TransientObject::printOn(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    TextCut out(buffer, size);
    switch (kind_) {
    case kindInteger: {
        char text[16];
        std::snprintf(text, sizeof text, "%d", small_);
        out.append(text);
        break;
    }
    case kindReal:
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindAcceleration:
    case kindMagnitude:
        // The payload is held in base units and shown in the display unit: at a factor of 1000,
        // 2500 prints as 2.5.
        appendNumber(out, "%.15g", payload_.real / displayUnitFactor(kind_));
        break;
    case kindTime:
        appendTime(out, payload_.real);
        break;
    case kindDate:
    case kindDateTime:
        appendDate(out, payload_.real, kind_ == kindDateTime);
        break;
    case kindBoolean:
        out.append(getBoolean() ? "true" : "false");
        break;
    case kindString:
    case kindError:
        out.append(getString());
        break;
    case kindObject:
        // A null object prints "VOID", while an object that has no path prints nothing.
        if (const NwObj* object = static_cast<const NwObj*>(payload_.pointer))
            appendPath(out, object->getPath());
        else
            out.append("VOID");
        break;
    case kindPathVar:
        // A path without text stays empty here; printWithUnit looks at such values again and adds
        // "VOID" or "basis".
        if (const PathVar* path = getPathVar())
            appendPath(out, path->getPath());
        break;
    case kindAccess:
        if (const TolvaneObject* object = namedObject(*this))
            out.append(object->getClassName());
        else
            out.append("VOID");
        break;
    case kindList:
        out.append(listText(*static_cast<const List*>(payload_.pointer)));
        break;
    case kindListVar:
    case kindDetachedListVar:
        // The list variable writes the buffer itself, so the method returns without touching it
        // again.
        static_cast<const ListVar*>(payload_.pointer)->printOn2(buffer, size);
        return;
    case kindVoid:
        out.append("VOID");
        break;
    case kindIndex:
        out.append("#");
        appendNumber(out, "%.15g", payload_.real);
        break;
    // Up to four bounds, two for each corner: 1, 2, 3 and 4 print as "{1,2}..{3,4}". Without the
    // second and fourth it is "{1}..{3}", without the third the range ends after the first brace
    // pair.
    case kindListRange: {
        // The bounds print into what remains once the braces are kept back.
        TransientObject* const* bounds = rangeBounds();
        // The first bound is printed even when it is null and then gives "*"; the others are
        // tested before the call.
        auto bound = [&](int i) {
            if (!bounds[i]) {
                out.append("*");
                return;
            }
            // With 50 characters left a bound may use 38, and one more is passed for the
            // terminating zero. With 12 or fewer the size is still 1, because printOn writes
            // nothing at all for a size of 0.
            std::size_t room = out.room() > rangeFrame ? out.room() - rangeFrame : 0;
            out.appendPrinted([&](char* at, std::size_t) { bounds[i]->printOn(at, room + 1); });
        };
        out.append("{");
        bound(0);
        if (bounds[1]) {
            out.append(",");
            bound(1);
        }
        if (bounds[2]) {
            out.append("}..{");
            bound(2);
            if (bounds[3]) {
                out.append(",");
                bound(3);
            }
        }
        out.append("}");
        break;
    }
    case kindArray:
        printArrayOn(buffer, size);
        return;
    case kindMethod:
        if (const MethodCore* core = getCore())
            out.append(core->getPathName());
        break;
    case kindComObject: {
        char text[40];
        // The prefix and 16 hexadecimal digits of a 64-bit pointer make 26 characters, so the
        // buffer has room to spare.
        std::snprintf(text, sizeof text, "COMObject:%" PRIxPTR,
                      reinterpret_cast<std::uintptr_t>(extra_.pointer));
        out.append(text);
        break;
    }
    case kindAny: {
        // The word comes from the message resources; one of 42 bytes or more gives way to the
        // fixed English word.
        std::string word = ResMessage::loadUtf8(uninitializedMessage).formatUtf8();
        out.append("any : ");
        out.append(word.size() < 42 ? word.c_str() : "uninitialized");
        break;
    }
    case kindFormula:
        out.append("a formula");
        break;
    default:
        out.append("unidentifiable");
        break;
    }
}

void TransientObject::printArrayOn(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    TextCut out(buffer, size);
    // An array without elements prints "[]" whatever its second size is.
    if (small_ <= 0) {
        out.append("[]");
        return;
    }
    // Elements of kind any need room beyond what is kept back for the closing marks.
    constexpr std::size_t keptBack = 4;
    std::int32_t rows = secondSize() > 0 ? secondSize() : 1;
    for (std::int32_t row = 0; row < rows; ++row) {
        out.append("[");
        for (std::int32_t column = 0; column < small_; ++column) {
            // Elements lie row by row: with a width of 3, column 2 of row 1 is element 5.
            std::int32_t i = row * small_ + column;
            const char* text = elementKind_ == kindString ? texts(*this)[i] : nullptr;
            // A string asks for its exact length, so it appears whole or not at all; a null one
            // asks for nothing. The separator adds 2 from the second column on, so "abc" there
            // needs 5.
            std::size_t needed = elementKind_ == kindString ? (text ? std::strlen(text) : 0)
                                 : elementKind_ == kindAny  ? 33 + keptBack
                                                            : elementRoom(elementKind_);
            if (column > 0)
                needed += 2;
            if (out.room() < needed) {
                // The text ends without "]" on purpose of the string form of printOn, which tells
                // a cut array by the absence of that bracket. Closing the bracket here would make
                // a cut text look complete.
                out.append(ellipsis);
                return;
            }
            if (column > 0)
                out.append(", ");
            switch (elementKind_) {
            case kindInteger: {
                char number[16];
                std::snprintf(number, sizeof number, "%d", integers(*this)[i]);
                out.append(number);
                break;
            }
            case kindTime:
                appendTime(out, reals(*this)[i]);
                break;
            case kindBoolean:
                out.append(booleans(*this)[i] ? "true" : "false");
                break;
            case kindString:
                out.append(text);
                break;
            case kindPathVar:
                appendPath(out, paths(*this)[i].getPath());
                break;
            case kindAny:
                // A nested value prints into the room that is left and may itself be an array. A
                // null entry leaves its place empty between the commas.
                if (const T* value = values(*this)[i])
                    out.appendPrinted(
                        [value](char* at, std::size_t room) { value->printOn(at, room); });
                break;
            default:
                // Relies on the order of the kinds: numbers up to kindAcceleration are divided by
                // their unit factor, those after it and before kindBoolean are dates. A kind
                // inserted in between would take one of these branches.
                if (elementKind_ <= kindAcceleration)
                    appendNumber(out, "%.15g", reals(*this)[i] / displayUnitFactor(elementKind_));
                else if (elementKind_ < kindBoolean)
                    appendDate(out, reals(*this)[i], elementKind_ == kindDateTime);
                break;
            }
        }
        out.append("]");
    }
}

// Answers the place behind the terminating zero, so texts can be written one after another into
// one buffer. With a size of zero it answers the buffer itself and writes nothing.
char16_t* TransientObject::printOnWide(char16_t* buffer, std::size_t size) const {
    if (size == 0)
        return buffer;
    // One UTF-16 unit comes from at most three UTF-8 bytes, so 10 units are served by a narrow
    // buffer of 31 bytes and the narrow text is not the one that runs short.
    std::vector<char> text(size * 3 + 1);
    printOn(text.data(), text.size());
    std::u16string wide = BaseDLL::toUnicodeString(text.data());
    std::size_t length = std::min(wide.size(), size - 1);
    std::memcpy(buffer, wide.data(), length * sizeof(char16_t));
    buffer[length] = 0;
    return buffer + length + 1;
}

// The buffer must hold displayTextSize bytes; no size is passed that could be checked. A list
// variable shows its name instead of its contents, and a void value an empty field where printOn
// would write "VOID".
void TransientObject::displayText(char* buffer) const {
    if (kind_ == kindListVar || kind_ == kindDetachedListVar) {
        const ListVar* variable = static_cast<const ListVar*>(payload_.pointer);
        TextCut out(buffer, displayTextSize);
        out.append(variable && variable->name() ? variable->name() : "");
        return;
    }
    if (kind_ == kindVoid) {
        buffer[0] = 0;
        return;
    }
    printOn(buffer, displayTextSize);
}

void TransientObject::displayTextWide(char16_t* buffer) const {
    char text[displayTextSize];
    displayText(text);
    std::u16string wide = BaseDLL::toUnicodeString(text);
    // The buffer needs displayTextSize units. UTF-8 does not turn into more UTF-16 units than it
    // has bytes, so the converted text fits; the added 1 copies the terminating zero.
    std::memcpy(buffer, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
}

std::string TransientObject::magnitudeUnitText() const {
    Signature s = signature();
    // The exponents and the names below are matched by index, so both must keep the same order.
    const std::int8_t exponents[4] = {s.weight, s.length, s.time, s.money};
    const char* names[4] = {"kg", "m", "s", moneyUnitText()};
    // An exponent of 4 or more in either direction has no sign here, so the whole unit is dropped
    // and the number stands alone.
    for (std::int8_t e : exponents)
        if (e >= 4 || e <= -4)
            return {};
    // Collects the factors whose exponent has the given sign; the multiplication turns the
    // negative ones positive so that one loop serves both sides of the stroke. The count tells the
    // caller whether parentheses are needed.
    auto factors = [&](int sign) {
        std::string text;
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            int e = exponents[i] * sign;
            if (e <= 0)
                continue;
            if (count++ > 0)
                text += '*';
            text += names[i];
            if (e == 2)
                text += "\xC2\xB2"; // "²"
            else if (e == 3)
                text += "\xC2\xB3"; // "³"
        }
        return std::pair{text, count};
    };
    std::string text = factors(1).first;
    auto [below, negative] = factors(-1);
    // Weight 1, length 1 and time -2 give "kg*m/s²"; weight 1, length -1 and time -2 give
    // "kg/(m*s²)". With negative exponents only, the text starts with the stroke, as in "/s".
    if (negative > 0)
        text += negative > 1 ? "/(" + below + ")" : "/" + below;
    return text;
}

// The context is the object from which a path without a linked object is resolved; it is handed on
// to the elements of arrays.
void TransientObject::printWithUnit(char* buffer, std::size_t size, NwObj* context) const {
    if (size == 0)
        return;
    TextCut out(buffer, size);
    auto unitNumber = [&](double value, const std::string& unit) {
        appendNumber(out, "%.16g", value);
        if (!unit.empty()) {
            out.append(" ");
            out.append(unit.c_str());
        }
    };
    switch (kind_) {
    case kindInteger:
        printOn(buffer, size);
        return;
    case kindReal: {
        char text[40];
        std::snprintf(text, sizeof text, "%.16g", payload_.real);
        out.append(text);
        // Marks a real as such: 3 becomes "3.0", while 2.5 and 1e+20 already show it. The search
        // may start at the second character because the first is a digit or a sign.
        if (!std::strpbrk(text + 1, ".e"))
            out.append(".0");
        return;
    }
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindAcceleration:
        unitNumber(payload_.real / displayUnitFactor(kind_), displayUnitText(kind_));
        return;
    case kindMagnitude:
        // Printed without a display factor, since the unit text is built from the base units kg, m
        // and s.
        unitNumber(payload_.real, magnitudeUnitText());
        return;
    case kindTime:
        appendTime(out, payload_.real);
        return;
    case kindString:
        out.append("\"");
        out.append(getString());
        out.append("\"");
        return;
    case kindArray: {
        std::int32_t rows = secondSize() > 0 ? secondSize() : 1;
        for (std::int32_t row = 0; row < rows && small_ > 0; ++row) {
            // A row is begun only with 33 characters left; otherwise dots end the text if there is
            // room for them.
            if (out.room() < 33) {
                if (out.room() >= 4)
                    out.append("...");
                return;
            }
            // In an array with two dimensions each row starts on a new line. setArrayFromText
            // skips line ends as blanks, so the rows can be read back.
            if (secondSize() > 0)
                out.append("\n");
            out.append("[");
            for (std::int32_t column = 0; column < small_ && out.room() >= 20; ++column) {
                std::int32_t i = row * small_ + column;
                // Elements of plain kinds are wrapped in this temporary value so that they print
                // with their unit or quotes like a single value. Elements of kind any are values
                // already and are shown directly.
                TransientObject element;
                const T* shown = &element;
                switch (elementKind_) {
                case kindInteger:
                    element.setInteger(integers(*this)[i]);
                    break;
                case kindBoolean:
                    element.setBoolean(booleans(*this)[i]);
                    break;
                case kindString:
                    element.setStringShared(texts(*this)[i]);
                    break;
                case kindPathVar:
                    // The const is cast away to pass the pointer; the printing itself goes through
                    // a const value.
                    element.setPathVar(const_cast<PathVar*>(&paths(*this)[i]), false);
                    break;
                case kindAny:
                    shown = values(*this)[i];
                    break;
                default:
                    element.setNumber(static_cast<Kind>(elementKind_), reals(*this)[i]);
                    break;
                }
                // Unlike in printArrayOn, a null entry is spelled out as "VOID".
                if (shown)
                    out.appendPrinted([shown, context](char* at, std::size_t room) {
                        shown->printWithUnit(at, room, context);
                    });
                else
                    out.append("VOID");
                if (column + 1 < small_) {
                    if (out.room() < 35)
                        return;
                    out.append(", ");
                }
            }
            out.append("]");
        }
        if (small_ <= 0)
            out.append("[]");
        return;
    }
    case kindPathVar:
    case kindAccess:
        // A path value is marked with "*" before the object's path, an access object is not. A
        // list shows its type word instead of a path. Without a named object the plain text below
        // is used.
        if (const TolvaneObject* object = namedObject(*this)) {
            if (object->isKindOf(List::Class()))
                out.append(listText(*static_cast<const List*>(object)));
            else {
                if (kind_ == kindPathVar)
                    out.append("*");
                appendPath(out, object->getPath());
            }
            return;
        }
        break;
    default:
        break;
    }
    printOn(buffer, size);
    // What the plain text leaves unsaid about a path.
    const char* suffix = nullptr;
    // Reached only by paths without a linked object, the others having returned above. The void
    // test comes first, so a null or void path is not resolved.
    if (kind_ == kindPathVar) {
        const PathVar* path = getPathVar();
        if (!path || path->isVoid())
            suffix = "VOID";
        else if (path->resolveObject(context) == NwObjFolder::rootFolder())
            suffix = "basis";
    }
    if (!suffix)
        return;
    // Continues behind the text that printOn left, hence the length as third argument. A suffix
    // that does not fit whole is replaced by dots at the end, so that no half word appears.
    TextCut tail(buffer, size, std::strlen(buffer));
    if (tail.room() >= std::strlen(suffix))
        tail.append(suffix);
    else
        tail.endWith("...");
}

void TransientObject::printWithUnitWide(char16_t* buffer, std::size_t size, NwObj* context) const {
    if (size == 0)
        return;
    // Sized as in printOnWide, three bytes for each unit; the result is then cut to leave room for
    // the terminating zero.
    std::vector<char> text(size * 3 + 1);
    printWithUnit(text.data(), text.size(), context);
    std::u16string wide = BaseDLL::toUnicodeString(text.data());
    std::size_t length = std::min(wide.size(), size - 1);
    std::memcpy(buffer, wide.data(), length * sizeof(char16_t));
    buffer[length] = 0;
}

// Adds to the string and keeps what it held. Arrays name "]" as the character a complete text ends
// with, because printArrayOn leaves it out when it runs short; other kinds pass a zero instead.
void TransientObject::printOn(std::string& out) const {
    // A text taken whole from the value needs no buffer.
    if (kind_ == kindString || kind_ == kindError) {
        out += getString();
        return;
    }
    // An array cut short ends without its bracket, whatever room it left.
    TextCut::printWhole(
        out, [this](char* buffer, std::size_t size) { printOn(buffer, size); },
        kind_ == kindArray ? ']' : '\0');
}
