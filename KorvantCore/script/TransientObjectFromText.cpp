// A value read back from a typed text: the debugger's variable editing, the attribute lists and
// query conditions hand the text and the kind to read it as.
#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitText.h"
#include "KorvantCore/script/ValueAssignment.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using T = TransientObject;

// Stands for the kind the value has at the moment; setFromText replaces it with kind_ before it
// looks at the kind in any other way.
constexpr std::uint8_t presentKind = 35;

// Control characters count as blanks too, and so does the terminating zero, so a loop over blanks
// has to test for the end first. The cast keeps bytes from 0x80 up, as in UTF-8 letters, from
// comparing as negative and passing for blanks.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

const char* skipBlanks(const char* p) {
    while (*p && isBlank(*p))
        ++p;
    return p;
}

// Reads the leading number and ignores what follows: "12-3" gives 12, and a text without leading
// digits gives 0.
std::int32_t integerOf(const char* text) {
    return static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
}

// Whether the word stands at p in any case of letters, followed by ",", "]", a blank or the end.
bool wordAt(const char* p, const char* word) {
    std::size_t length = std::strlen(word);
    // Only the text's letters are lowered, so the word must be given in lower case. A text shorter
    // than the word differs at its terminating zero, which ends the loop before anything behind it
    // is read.
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i])
            return false;
    char after = p[length];
    return !after || after == ',' || after == ']' || isBlank(after);
}

// The end of an unquoted token: the next "," or "]", or the end of the text.
const char* tokenEnd(const char* p) {
    while (*p && *p != ',' && *p != ']')
        ++p;
    return p;
}

// Cuts blanks at the tail only; readElement is entered with leading blanks already skipped.
std::string trimmed(const char* begin, const char* end) {
    while (end > begin && isBlank(end[-1]))
        --end;
    return std::string(begin, end);
}

// The value of a number token for an element of the kind, or false to ignore it.
bool numberToken(const std::string& token, std::uint8_t kind, T& value) {
    // A token of digits, signs and blanks is taken as a whole number before dates and units are
    // tried, so "12" in an array of lengths goes on as the real 12, while "3.5" or "12 m" falls
    // through to the readings below.
    if (token.find_first_not_of("0123456789+- \t") == std::string::npos) {
        std::int32_t number = integerOf(token.c_str());
        if (kind == T::kindInteger || kind == T::kindAny)
            value.setInteger(number);
        else
            value.setNumber(T::kindReal, number);
        return true;
    }
    Date date;
    DateTime dateTime;
    // The date is tried before the date with time, so a bare date fits both: an element of kind
    // date-time gets it as a date-time, one of kind any as a date.
    if (date.setToString(token.c_str()) && (T::isDateKind(kind) || kind == T::kindAny)) {
        value.setNumber(kind == T::kindDateTime ? T::kindDateTime : T::kindDate, date.inqValue());
        return true;
    }
    if (dateTime.setToString(token.c_str()) && (kind == T::kindDateTime || kind == T::kindAny)) {
        value.setDateTime(dateTime.inqValue());
        return true;
    }
    if (kind == T::kindTime) {
        value.setTime(PhysTime(token.c_str()));
        return true;
    }
    // An element of kind any takes its kind from the reading; otherwise the element's kind decides
    // how the text is read.
    UnitText::Reading reading = kind == T::kindAny ? UnitText::readAnyKind(token.c_str())
                                                   : UnitText::read(token.c_str(), kind);
    if (kind == T::kindAny) {
        value.setNumber(static_cast<T::Kind>(reading.kind), reading.value);
        return true;
    }
    if (kind == T::kindInteger) {
        // The check must come before the cast, since converting a double outside the integer's
        // range is undefined in C++.
        if (!T::fitsInteger(reading.value))
            return false;
        value.setInteger(static_cast<std::int32_t>(reading.value));
        return true;
    }
    if (!T::isNumberKind(kind))
        return false;
    value.setNumber(T::kindReal, reading.value);
    return true;
}

// Reads one element token at p into the array's position; answers where the token ends.
const char* readElement(T& array, std::int32_t position, const char* p) {
    // The position must lie inside the array, because texts and paths are written straight into
    // the element block. Other values are collected in a temporary and stored at the end if the
    // token suits the element kind; an unsuitable token is stepped over and the element keeps its
    // value.
    std::uint8_t kind = array.elementKind();
    T value;
    bool store = false;
    if (*p == '"') {
        const char* close = p + 1;
        // The closing quote is one followed by ",", "]" or the end.
        while (*close) {
            close = std::strchr(close, '"');
            if (!close) {
                close = p + std::strlen(p);
                break;
            }
            // A quote inside the text needs no escape: in "a"b", the quote before b is followed by
            // neither a separator nor the end, so the text becomes a"b. Without a closing quote
            // the text runs to the end.
            const char* after = skipBlanks(close + 1);
            if (!*after || *after == ',' || *after == ']')
                break;
            ++close;
        }
        std::string text(p + 1, close);
        // An empty text is held as a null pointer, so the old string is freed and the slot cleared
        // here instead of going through storeElement.
        if (kind == T::kindString && text.empty()) {
            char*& element = static_cast<char**>(array.elementBlock())[position];
            BaseDLL::FastFree(element);
            element = nullptr;
        } else if (kind == T::kindString || kind == T::kindAny) {
            value.setString(text.c_str());
            store = true;
        }
        // Steps over the closing quote, but stays on the terminating zero if the quote was
        // missing.
        p = *close ? close + 1 : close;
    } else if (*p == '+' || *p == '-' || std::isdigit(static_cast<unsigned char>(*p))) {
        const char* end = tokenEnd(p);
        store = numberToken(trimmed(p, end), kind, value);
        p = end;
    } else if (*p == '[') {
        if (kind == T::kindAny) {
            value.setArray(T::kindAny, 0, 0, true);
            value.setArrayFromText(p);
            store = true;
        }
        const char* close = std::strchr(p, ']');
        p = close ? close + 1 : p + std::strlen(p);
    } else if (wordAt(p, "void")) {
        if (kind == T::kindPathVar)
            static_cast<PathVar*>(array.elementBlock())[position].clear();
        else
            store = kind == T::kindAny;
        p += 4;
    } else if (wordAt(p, "true") || wordAt(p, "false")) {
        bool truth = std::tolower(static_cast<unsigned char>(*p)) == 't';
        value.setBoolean(truth);
        // For other element kinds the word is consumed without changing the element.
        store = kind == T::kindBoolean || kind == T::kindAny;
        p += truth ? 4 : 5;
    } else if (std::isalpha(static_cast<unsigned char>(*p)) || std::strchr("*.:~", *p) ||
               static_cast<unsigned char>(*p) >= 0x80) {
        const char* end = tokenEnd(p);
        std::string text = trimmed(p, end);
        if (kind == T::kindPathVar) {
            // A path already linked to the object of this very path is left alone, so reading back
            // an unchanged text does not replace the link.
            PathVar& path = static_cast<PathVar*>(array.elementBlock())[position];
            NwObj* linked = path.linkedObject();
            if (!linked || linked->getPath().value_or("") != text)
                path.assignText(text.c_str());
        } else if (kind == T::kindAny) {
            value.setPathFromText(text.c_str());
            store = true;
        }
        p = end;
    } else {
        // Also reached for an empty place: in "[1,,3]" the token ends where it starts, the second
        // element keeps its value and 3 still goes to the third.
        p = tokenEnd(p);
    }
    if (store)
        ValueAssignment::storeElement(array, position, value, nullptr);
    return p;
}

} // namespace

// A kind that is not accepted leaves the value as it was. A null text is read like an empty one.
void TransientObject::setFromText(const char* text, std::uint8_t kind) {
    if (!text)
        text = "";
    if (kind == presentKind)
        kind = kind_;
    if (kind == kindArray) {
        setArrayFromText(text);
        return;
    }
    bool accepted =
        (kind <= kindPathVar && kind != kindTimeSequence) || kind == kindVoid || kind == kindAny;
    if (!accepted)
        return;
    // A value that is no magnitude has no signature to keep, so the number becomes a plain real.
    if (kind == kindMagnitude && kind_ != kindMagnitude)
        kind = kindReal;
    switch (kind) {
    case kindInteger:
        setInteger(integerOf(text));
        return;
    case kindReal:
        setNumber(kindReal, std::strtod(text, nullptr));
        return;
    case kindMagnitude:
        // The signature stays.
        payload_.real = std::strtod(text, nullptr);
        return;
    case kindLength:
    case kindWeight:
    case kindSpeed:
    case kindAcceleration: {
        // With an unknown unit the number is taken in the display unit: at a factor of 1000, 2
        // becomes 2000. The printing methods divide by the same factor.
        UnitText::Reading reading = UnitText::read(text, kind);
        double value = reading.outcome == UnitText::Outcome::unknownUnit
                           ? reading.value * displayUnitFactor(kind)
                           : reading.value;
        setNumber(static_cast<Kind>(kind), value);
        return;
    }
    case kindTime:
        setTime(PhysTime(text));
        return;
    case kindDate:
        setDate(Date(text).inqValue());
        return;
    case kindDateTime:
        setDateTime(DateTime(text).inqValue());
        return;
    case kindBoolean:
        // The first letter alone decides; "1" and the empty text give false.
        setBoolean(text[0] == 'T' || text[0] == 't');
        return;
    case kindString:
        setString(text);
        return;
    case kindObject:
        setObject(PathVar::findObjectByPath(text));
        return;
    case kindPathVar:
        // These words are the counterparts of the "VOID" and "basis" that printWithUnit writes.
        if (compareNamesNoCase(text, "void") == 0) {
            setPathFromText("");
        } else if (compareNamesNoCase(text, "basis") == 0 || std::strcmp(text, ".") == 0) {
            setObjectPath(NwObjFolder::rootFolder());
        } else {
            setPathFromText(text);
        }
        return;
    default:
        setVoid();
        kind_ = static_cast<Kind>(kind);
        return;
    }
}

void TransientObject::setArrayFromText(const char* text) {
    // An existing array keeps its element kind and sizes, and the text is read to fit them; any
    // other value becomes an empty array of kind any that grows with the text.
    if (kind_ != kindArray)
        setArray(kindAny, 0, 0, true);
    const char* p = skipBlanks(text ? text : "");
    if (*p == '[')
        ++p;
    const std::int32_t rows = secondSize() > 0 ? secondSize() : 1;
    // Taken once, before the array can grow, so that j < width means an element that was there at
    // the start.
    const std::int32_t width = firstSize();
    std::int32_t lastRowCount = 0;
    for (std::int32_t row = 0; row < rows; ++row) {
        std::int32_t j = 0;
        while (true) {
            p = skipBlanks(p);
            if (!*p || *p == ']')
                break;
            std::int32_t position = -1;
            // Elements beyond the width are skipped unless the array is open and has one
            // dimension. An empty one given "[5,7]" is resized to 1, then to 2. A row with too few
            // elements leaves the rest of a fixed array unchanged.
            if (j < width)
                position = row * width + j;
            else if (openSize() && secondSize() == 0) {
                resizeArray(j + 1);
                position = j;
            }
            if (position >= 0)
                p = readElement(*this, position, p);
            else
                p = tokenEnd(p);
            ++j;
            p = skipBlanks(p);
            if (*p == ',')
                ++p;
            else if (*p && *p != ']')
                p = tokenEnd(p);
        }
        lastRowCount = j;
        if (*p != ']')
            break;
        // The next row must open with "[" right after blanks, as in "[1,2] [3,4]"; anything else
        // ends the reading, and rows not reached keep their values.
        p = skipBlanks(p + 1);
        if (*p != '[')
            break;
        ++p;
    }
    // An open array also shrinks to the text: three elements given "[4]" leave one.
    if (openSize() && secondSize() == 0 && lastRowCount < firstSize())
        resizeArray(lastRowCount);
}
