/*
 * Implements a user-defined attribute: a name, a type, one value and flags that tell which of
 * these are its own and which follow an origin. The type selects the field or holder in which the
 * value lives, so a change of type clears the old holder and creates the new one that later code
 * dereferences. Reads and writes from the method language enter through one access method, and
 * changed values are reported to the optional statistics. Inheritance is kept up by copying from
 * an origin or pushing to derived records. Saving and loading must agree on the order of the
 * fields, and a step after loading settles the flags.
 */
#include "KorvantCore/attributes/FreeAttr.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodMemberAccess.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

namespace FreeAttrMember {
enum Id : std::int32_t {
    increment = FreeAttr::subIncrement,
    name = FreeAttr::subName,
    type = FreeAttr::subType,
    inheritValue = FreeAttr::subInheritValue,
    asString = FreeAttr::subAsString,
    statisticsActive = FreeAttr::subStatisticsActive,
    statisticsTable = FreeAttr::subStatisticsTable,
    randomSeed = FreeAttr::subRandomSeed,
    connectTo3D = FreeAttr::subConnectTo3D,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(increment, "increment", english, dtReal).method().args({dtReal}, -1).help("[Value:real]"),
    member(increment, "inkrementieren", german, dtReal).method().args({dtReal}, -1).help("[Wert:real]"),
    member(name, "Name", both, dtString).writable(),
    member(type, "attrType", english, dtString).writable(),
    member(type, "AttrTyp", german, dtString).writable(),
    member(inheritValue, "InheritValue", english, dtBoolean).writable(),
    member(inheritValue, "ErbeWert", german, dtBoolean).writable(),
    member(asString, "asString", english, dtString),
    member(asString, "alsString", german, dtString),
    member(statisticsActive, "StatisticsActive", english, dtBoolean).writable(),
    member(statisticsActive, "StatistikAktiv", german, dtBoolean).writable(),
    member(statisticsTable, "getStatisticsTable", english, dtAny).in(categoryStatistics).args({dtTable}, -1).help("[StatisticsTable:table]"),
    member(statisticsTable, "holeStatistikTabelle", german, dtAny).in(categoryStatistics).args({dtTable}, -1).help("[StatisticsTable:table]"),
    member(randomSeed, "RandomSeed", english, dtInteger).writable().expert(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable().expert(),
    member(connectTo3D, "ConnectTo3D", outdated, dtBoolean).writable(),
    member(connectTo3D, "Mit3DVerbinden", outdated, dtBoolean).writable(),
    endOfRows(FreeAttr::members),
};
// clang-format on
} // namespace FreeAttrMember

namespace FreeAttrKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    methodOpen = 1,
    statisticsChanged,
    statisticsData,
    mapTo3D,
    channel,
};

// These words are matched behind the value when a record is read. FAStatisticsChanged is written
// by writeTo as a literal, so the spelling has to match in both places. The null row ends the
// table, and id 0 is what readFrom takes as no match.
constinit const KeywordRow rows[] = {
    {methodOpen, "MethOpen"},
    {statisticsChanged, "FAStatisticsChanged"},
    {statisticsData, "FAStatisticsData"},
    {mapTo3D, "MapTo3D"},
    {channel, "ChannelID"},
    {0, nullptr},
};
} // namespace FreeAttrKeyword

// The position is the type number, and the other tables of typeCount entries follow the same
// order. A type added or moved here has to be added or moved in fileCodes, typeKinds and dataTypes
// too.
constexpr std::array<const char*, FreeAttr::typeCount> typeNames = {
    "",      "boolean",      "integer", "real",     "string",   "object", "table",
    "list",  "stack",        "queue",   "time",     "money",    "length", "weight",
    "speed", "acceleration", "date",    "datetime", "randtime", "method",
};

// Acceleration, date, datetime and randtime are written under other numbers.
constexpr std::array<std::uint32_t, FreeAttr::typeCount> fileCodes = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 15, 16, 17, 19,
};

// The method-language kind of each type's real value, and the kind whose display unit shows it
// (0 where the value is shown as it is held).
struct TypeKinds {
    std::uint8_t real;
    std::uint8_t displayUnit;
};
// Money has no display unit entry because its unit is a currency, which unitText handles before it
// looks here. Types whose value is not a real number carry kindReal as a filler.
constexpr std::array<TypeKinds, FreeAttr::typeCount> typeKinds = {{
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindTime, 0},
    {TransientObject::kindMagnitude, 0},
    {TransientObject::kindLength, TransientObject::kindLength},
    {TransientObject::kindWeight, TransientObject::kindWeight},
    {TransientObject::kindSpeed, TransientObject::kindSpeed},
    {TransientObject::kindAcceleration, TransientObject::kindAcceleration},
    {TransientObject::kindDate, 0},
    {TransientObject::kindDateTime, 0},
    {TransientObject::kindReal, 0},
    {TransientObject::kindReal, 0},
}};

// The data-type keyword of a value's kind, for messages.
const char* kindName(const TransientObject& value) {
    // Indexed by the value's kind, so the order must follow the numbering of the kinds. A kind
    // beyond the end is named as dtAny instead of reading past the array.
    static constexpr std::uint8_t codes[] = {
        dtInteger, dtReal,       dtLength,   dtWeight, dtSpeed,   dtTime,   dtAcceleration,
        dtMoney,   dtDate,       dtDateTime, dtAny,    dtBoolean, dtString, dtObject,
        dtObject,  dtTolvaneObj, dtList,     dtList,   dtVoid,    dtMethod,
    };
    std::uint8_t kind = value.getKind();
    return dataTypeName(kind < std::size(codes) ? codes[kind] : std::uint8_t{dtAny});
}

bool isNumeric(const TransientObject& value) {
    // Relies on the numeric kinds being numbered up to kindMagnitude without others between them.
    // A kind inserted below that limit would be accepted as a number by setValue and setSubMember.
    return value.getKind() <= TransientObject::kindMagnitude;
}

// Integers and the numeric kinds as a double.
double numberOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

} // namespace

// constinit guarantees that both tables are initialised before any dynamic initialisation runs, so
// their use does not depend on the order in which source files start up.
constinit MemberTable FreeAttr::members("FreeAttr", FreeAttrMember::rows);
constinit KeywordTable FreeAttr::keywords("FreeAttr", FreeAttrKeyword::rows);

FreeAttr::FreeAttr() = default;

// The mode decides what the copy owns. Up to modeDeriveClass the flags start at 0, so name, type
// and value follow the source; modeNewClass makes everything its own; other modes repeat the
// source's flags. Flags for method cores and random-time holders are then corrected further down,
// because those objects belong to the record even when their content is inherited.
FreeAttr::FreeAttr(const FreeAttr& source, int mode, NwObj* owner, bool ofUnit)
    : name_(source.name_), nameText_(source.nameText_), type_(source.type_) {
    if (mode <= NwObj::modeDeriveClass)
        flags_ = 0;
    else if (mode == NwObj::modeNewClass)
        flags_ = ownAll;
    else
        flags_ = source.flags_;
    // The copy gets statistics of its own if the source has them, but the source's recorded data
    // is not handed over. The current value is taken later, once copyValueFrom has filled it in.
    if (source.statistics_)
        statistics_ = FAStatistics::create(*this, owner, false);
    if (type_ != typeMethod) {
        // For the attribute of a unit, the owner decides: a class asks for a new seed, an instance
        // or a missing owner does not. Otherwise a new seed is wanted for modeDerive alone, which
        // is narrower than the derive test passed beside it.
        const bool newSeed = ofUnit ? owner && owner->isClass() : mode == NwObj::modeDerive;
        copyValueFrom(source, owner, mode <= NwObj::modeDeriveClass, newSeed);
        // The record always owns its holder; the holder says whether the distribution is own.
        if (randTime_)
            flags_ |= ownValue;
        if (statistics_)
            statistics_->takeCurrentValue();
        return;
    }
    // The core says whether the source is inherited: the record always owns the core.
    flags_ |= ownValue;
    // A core is built for an owner object. If the owner or the source core is missing, the record
    // drops to typeNone rather than keeping typeMethod with a null method_, which setValue would
    // dereference.
    if (source.method_ && owner)
        method_ = new MethodCore(source.method_, *owner, true, mode);
    else
        type_ = typeNone;
}

// Method core, list variable and path are raw pointers and need this call; the statistics and the
// random-time holder are released by their smart pointers.
FreeAttr::~FreeAttr() {
    clearValue();
}

namespace {

// The attribute type that holds a value of the kind as it is; 0 for none.
std::uint32_t attributeTypeHolding(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindInteger:
        return FreeAttr::typeInteger;
    case TransientObject::kindReal:
    case TransientObject::kindMagnitude:
        return FreeAttr::typeReal;
    case TransientObject::kindLength:
        return FreeAttr::typeLength;
    case TransientObject::kindWeight:
        return FreeAttr::typeWeight;
    case TransientObject::kindSpeed:
        return FreeAttr::typeSpeed;
    case TransientObject::kindTime:
        return FreeAttr::typeTime;
    case TransientObject::kindAcceleration:
        return FreeAttr::typeAcceleration;
    case TransientObject::kindDate:
        return FreeAttr::typeDate;
    case TransientObject::kindDateTime:
        return FreeAttr::typeDateTime;
    case TransientObject::kindBoolean:
        return FreeAttr::typeBoolean;
    case TransientObject::kindString:
        return FreeAttr::typeString;
    case TransientObject::kindObject:
    case TransientObject::kindPathVar:
        return FreeAttr::typeObject;
    case TransientObject::kindList:
    case TransientObject::kindListVar: {
        // The list's own data type number serves directly as the attribute type. A list variable
        // without a list, or a number outside the four list types, gives typeNone.
        const List* list = value.getList();
        const std::uint32_t type =
            list ? static_cast<std::uint32_t>(list->dataType()) : FreeAttr::typeNone;
        return FreeAttr::isListType(type) ? type : FreeAttr::typeNone;
    }
    default:
        return FreeAttr::typeNone;
    }
}

} // namespace

// Goes through setType and setValue so that the holders are created and checked as for any other
// write. It does not return null: a value without a matching type, such as void or a method, or a
// failed step, yields a record that has its name but no type. A null name becomes the empty name.
std::unique_ptr<FreeAttr> FreeAttr::fromValue(const char* name, const TransientObject& value,
                                              NwObj* owner) {
    auto record = std::make_unique<FreeAttr>();
    record->rename(name ? name : "");
    const std::uint32_t type = attributeTypeHolding(value);
    if (type == typeNone || !record->setType(type, owner) || !record->setValue(value))
        record->setType(typeNone, owner);
    return record;
}

// Returns true just when the state really changed. Switching on what is already on gives false,
// and so does switching on for a type for which FAStatistics::create returns nothing. setSubMember
// uses the result to decide whether the setting becomes the record's own. Switching off discards
// the recorded data.
bool FreeAttr::setStatisticsActive(bool on, NwObj* owner) {
    if (on == (statistics_ != nullptr))
        return false;
    if (on)
        statistics_ = FAStatistics::create(*this, owner, false);
    else
        statistics_.reset();
    return on == (statistics_ != nullptr);
}

// Replaces running statistics with new ones and thereby drops what was recorded; a record without
// statistics stays without.
void FreeAttr::recreateStatistics(NwObj* owner) {
    if (statistics_)
        statistics_ = FAStatistics::create(*this, owner, false);
}

// To be called after the new value stands in the record: the statistics were created with a
// reference to this record and are given no value here. Booking first would let them look at the
// old value.
void FreeAttr::bookChange() {
    if (statistics_)
        statistics_->onValueChanged();
}

const char* FreeAttr::typeName(std::uint32_t type) {
    return type < typeCount ? typeNames[type] : "";
}

// Money is answered first because its display unit entry is 0 and would give an empty text. A
// length gives the text of its display unit; a plain real gives "".
std::string FreeAttr::unitText(std::uint32_t type) {
    if (type == typeMoney)
        return PredestSettings::currencyUtf8();
    const std::uint8_t kind = displayUnitKindOf(type);
    return kind ? TransientObject::displayUnitText(kind) : std::string{};
}

std::uint8_t FreeAttr::realKindOf(std::uint32_t type) {
    return type < typeCount ? typeKinds[type].real : std::uint8_t{TransientObject::kindReal};
}

std::uint8_t FreeAttr::displayUnitKindOf(std::uint32_t type) {
    return type < typeCount ? typeKinds[type].displayUnit : std::uint8_t{0};
}

// A random time reports dtTime, which agrees with getValue, where the drawn value is handed out as
// a time. Numbers outside the table give dtAny.
std::uint8_t FreeAttr::dataTypeOf(std::uint32_t type) {
    static constexpr std::array<std::uint8_t, typeCount> dataTypes = {
        dtAny,   dtBoolean,      dtInteger, dtReal,     dtString, dtObject, dtTable,
        dtList,  dtStack,        dtQueue,   dtTime,     dtMoney,  dtLength, dtWeight,
        dtSpeed, dtAcceleration, dtDate,    dtDateTime, dtTime,   dtMethod,
    };
    return type < typeCount ? dataTypes[type] : std::uint8_t{dtAny};
}

// The search starts behind typeNone, whose name is "", so an empty name does not count as a hit
// and falls out at the end like an unknown one. Callers therefore see typeNone for null, empty and
// unknown names alike.
std::uint32_t FreeAttr::typeFromName(const char* name) {
    if (!name)
        return typeNone;
    for (std::uint32_t type = typeBoolean; type < typeCount; ++type)
        if (compareNamesNoCase(name, typeNames[type]) == 0)
            return type;
    return typeNone;
}

bool FreeAttr::isTypeAvailable(std::uint32_t type) {
    return type < typeCount;
}

// A method core is constructed with a reference to its owner, so a method without an owner is
// refused here. setDefaultValue and readFrom dereference the owner on the strength of this check.
bool FreeAttr::isTypeHeld(std::uint32_t type, const NwObj* owner) {
    return isTypeAvailable(type) && (type != typeMethod || owner);
}

void FreeAttr::setStatisticsOwn(bool own) {
    if (own)
        flags_ |= ownStatistics;
    else
        flags_ &= static_cast<std::uint8_t>(~ownStatistics);
}

// Returns false and changes nothing when the attribute is not a random time, since then there is
// no holder to take the distribution.
bool FreeAttr::setDistribution(const DistributedTime& wanted) {
    if (!randTime_)
        return false;
    randTime_->takeDistribution(wanted);
    flags_ |= ownValue;
    return true;
}

// The holders are asked before the flag. For a method or a random time ownValue merely says that
// the record owns the object, and is set even when the source or distribution is inherited;
// testing the flag first would report such values as own and stop propagateTo from updating them.
bool FreeAttr::isValueOwn() const {
    if (method_)
        return method_->ownsSource();
    if (randTime_)
        return randTime_->ownsDistribution();
    // A derived list that took its own cells or format has a value of its own to save.
    if (const List* list = list_ ? list_->list() : nullptr;
        list && (list->ownsContents() || list->ownsFormat()))
        return true;
    return (flags_ & ownValue) != 0;
}

std::uint32_t FreeAttr::fileCodeOf(std::uint32_t type) {
    return type < typeCount ? fileCodes[type] : 0;
}

// The inverse of fileCodeOf. File numbers and type numbers differ for some types: code 15 is found
// at position 16, so it reads as date, while acceleration, at position 15, is stored as 18. An
// unknown code reads as typeNone.
std::uint32_t FreeAttr::typeOfFileCode(std::uint32_t code) {
    for (std::uint32_t type = 0; type < typeCount; ++type)
        if (fileCodes[type] == code)
            return type;
    return typeNone;
}

// Depends on the order of the type numbers: the range from typeTime to typeDateTime covers times,
// money, units and dates and ends before randtime and method. These are the types whose value
// lives in real_.
bool FreeAttr::isRealType() const {
    return type_ == typeReal || (type_ >= typeTime && type_ <= typeDateTime);
}

// The range stops at typeAcceleration, so dates and datetimes are left out although they too are
// held in real_.
bool FreeAttr::isIncrementable() const {
    return type_ == typeInteger || type_ == typeReal ||
           (type_ >= typeTime && type_ <= typeAcceleration);
}

// Leaves type_ and flags_ alone. Pointers are set to null as they are released, so the method can
// run repeatedly and again from the destructor. Afterwards an object, method, list or random-time
// attribute has no holder, and the caller has to create one before the value is used.
void FreeAttr::clearValue() {
    delete method_;
    method_ = nullptr;
    delete list_;
    list_ = nullptr;
    randTime_.reset();
    if (path_) {
        PathVar::destroy(path_);
        path_ = nullptr;
    }
    text_.clear();
    integer_ = 0;
    real_ = 0.0;
}

// Copies the value alone: the caller sets type_ and the flags, and deals with methods itself, as
// the copy constructor and inheritTypeAndValue do. The source has to be another record, because
// this one is cleared before anything is read.
void FreeAttr::copyValueFrom(const FreeAttr& source, NwObj* owner, bool derive, bool newSeed) {
    clearValue();
    integer_ = source.integer_;
    real_ = source.real_;
    text_ = source.text_;
    if (source.path_)
        path_ = PathVar::createCopy(*source.path_);
    // A derived holder shares the distribution.
    if (source.randTime_)
        randTime_ = RandomTimeHolder::copyOf(*source.randTime_, !derive, newSeed);
    // The list variable is always a new object of this record. Whether its list is a derived one
    // or an independent copy depends on derive.
    if (source.list_)
        adoptListVariable(ListVar::withCopiedList(*source.list_,
                                                  derive ? List::derived : List::copyMode,
                                                  source.list_->name()),
                          owner);
}

// Expects type_ to hold the new type already. Numbers, booleans and strings need no branch, as
// clearValue has left them at 0, false and "". The method branch dereferences owner, which
// isTypeHeld has made sure of on the way through setType.
void FreeAttr::setDefaultValue(NwObj* owner) {
    clearValue();
    if (type_ == typeObject)
        path_ = PathVar::create();
    else if (type_ == typeMethod)
        method_ = new MethodCore(*owner, true);
    else if (type_ == typeRandTime)
        randTime_ = newRandomTime(owner);
    else if (isListType(type_))
        makeListVariable(owner);
}

std::unique_ptr<RandomTimeHolder> FreeAttr::newRandomTime(NwObj* owner) {
    auto holder = std::make_unique<RandomTimeHolder>();
    // Seeded as the owner's next reset will seed it, so that it draws alike before and after.
    const auto* icon = dynamic_cast<const NwIcon*>(owner);
    const EventCtl* controller = owner ? owner->getEventCtl() : nullptr;
    // An owner that is null or not an NwIcon has no unit number, marked by -1. If there is no
    // event controller either, the holder is returned without being seeded here.
    const std::int32_t unitNumber = icon ? icon->attributeStreamUnitNumber() : -1;
    if (controller || unitNumber >= 0)
        holder->seed(controller, unitNumber);
    return holder;
}

void FreeAttr::makeListVariable(NwObj* owner) {
    // The list data types number the four list types as the attribute types do.
    adoptListVariable(ListVar::withNewList(static_cast<std::uint8_t>(type_), nameText()), owner);
}

// Takes ownership of the variable, which must not be the one already held, since that is deleted
// first. The owner is set before the list is linked. readListValue does not use this method: it
// leaves out linkList, which relocate then calls.
void FreeAttr::adoptListVariable(ListVar* variable, NwObj* owner) {
    delete list_;
    list_ = variable;
    list_->setOwner(owner);
    list_->linkList();
}

// Void empties the variable but keeps the attribute's type. A list of another type is refused, so
// a stack cannot be put into a queue attribute. list_ must exist, which setValue tests before the
// call.
bool FreeAttr::setListValue(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindVoid) {
        list_->setList(nullptr);
        return true;
    }
    List* list = value.getList();
    if (!list || list->dataType() != type_)
        return false;
    list_->setList(list);
    return true;
}

// Values

void FreeAttr::getValue(TransientObject& result, NwObj* owner) {
    // The kind of the result follows from type_. Lists and methods are handed out as the record's
    // own objects, not as copies, so a later clearValue ends the life of what was returned.
    switch (type_) {
    case typeBoolean:
        result.setBoolean(integer_ != 0);
        return;
    case typeInteger:
        result.setInteger(integer_);
        return;
    case typeString:
        result.setString(text_.c_str());
        return;
    case typeObject:
        if (resolving_) {
            // The path led back to this attribute.
            result.setVoid();
            return;
        }
        // Marks that this attribute's path is being followed. If the path leads back here, the
        // nested call finds the flag set and answers void; without it the two calls would recurse
        // without end.
        resolving_ = true;
        result.setObjectFromPath(path_, owner);
        resolving_ = false;
        return;
    case typeMethod:
        result.setMethod(method_, name_.getEntry());
        return;
    case typeRandTime:
        // The value drawn last: reading draws nothing.
        result.setTime(randTime_->value());
        return;
    case typeTable:
    case typeList:
    case typeStack:
    case typeQueue:
        // The false goes with the record keeping list_ and deleting it itself; statisticsTable
        // passes true for a table that it gives away.
        if (list_ && list_->list())
            result.setOwnedObject(TransientObject::kindListVar, list_, false);
        else
            result.setVoid();
        return;
    default:
        if (isRealType())
            result.setNumber(static_cast<TransientObject::Kind>(realKindOf(type_)), real_);
        else
            result.setVoid();
    }
}

// A refused write returns false before the last lines, so an inherited value does not become own
// and no change is booked. accessMember turns the false into the wrong-type message.
bool FreeAttr::setValue(const TransientObject& value) {
    std::uint8_t kind = value.getKind();
    switch (type_) {
    case typeNone:
        break;
    case typeBoolean:
        if (kind != TransientObject::kindBoolean)
            return false;
        // Kept as exactly 0 or 1, the form in which readFrom also stores a boolean.
        integer_ = value.getInteger() != 0 ? 1 : 0;
        break;
    case typeInteger:
        if (kind == TransientObject::kindInteger) {
            integer_ = value.getInteger();
        } else if (isNumeric(value)) {
            double number = value.getNumber();
            // A refused write keeps the value it found.
            if (!TransientObject::fitsInteger(number))
                return false;
            // The cast cuts toward zero, so 3.9 becomes 3 and -3.9 becomes -3. It has to follow
            // the range check, because converting a double that does not fit is undefined in C++.
            integer_ = static_cast<std::int32_t>(number);
        } else {
            return false;
        }
        break;
    case typeString:
        if (kind != TransientObject::kindString)
            return false;
        text_ = value.getString();
        break;
    case typeObject:
        // A string is taken as the text of a path, an object is assigned directly, another path
        // variable is copied, and void leaves the attribute pointing at nothing.
        if (kind == TransientObject::kindString)
            path_->assignText(value.getString());
        else if (kind == TransientObject::kindObject)
            path_->assignObject(value.getObjectIfObject());
        else if (kind == TransientObject::kindPathVar)
            path_->copyFrom(value.getPathVar());
        else if (kind == TransientObject::kindVoid)
            path_->clear();
        else
            return false;
        break;
    case typeDate:
        if (kind == TransientObject::kindDate)
            real_ = value.getNumber();
        else if (kind == TransientObject::kindDateTime)
            real_ = TransientObject::midnightOf(value.getNumber()); // its day
        else
            return false;
        break;
    case typeDateTime:
        // A date is accepted with its number unchanged, as it already denotes midnight of that
        // day. The reverse, a datetime written to a date attribute, has to cut off the time of day
        // and does so above.
        if (kind != TransientObject::kindDate && kind != TransientObject::kindDateTime)
            return false;
        real_ = value.getNumber();
        break;
    case typeMethod: {
        const MethodCore* from = kind == TransientObject::kindMethod ? value.getCore() : nullptr;
        if (!from)
            return false;
        // Assigning a method to itself is skipped as a source transfer but still counts as a
        // successful write.
        if (from != method_ && !method_->takeSourceOf(*from))
            return false;
        break;
    }
    case typeTable:
    case typeList:
    case typeStack:
    case typeQueue:
        if (!list_ || !setListValue(value))
            return false;
        break;
    case typeRandTime:
        if (!isNumeric(value))
            return false;
        randTime_->setValue(numberOf(value));
        break;
    default:
        if (!isRealType() || !isNumeric(value))
            return false;
        // The number is stored as it comes, without regard to the kind's unit: any numeric kind is
        // taken by a real, time, money or unit attribute. Dates and datetimes have their own cases
        // and do not get here.
        real_ = numberOf(value);
    }
    flags_ |= ownValue;
    bookChange();
    return true;
}

namespace {

// Whether the number read from the text up to the end took all of it but blanks around it.
bool wholeNumber(const char* text, const char* end) {
    // strtoll and strtod leave end at the start when they find no number, so empty or purely
    // textual input fails here. "12 " passes, as blanks may follow; "12 km" fails at the k.
    if (end == text)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

} // namespace

// Unlike setValue, this leaves the ownership flags alone, which lets readFrom use it for old date
// texts after it has read the flags. Methods, lists, random times and typeless attributes have no
// text form here and return false.
bool FreeAttr::setFromText(const char* text) {
    if (!text)
        return false;
    switch (type_) {
    case typeBoolean:
        if (compareNamesNoCase(text, "true") == 0)
            integer_ = 1;
        else if (compareNamesNoCase(text, "false") == 0)
            integer_ = 0;
        else
            return false;
        break;
    case typeInteger: {
        char* end = nullptr;
        // Read as long long so that a number too large for 32 bits is still recognised before the
        // range check. "5000000000" is read in full and then refused, instead of being cut to some
        // other value.
        const long long number = std::strtoll(text, &end, 10);
        if (!wholeNumber(text, end) || !TransientObject::fitsInteger(static_cast<double>(number)))
            return false;
        integer_ = static_cast<std::int32_t>(number);
        break;
    }
    case typeString:
        text_ = text;
        break;
    case typeObject:
        path_->assignText(text);
        break;
    case typeTime:
        real_ = PhysTime(text);
        break;
    case typeReal:
    case typeMoney:
    case typeLength:
    case typeWeight:
    case typeSpeed:
    case typeAcceleration: {
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        if (!wholeNumber(text, end))
            return false;
        // The text is in the display unit while real_ is in the base unit. With a display factor
        // of 1000, "1.5" is stored as 1500. Plain reals and money are not scaled.
        real_ = type_ == typeReal || type_ == typeMoney
                    ? number
                    : number * TransientObject::displayUnitFactor(realKindOf(type_));
        break;
    }
    case typeDate: {
        // A text that is no date leaves the date the attribute had.
        Date date;
        if (!date.setToString(text))
            return false;
        real_ = date.inqValue();
        break;
    }
    case typeDateTime: {
        DateTime dateTime;
        if (!dateTime.setToString(text))
            return false;
        real_ = dateTime.inqValue();
        break;
    }
    default:
        return false;
    }
    bookChange();
    return true;
}

// Setting the type that is already there keeps the value and the statistics, and merely marks the
// type as own. A real change goes in a fixed order: the type first, then the default value that
// depends on it, then new statistics, which are created from the record in its new state.
bool FreeAttr::setType(std::uint32_t type, NwObj* owner) {
    if (!isTypeHeld(type, owner))
        return false;
    if (type != type_) {
        type_ = type;
        setDefaultValue(owner);
        flags_ |= ownValue;
        // The recorded values were of the old type.
        if (statistics_)
            statistics_ = FAStatistics::create(*this, owner, false);
    }
    flags_ |= ownType;
    return true;
}

// An unknown name is refused, and since typeNone is also the answer for an unknown name, the type
// cannot be removed by this way.
bool FreeAttr::setTypeByName(const char* name, NwObj* owner) {
    std::uint32_t type = typeFromName(name);
    return type != typeNone && setType(type, owner);
}

// Does not check whether the name is free: setSubMember asks the owner before it calls this. A
// null text gives the empty name. The change is reported to ChildIndexStamp here, in inheritName
// and in propagateTo.
void FreeAttr::rename(const char* text) {
    nameText_ = text ? text : "";
    name_.assign(nameText_.c_str());
    flags_ |= ownName;
    ChildIndexStamp::noteNameRelease();
}

void FreeAttr::inheritName(const FreeAttr& origin) {
    name_ = origin.name_;
    nameText_ = origin.nameText_;
    flags_ &= static_cast<std::uint8_t>(~ownName);
    ChildIndexStamp::noteNameRelease();
}

// Clears both ownership flags first, then takes the origin's type and value. Methods are handled
// apart, because copyValueFrom carries no core. If the origin has no core or there is no owner to
// build one for, the record ends without a type.
void FreeAttr::inheritTypeAndValue(const FreeAttr& origin, NwObj* owner) {
    flags_ &= static_cast<std::uint8_t>(~(ownType | ownValue));
    if (origin.type_ != typeMethod) {
        // Has to be read before type_ is overwritten. With the same type the running statistics
        // book the new value; with another type their records no longer fit and they are created
        // anew.
        const bool sameType = type_ == origin.type_;
        type_ = origin.type_;
        copyValueFrom(origin, owner, true, true);
        if (randTime_)
            flags_ |= ownValue;
        if (sameType)
            bookChange();
        else if (statistics_)
            statistics_ = FAStatistics::create(*this, owner, false);
        return;
    }
    clearValue();
    if (!origin.method_ || !owner) {
        type_ = typeNone;
        return;
    }
    type_ = typeMethod;
    method_ = new MethodCore(origin.method_, *owner, true, NwObj::modeDerive);
    // The flag records that the core object belongs to this record; that its source is inherited
    // is known to the core and reported by isValueOwn.
    flags_ |= ownValue;
}

void FreeAttr::makeValueOwn() {
    // Other values already are copies: only their inheritance ends.
    if (method_)
        method_->makeOwnSource();
    if (randTime_)
        randTime_->makeDistributionOwn();
    flags_ |= ownValue;
}

// Pushes this record's name, type, value and statistics setting to a derived one, each part just
// where the derived record has none of its own. The value is considered only while the type is
// inherited. The result tells whether the derived name really changed, not whether anything was
// updated.
bool FreeAttr::propagateTo(FreeAttr& derived, NwObj* derivedOwner) const {
    bool nameChanged = false;
    if (!derived.hasOwnName()) {
        // The text is copied even if the names compare equal, so a mere change of spelling reaches
        // the derived record. Only a different name is reported to ChildIndexStamp and returned as
        // a change.
        derived.nameText_ = nameText_;
        if (!(derived.name_ == name_)) {
            derived.name_ = name_;
            nameChanged = true;
            ChildIndexStamp::noteNameRelease();
        }
    }
    if (!derived.hasOwnType()) {
        // The order of the branches matters. A method with its own source fails the second test
        // and reaches the last one, where isValueOwn stops it; without that stop, copyValueFrom
        // would clear the derived core. Random times are caught before, own or not, and derived
        // lists are left out of the copy.
        if (derived.type_ != type_)
            derived.inheritTypeAndValue(*this, derivedOwner);
        else if (derived.method_ && method_ && !derived.method_->ownsSource())
            method_->copySharedTo(*derived.method_);
        else if (derived.randTime_ && randTime_) {
            if (!derived.randTime_->ownsDistribution())
                derived.randTime_->shareDistribution(*randTime_);
        } else if (!derived.isValueOwn() && !derived.list_) {
            derived.copyValueFrom(*this, derivedOwner, true, true);
            derived.bookChange();
        }
    }
    // A derived setting of its own keeps its statistics; else they follow the origin's.
    if (!(derived.flags_ & ownStatistics))
        derived.setStatisticsActive(statistics_ != nullptr, derivedOwner);
    return nameChanged;
}

// Methods and lists have no text and give "". A random time shows the value drawn last and does
// not draw a new one.
std::string FreeAttr::asString() const {
    char buffer[64];
    switch (type_) {
    case typeBoolean:
        return integer_ ? "true" : "false";
    case typeInteger:
        return std::to_string(integer_);
    case typeString:
        return text_;
    // The path text is limited to the size of the array, terminator included.
    case typeObject: {
        char path[255];
        path_->copyPathText(path, sizeof path);
        return path;
    }
    case typeRandTime:
        PhysTime(randTime_->value()).printTime(buffer, sizeof buffer);
        return buffer;
    default: {
        if (!isRealType())
            return {};
        // As the language prints it: in the display unit, a date as a date, so that
        // setFromText reads the text back as the same value.
        TransientObject value;
        value.setNumber(static_cast<TransientObject::Kind>(realKindOf(type_)), real_);
        value.printOn(buffer, sizeof buffer);
        return buffer;
    }
    }
}

// Removes members just from the listing. accessMember still finds them by name, and then increment
// and the seed answer with an error for types that do not support them.
std::unique_ptr<MemberList> FreeAttr::memberList() const {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    if (!isIncrementable())
        list->removeById(members, FreeAttrMember::increment);
    if (type_ != typeRandTime)
        list->removeById(members, FreeAttrMember::randomSeed);
    return list;
}

// Member access

bool FreeAttr::answersSubMember(const ZYQ_TableStringEntry* name) const {
    // With a distribution present every name is claimed, because accessMember passes names it does
    // not know on to the holder and reports the error itself if the holder does not know them
    // either.
    return randTime_ || members.find(name);
}

// Returns true for every write, refused ones included, and for a successful increment, which
// changes the value although it arrives as a read. Other reads return false. Errors do not show in
// the return value; they are placed in the request's result.
bool FreeAttr::accessMember(NwObj& owner, MemberAccess& request, const FreeAttr* origin) {
    TransientObject& result = *request.result;
    bool write = request.mode == MemberAccess::assignment;
    // Nothing behind the attribute's name means the attribute itself is read or written. Anything
    // else names one of its members.
    if (!request.rest || !*request.rest) {
        if (!write) {
            getValue(result, &owner);
            request.ownership = isValueOwn() ? 1 : 0;
        } else if (!setValue(*request.assigned)) {
            std::string path = owner.getPath().value_or("");
            result.setError(
                wrongTypeMessage,
                ResMessage::loadUtf8With4(wrongTypeMessage, MsgArg::fromString(path.c_str()),
                                          MsgArg::fromString(nameText()),
                                          MsgArg::fromString(kindName(*request.assigned)),
                                          MsgArg::fromString(typeName(type_)))
                    .formatUtf8());
        }
        return write;
    }
    std::string_view rest(request.rest);
    std::string subName(rest.substr(0, rest.find('.')));
    ZYQ_TableString interned(subName.c_str());
    // The attribute's own members are looked up first and so win over members of the distribution
    // with the same name.
    const MemberRow* row = members.find(interned.getEntry());
    if (!row && randTime_) {
        // The distribution's members; "rollDice" draws from the attribute's own stream.
        MemberAccess forHolder = request;
        forHolder.name = interned.getEntry();
        // Moves past the name and its dot: from "a.b" the holder receives the name "a" and the
        // rest "b". Without a dot the rest is null, not a pointer beyond the end of the text.
        forHolder.rest = subName.size() < rest.size() ? request.rest + subName.size() + 1 : nullptr;
        const bool known = write ? randTime_->setFromLanguage(forHolder, &owner)
                                 : randTime_->getFromLanguage(forHolder, &owner);
        request.ownership = forHolder.ownership;
        if (!known)
            result.setErrorIdString(unknownIdentifierMessage, subName.c_str());
        return write;
    }
    if (!row) {
        result.setErrorIdString(unknownIdentifierMessage, subName.c_str());
        return write;
    }
    if (write) {
        setSubMember(owner, row->id, request, origin);
        return true;
    }
    // The arguments are checked against the row first; if that fails, the member is not evaluated
    // and nothing counts as changed.
    return MemberDescriptor::checkArguments(*row, request) && readSubMember(row->id, request);
}

// Handles writes to the attribute's members. Errors go into the result, and several requests are
// dropped silently: an empty name, an unknown type name, a name the owner does not accept, and a
// change of inheritance that is already in force. origin may be null when there is nothing to
// inherit from.
void FreeAttr::setSubMember(NwObj& owner, std::int32_t id, MemberAccess& request,
                            const FreeAttr* origin) {
    TransientObject& result = *request.result;
    const TransientObject& value = *request.assigned;
    switch (id) {
    case FreeAttrMember::name: {
        // An inherited name has to stay the same as the origin's, so it can be changed at the
        // origin alone. The type below is guarded by the same test: an attribute whose name is
        // inherited cannot be retyped.
        if (!hasOwnName()) {
            result.setErrorId(inheritedNameMessage);
            return;
        }
        if (method_ && method_->isEncrypted()) {
            result.setErrorId(MethodMemberAccess::encryptedMessage);
            return;
        }
        const char* text = value.getString();
        if (!text || !*text)
            return;
        ZYQ_TableString wanted(text);
        // A new spelling of the same name needs no check; a refused name changes nothing.
        if (wanted == name_ || owner.canAddUserAttribute(wanted.getEntry()))
            rename(text);
        return;
    }
    case FreeAttrMember::type: {
        if (!hasOwnName()) {
            result.setErrorId(inheritedNameMessage);
            return;
        }
        std::uint32_t type = typeFromName(value.getString());
        if (type != typeNone && !setType(type, &owner))
            result.setErrorId(notSupportedMessage);
        return;
    }
    case FreeAttrMember::inheritValue: {
        bool inherit = value.getInteger() != 0;
        // Goes on just if the wish differs from the present state: true for an own value, or false
        // for an inherited one. Writing true to a value that is already inherited gives true !=
        // false and returns. An own type rules inheritance out, as the origin's value may be of
        // another type.
        if (hasOwnType() || inherit != isValueOwn())
            return;
        if (!inherit)
            makeValueOwn();
        else if (origin)
            inheritTypeAndValue(*origin, &owner);
        return;
    }
    case FreeAttrMember::statisticsActive:
        // A write that changes nothing does not claim the setting, so propagateTo can go on
        // switching the statistics along with the origin's.
        if (setStatisticsActive(value.getInteger() != 0, &owner))
            flags_ |= ownStatistics;
        return;
    case FreeAttrMember::randomSeed:
        if (!randTime_)
            result.setErrorId(notSupportedMessage);
        else if (!isNumeric(value) || !randTime_->setSeedNumber(numberOf(value)))
            result.setErrorId(seedOutOfRangeMessage);
        return;
    default:
        // The rows that cannot be written take a write without effect.
        return;
    }
}

// Passes the request straight to the holder, without the lookup of the attribute's own members
// that accessMember makes first. False with an untouched result means there is no distribution.
bool FreeAttr::accessDistributionMember(NwObj& owner, MemberAccess& request) {
    if (!randTime_)
        return false;
    return request.mode == MemberAccess::assignment ? randTime_->setFromLanguage(request, &owner)
                                                    : randTime_->getFromLanguage(request, &owner);
}

std::unique_ptr<MemberList> FreeAttr::distributionMembers() const {
    return randTime_ ? randTime_->distribution().memberTable() : nullptr;
}

// The result is true for an increment that changed the value and false for all plain reads.
// ownership is set to 1 or 0 for members that can be inherited, and tells whether what was read is
// the record's own.
bool FreeAttr::readSubMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case FreeAttrMember::increment:
        return increment(request);
    case FreeAttrMember::name:
        result.setString(nameText());
        request.ownership = hasOwnName() ? 1 : 0;
        return false;
    case FreeAttrMember::type:
        result.setString(typeName(type_));
        request.ownership = hasOwnType() ? 1 : 0;
        return false;
    case FreeAttrMember::inheritValue:
        result.setBoolean(!isValueOwn());
        return false;
    case FreeAttrMember::asString:
        result.setString(asString().c_str());
        request.ownership = isValueOwn() ? 1 : 0;
        return false;
    case FreeAttrMember::statisticsActive:
        result.setBoolean(statistics_ != nullptr);
        request.ownership = (flags_ & ownStatistics) ? 1 : 0;
        return false;
    case FreeAttrMember::statisticsTable:
        statisticsTable(request);
        return false;
    case FreeAttrMember::connectTo3D:
        // The member still answers, but with a fixed false. A write to it ends in the default
        // branch of setSubMember and has no effect.
        result.setBoolean(false);
        return false;
    case FreeAttrMember::randomSeed:
        if (randTime_)
            result.setInteger(randTime_->seedNumber());
        else
            result.setErrorId(notSupportedMessage);
        return false;
    default:
        return false;
    }
}

// Without an argument the step is 1. An integer at 2147483647 steps to -2147483648, computed
// unsigned because signed overflow is undefined in C++. For lengths and other units the step is in
// the base unit, not the display unit, and the result is handed back as a plain real. The value
// becomes own, even if it was inherited until now.
bool FreeAttr::increment(MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject* step = request.argumentCount > 0 ? request.arguments[0] : nullptr;
    if (type_ == typeInteger) {
        const std::int32_t by = step ? truncatedInt32(step->numericValue()) : 1;
        // Wraps like the language's integer arithmetic.
        integer_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(integer_) +
                                             static_cast<std::uint32_t>(by));
        result.setInteger(integer_);
    } else if (isIncrementable()) {
        real_ += step ? numberOf(*step) : 1.0;
        result.setNumber(TransientObject::kindReal, real_);
    } else {
        result.setErrorId(notIncrementableMessage);
        return false;
    }
    flags_ |= ownValue;
    bookChange();
    return true;
}

// Works in two ways. Given a table, it fills that one and answers true, or false if there are no
// statistics. Without one, it creates a table and passes it on to the result, which then owns it;
// with no statistics the result is left as it was.
void FreeAttr::statisticsTable(MemberAccess& request) {
    TransientObject& result = *request.result;
    Table* given = request.argumentCount > 0 ? request.arguments[0]->getTable() : nullptr;
    if (!statistics_) {
        if (given)
            result.setBoolean(false);
        return;
    }
    Table* table = given ? given : new Table(nullptr, List::copyMode);
    statistics_->fillTable(*table);
    table->sortByColumn(1, 1);
    if (given)
        result.setBoolean(true);
    else
        result.setOwnedObject(TransientObject::kindList, table, true);
}

// Persistence

std::size_t FreeAttr::memUsage() const {
    std::size_t bytes = sizeof(FreeAttr);
    if (hasOwnName())
        bytes += nameText_.size() + 1;
    // Inherited text, paths, methods and lists are not counted. The random-time holder and the
    // statistics are counted in any case, because the record always has its own objects of these.
    if (isValueOwn()) {
        bytes += text_.size();
        if (path_)
            bytes += path_->contentSize();
        if (method_)
            bytes += method_->memUsage();
        if (list_)
            bytes += list_->memUsage();
    }
    if (randTime_)
        bytes += randTime_->memUsage();
    if (statistics_)
        bytes += statistics_->memUsage();
    return bytes;
}

// The order is the file format, and readFrom reads it back in the same sequence: name, three
// ownership flags, type code, value, then keywords. An inherited value is left out, except that
// methods and random times are still written through their holders.
void FreeAttr::writeTo(ObjFileWriter& writer) const {
    writer.writeString(nameText());
    writer.writeBool(hasOwnName());
    writer.writeBool(hasOwnType());
    // For methods and random times the flag itself is written, not isValueOwn: it tells the reader
    // that a block or holder follows, while the inheritance of the content is left to the holder's
    // own data.
    writer.writeBool(method_ || randTime_ ? (flags_ & ownValue) != 0 : isValueOwn());
    writer.writeSpacedInt(static_cast<int>(fileCodeOf(type_)));
    if (method_) {
        // Nothing refers to the core by number: the number only holds its place in the line.
        writer.writeSpacedInt(0);
        writer.writeKeyword("{");
        method_->writeTo(writer);
        writer.writeKeyword("}");
    } else if (randTime_ || isValueOwn()) {
        switch (type_) {
        case typeNone:
            break;
        case typeBoolean:
        case typeInteger:
            writer.writeSpacedInt(integer_);
            break;
        case typeString:
            writer.writeString(text_.c_str());
            break;
        case typeObject:
            PathVar::writeTo(path_, writer);
            break;
        case typeTable:
        case typeList:
        case typeStack:
        case typeQueue:
            if (list_)
                list_->writeTo(writer);
            break;
        case typeRandTime:
            randTime_->writeTo(writer);
            break;
        default:
            writer.writeSpacedDouble(real_);
        }
    }
    if (flags_ & ownStatistics)
        writer.writeKeyword("FAStatisticsChanged");
    if (statistics_)
        statistics_->writeTo(writer);
}

// Rebuilds a record from the stream in the order in which writeTo wrote it. Every branch has to
// consume exactly its part, even for values it cannot use, or the fields behind it would be read
// from the wrong place. Holders that were not in the file are created empty afterwards, as later
// methods dereference them.
void FreeAttr::readFrom(ObjFileReader& reader, NwObj* owner) {
    const char* name = reader.readString();
    nameText_ = name ? name : "";
    name_.assign(nameText_.c_str());
    flags_ = 0;
    if (reader.readBool())
        flags_ |= ownName;
    if (reader.readBool())
        flags_ |= ownType;
    if (reader.readBool())
        flags_ |= ownValue;
    type_ = typeOfFileCode(static_cast<std::uint32_t>(reader.readInt()));
    // Needed before the value is read: with no holders left, isValueOwn answers from the flag just
    // read, and that flag says whether a value follows in the stream.
    clearValue();
    // Unknown type codes have already become typeNone and pass this test, so what is refused here
    // is a method read without an owner.
    if (!isTypeHeld(type_, owner)) {
        consoleWrite(("User-defined attribute '" + nameText_ + "': the data type '" +
                      typeName(type_) + "' is not supported; the attribute has no type.\n")
                         .c_str(),
                     consolePrint);
        type_ = typeNone;
        // The value is passed over: the rest of its line, its block, or both (a method).
        if (isValueOwn()) {
            if (std::string_view(reader.peekKeyword()) != "{")
                reader.skipValue();
            if (std::string_view(reader.peekKeyword()) == "{")
                reader.skipBlock();
        }
    } else if (isValueOwn()) {
        switch (type_) {
        case typeNone:
            break;
        case typeBoolean:
            integer_ = reader.readInt() != 0 ? 1 : 0;
            break;
        case typeInteger:
            integer_ = reader.readInt();
            break;
        case typeString: {
            const char* text = reader.readString();
            text_ = text ? text : "";
            break;
        }
        case typeObject:
            path_ = PathVar::create();
            path_->readFrom(reader);
            break;
        case typeMethod:
            // The dereference holds because isTypeHeld has refused a method with a null owner
            // above.
            readMethod(reader, *owner);
            break;
        case typeTable:
        case typeList:
        case typeStack:
        case typeQueue:
            readListValue(reader, owner);
            break;
        case typeRandTime:
            randTime_ = RandomTimeHolder::forReading();
            if (!randTime_->readFrom(reader))
                reader.skipValue(); // a distribution the core does not know
            break;
        case typeDate:
        case typeDateTime:
            // Older files hold the date as its text; a text that names none leaves 0. A number
            // counts from the base date of the file being read.
            if (const char* text = reader.readOptionalString())
                setFromText(text);
            else
                real_ = PhysDate::readFromDisk(reader.readDouble());
            break;
        default:
            real_ = reader.readDouble();
        }
    }
    // An inherited object value is not in the file, yet setValue and asString use path_ without a
    // test, so an empty path is made.
    if (type_ == typeObject && !path_)
        path_ = PathVar::create();
    if (type_ == typeRandTime && !randTime_) {
        // Shares its origin's distribution once the inheritance is restored.
        randTime_ = RandomTimeHolder::forReading();
        flags_ |= ownValue;
    }
    if (type_ == typeMethod && !method_) {
        // A core that takes its source from its origin after loading.
        method_ = new MethodCore(nullptr, *owner, true, MethodCore::modeReading);
        flags_ |= ownValue;
    }
    // Takes the trailing keywords in any order and number. A word is consumed only after it was
    // recognised; the first unknown one stays in the stream for whoever reads next.
    for (;;) {
        std::int32_t id = keywords.find(reader.peekKeyword());
        if (id == 0)
            return;
        reader.consumeKeyword();
        switch (id) {
        case FreeAttrKeyword::methodOpen:
            // The seven numbers are read just to move past them; none is kept.
            for (int i = 0; i < 7; ++i)
                reader.readInt();
            break;
        case FreeAttrKeyword::statisticsChanged:
            flags_ |= ownStatistics;
            break;
        case FreeAttrKeyword::statisticsData:
            statistics_ = FAStatistics::create(*this, owner, true);
            if (!statistics_) {
                reader.skipValue(); // a type that keeps no statistics
                break;
            }
            // The recorded data is read before the current value is taken.
            statistics_->readFrom(reader);
            // An inherited value is taken once the origin's is known.
            if (isValueOwn())
                statistics_->takeCurrentValue();
            break;
        case FreeAttrKeyword::mapTo3D:
            if (reader.readBool())
                consoleWrite(("The feature 'Connect to 3D attribute' used by the user-defined "
                              "attribute '" +
                              nameText_ + "' has been removed.\n")
                                 .c_str(),
                             consolePrint);
            break;
        case FreeAttrKeyword::channel:
            // Read and dropped: the keyword is still accepted, but its text is not kept.
            reader.readString();
            break;
        }
    }
}

// Like resetRun below, this concerns random times alone and leaves other attributes untouched, so
// callers need not test the type.
void FreeAttr::seedStream(const EventCtl* controller, std::int32_t unitNumber) {
    if (randTime_)
        randTime_->seed(controller, unitNumber);
}

void FreeAttr::resetRun(const EventCtl& controller, std::int32_t unitNumber) {
    if (randTime_)
        randTime_->reset(controller, unitNumber);
}

void FreeAttr::relocate() {
    if (path_)
        path_->relocate();
    if (list_) {
        list_->relocate();
        // Follows relocate so that the link is made to the list the variable refers to by then.
        // For a list read from a file this is the first linking in this class.
        list_->linkList();
    }
}

// Replaces the list variable with the one in the stream. If that fails, a message is printed, a
// block still standing in the stream is skipped so that the keywords behind it are found, and the
// attribute gets an empty list of its type, so that it can still be written to.
void FreeAttr::readListValue(ObjFileReader& reader, NwObj* owner) {
    if (ListVar* read = ListVar::createFromStream(reader)) {
        delete list_;
        list_ = read;
        list_->setOwner(owner);
        return;
    }
    consoleWrite(
        ("User-defined attribute '" + nameText_ + "': the list could not be read.\n").c_str(),
        consolePrint);
    if (std::string_view(reader.peekKeyword()) == "{")
        reader.skipBlock();
    makeListVariable(owner);
}

// Creates the core in reading mode even if no block follows, so that method_ is not null
// afterwards. The braces are consumed here, outside the core's own reading.
void FreeAttr::readMethod(ObjFileReader& reader, NwObj& owner) {
    reader.readInt(); // the record's number in the writer's file
    method_ = new MethodCore(nullptr, owner, true, MethodCore::modeReading);
    if (std::string_view(reader.peekKeyword()) != "{")
        return;
    reader.consumeKeyword();
    method_->readFrom(reader);
    if (std::string_view(reader.peekKeyword()) == "}")
        reader.consumeKeyword();
}

// Settles the record once loading reaches phase 0; other phases do nothing. A negative originCount
// means there is no origin. With an originCount of 3, indexes 0 to 2 stand for the origin's
// attributes, and index 3 onwards for the owner's additions, whose statistics setting is marked as
// own.
void FreeAttr::afterLoad(int phase, std::int32_t originCount, std::int32_t index,
                         std::int32_t unitNumber, bool ofVariable) {
    if (phase != 0)
        return;
    if (method_)
        method_->completeAfterLoad();
    if (randTime_)
        randTime_->takeSeedIfNone(unitNumber);
    // An attribute that owns its type but has none becomes an integer with the value 0. One that
    // inherits its type is left as it is.
    if (type_ == typeNone && hasOwnType()) {
        type_ = typeInteger;
        integer_ = 0;
        flags_ |= ownValue;
    }
    // An attribute that takes its name from an origin is expected to take its type from there too.
    // If the file says otherwise, the type is marked as inherited again and a message names the
    // attribute; its present type and value are not changed here.
    if (originCount >= 0 && !ofVariable && !hasOwnName() && hasOwnType()) {
        flags_ &= static_cast<std::uint8_t>(~ownType);
        consoleWrite(
            ("User-defined attribute '" + nameText_ + "' did not inherit data type.\n").c_str(),
            consolePrint);
    }
    // The owner's own additions stand behind the origin's attributes.
    if (!(flags_ & ownStatistics) && (originCount < 0 || originCount <= index))
        flags_ |= ownStatistics;
}
