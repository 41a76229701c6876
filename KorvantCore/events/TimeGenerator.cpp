/*
 * Creates distribution objects by kind number and gives them shared helpers for parameter text,
 * language members and error reports. Parameter text is read through one cursor that each field
 * reader moves past the next comma or sets to null, after which the remaining fields take their
 * defaults. Member access finds the name in the concrete kind's own table, checks the arguments
 * and only then calls readMember or writeMember. Errors are stored in a DrawContext first and
 * shown by reportOnObject.
 */
#include "KorvantCore/events/TimeGenerator.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/events/BetaGenerator.h"
#include "KorvantCore/events/BinomialGenerator.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/ContinuousEmpiricalGenerator.h"
#include "KorvantCore/events/DiscreteEmpiricalGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EmpiricalGenerator.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/FormulaGenerator.h"
#include "KorvantCore/events/GammaGenerator.h"
#include "KorvantCore/events/GeometricGenerator.h"
#include "KorvantCore/events/HypGeomGenerator.h"
#include "KorvantCore/events/LogNormalGenerator.h"
#include "KorvantCore/events/MatrixGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/NormalGenerator.h"
#include "KorvantCore/events/PlaceDepGenerator.h"
#include "KorvantCore/events/PoissonGenerator.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TriangularGenerator.h"
#include "KorvantCore/events/TypeDepGenerator.h"
#include "KorvantCore/events/UniformGenerator.h"
#include "KorvantCore/events/WeibullGenerator.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace {

using Creator = TimeGenerator* (*)();

// Gives each class a function of the same type, so that the creators fit into one array.
template <class Generator> TimeGenerator* createDefault() {
    return new Generator;
}

// Entry i creates kind i + 1.
constexpr Creator distributionCreators[TimeGenerator::kindCount] = {
    createDefault<ConstantGenerator>,            // 1
    createDefault<UniformGenerator>,             // 2
    createDefault<NormalGenerator>,              // 3
    createDefault<LogNormalGenerator>,           // 4
    createDefault<NegExpGenerator>,              // 5
    createDefault<GeometricGenerator>,           // 6
    createDefault<HypGeomGenerator>,             // 7
    createDefault<ErlangGenerator>,              // 8
    createDefault<WeibullGenerator>,             // 9
    createDefault<TypeDepGenerator>,             // 10
    createDefault<PlaceDepGenerator>,            // 11
    createDefault<TriangularGenerator>,          // 12
    createDefault<FormulaGenerator>,             // 13
    createDefault<BinomialGenerator>,            // 14
    createDefault<PoissonGenerator>,             // 15
    createDefault<GammaGenerator>,               // 16
    createDefault<BetaGenerator>,                // 17
    createDefault<DiscreteEmpiricalGenerator>,   // 18
    createDefault<ContinuousEmpiricalGenerator>, // 19
    createDefault<EmpiricalGenerator>,           // 20
    createDefault<MatrixGenerator>,              // 21
};

// Characters of code 1 .. 32 separate the fields.
const char* skipBlanks(const char* p) {
    // Without the cast, bytes above 127 would be negative where char is signed and would pass as
    // blanks.
    while (*p && static_cast<unsigned char>(*p) <= 32)
        ++p;
    return p;
}

// Whatever is left of the current field is dropped. After "5," the cursor stands on an empty text,
// not null, so the next field counts as present but unreadable.
void toNextField(const char*& cursor) {
    const char* comma = std::strchr(cursor, ',');
    cursor = comma ? skipBlanks(comma + 1) : nullptr;
}

// Where a number of the C library's formatted input begins: after white space and a plus sign.
// Null when the text cannot begin a number there.
const char* numberStart(const char* p) {
    // std::from_chars accepts neither leading white space nor a plus sign, so both are passed over
    // here.
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+') {
        ++p;
        // Without this test "+-5" would be read as -5 once the plus sign is gone.
        if (*p == '-' || *p == '+')
            return nullptr;
    }
    return p;
}

// Text after the number is ignored: "12abc" gives 12. On no number or one out of range, value
// stays as it was.
template <typename Number> bool readNumber(const char* cursor, Number& value) {
    const char* start = numberStart(cursor);
    if (!start)
        return false;
    Number number{};
    auto [end, fault] = std::from_chars(start, start + std::strlen(start), number);
    if (fault != std::errc())
        return false;
    value = number;
    return true;
}

} // namespace

// The general message onObject becomes the frame of the report, and the text, or the message's own
// wording, goes into it.
void DrawContext::raise(int number, std::string messageText) {
    message = number;
    text = std::move(messageText);
    report = DistributionMessages::onObject;
}

// Here the message itself is the frame: it takes the object's name first and the second text after
// it.
void DrawContext::raiseNamingObject(int number, std::string second) {
    message = number;
    text = std::move(second);
    report = number;
}

void DrawContext::reportOnObject() const {
    const auto* named = dynamic_cast<const NwObj*>(object);
    // An object that is missing, is no NwObj or has no name is reported with an empty name.
    const char* name = named && named->getName() ? named->getName() : "";
    const std::string ownText =
        text.empty() ? ResMessage::loadUtf8(static_cast<std::uint32_t>(message)).formatUtf8()
                     : text;
    ResMessage::loadUtf8With2(static_cast<std::uint32_t>(report), MsgArg::fromString(name),
                              MsgArg::fromString(ownText.c_str()))
        .reportErrorUtf8();
}

// Kind 21 takes entry 20. A number outside the range, such as 0 or 22, gives the constant
// distribution of kind 1. The caller gets a plain pointer to a new object and has to see to its
// deletion.
TimeGenerator* TimeGenerator::create(int kind) {
    return distributionCreators[kind >= 1 && kind <= kindCount ? kind - 1 : 0]();
}

// Decides from the number of fields whether the text begins with a stream number; parity is that
// of the field count without one. With parity 0, "3, 10, 20" has one comma after the first, the
// lowest bits differ and the cursor moves to "10, 20". "10, 20" has none there and is kept whole.
void TimeGenerator::skipStreamNumber(const char*& cursor, int parity) {
    if (!cursor)
        return;
    cursor = skipBlanks(cursor);
    // A text of blanks only counts as no fields at all.
    if (!*cursor) {
        cursor = nullptr;
        return;
    }
    const char* firstComma = std::strchr(cursor, ',');
    // A single field is kept as a parameter, whatever the parity.
    if (!firstComma)
        return;
    int commas = 0;
    for (const char* p = firstComma + 1; *p; ++p)
        commas += *p == ',';
    if ((parity ^ commas) & 1)
        cursor = skipBlanks(firstComma + 1);
}

// True means that the name belongs to this kind, even if the argument check failed and nothing was
// read.
bool TimeGenerator::getFromLanguage(MemberAccess& access, OLObject*) {
    bool checked = false;
    const MemberRow* row = findMember(ownMembers(), access, checked);
    if (!row)
        return false;
    if (checked)
        readMember(row->id, access);
    return true;
}

bool TimeGenerator::setFromLanguage(MemberAccess& access, OLObject*) {
    bool checked = false;
    const MemberRow* row = findMember(ownMembers(), access, checked);
    if (!row)
        return false;
    if (checked)
        writeMember(row->id, assignedNumber(access), access);
    return true;
}

std::unique_ptr<MemberList> TimeGenerator::memberTable() const {
    return ownMembers().collectVisibleMembers();
}

// An unknown or null name gives null with checked false; a known name with unsuitable arguments
// gives the row with checked false.
const MemberRow* TimeGenerator::findMember(const MemberTable& table, const MemberAccess& access,
                                           bool& checked) {
    const MemberRow* row = access.name ? table.find(access.name) : nullptr;
    checked = row && MemberDescriptor::checkArguments(*row, access);
    return row;
}

namespace {

// Integers have a getter of their own. No other kind is tested, so the value must already be known
// to be a number.
double numberOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

} // namespace

// The index is not tested; findMember must have accepted the arguments first.
double TimeGenerator::argument(const MemberAccess& access, std::int32_t index) {
    return numberOf(*access.arguments[index]);
}

double TimeGenerator::assignedNumber(const MemberAccess& access) {
    return numberOf(*access.assigned);
}

void TimeGenerator::resultTime(MemberAccess& access, double seconds) {
    access.result->setNumber(TransientObject::kindTime, seconds);
}

void TimeGenerator::resultReal(MemberAccess& access, double value) {
    access.result->setNumber(TransientObject::kindReal, value);
}

void TimeGenerator::resultInteger(MemberAccess& access, std::int32_t value) {
    access.result->setInteger(value);
}

void TimeGenerator::setError(MemberAccess& access, int message) {
    auto number = static_cast<std::uint32_t>(message);
    access.result->setError(number, ResMessage::loadUtf8(number).formatUtf8());
}

// Has to run before a kind reads its own parameters, because the old number stands in front of
// them.
void TimeGenerator::skipOldStreamNumber(ObjFileReader& reader) {
    if (RandomStream::holdsOldStreamNumbers(reader))
        reader.readInt();
}

// A field that is present always replaces the value, so there is no current value to pass, unlike
// in realField and intField.
double TimeGenerator::timeField(const char*& cursor, double defaultValue) {
    if (!cursor)
        return defaultValue;
    // PhysTime gets the text up to its end, later fields included; toNextField then finds the
    // comma by itself.
    double value = PhysTime(cursor);
    toNextField(cursor);
    return value;
}

// With current 5 and default 1, a null cursor gives 1, "7, 2" gives 7, and "x, 2" gives 5 and
// still moves on to "2".
double TimeGenerator::realField(const char*& cursor, double current, double defaultValue) {
    if (!cursor)
        return defaultValue;
    // The result can be ignored because a failed read leaves current unchanged.
    readNumber(cursor, current);
    toNextField(cursor);
    return current;
}

// Reading stops at a decimal point, so "2.9" gives 2. A number beyond the range of int keeps the
// current value.
int TimeGenerator::intField(const char*& cursor, int current, int defaultValue) {
    if (!cursor)
        return defaultValue;
    readNumber(cursor, current);
    toNextField(cursor);
    return current;
}

void TimeGenerator::appendTime(std::string& text, double seconds) {
    text += PhysTime(seconds).printExactTime();
}

// std::to_chars ignores the locale, so the decimal sign is always a point and cannot be confused
// with the comma between fields. With 15 significant digits 0.1 prints as "0.1" and not with its
// binary rounding error.
void TimeGenerator::appendReal(std::string& text, double value) {
    char digits[32];
    auto [end, fault] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    text.append(digits, end);
}

void TimeGenerator::appendInt(std::string& text, int value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char digits[16];
    auto [end, fault] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}
