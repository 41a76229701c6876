// A user-defined attribute of an object: a name, a data type, a value of that type and flags
// that say which of name, type, value and statistics setting the record owns and which it takes
// from the record of its origin. A derived record follows its origin through propagateTo until
// it gets a part of its own.
//
// Inherited values are held as copies that propagation refreshes, so that a record never points
// into another record's storage; a method value is a core of its own that shares its origin's
// source until it gets one. A list-typed value is a list variable on a list of the type; a
// derived record's list is derived from the origin's and shares its cells until it writes.
// A random time holds a distributed time with a stream and seed number of its own. Boolean, integer
// and string attributes may keep value statistics, which book each change of the value.
//
// A method value needs the object that holds the record: the operations that may make one take
// it, and without it a method is refused like a type the core does not hold.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class FAStatistics;
class DistributedTime;
class EventCtl;
class ListVar;
class MemberList;
class MethodCore;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class RandomTimeHolder;
class TransientObject;
struct MemberAccess;

class KORVANT_CORE_API FreeAttr {
public:
    static MemberTable members;
    static KeywordTable keywords;

    enum Type : std::uint32_t {
        typeNone = 0,
        typeBoolean = 1,
        typeInteger = 2,
        typeReal = 3,
        typeString = 4,
        typeObject = 5,
        typeTable = 6,
        typeList = 7,
        typeStack = 8,
        typeQueue = 9,
        typeTime = 10,
        typeMoney = 11,
        typeLength = 12,
        typeWeight = 13,
        typeSpeed = 14,
        typeAcceleration = 15,
        typeDate = 16,
        typeDateTime = 17,
        typeRandTime = 18,
        typeMethod = 19,
        typeCount = 20,
    };

    enum Flag : std::uint8_t {
        ownName = 1,
        ownType = 2,
        ownValue = 4,
        ownStatistics = 8,
        ownAll = 15,
    };

    static constexpr std::uint32_t inheritedNameMessage = 8418;
    static constexpr std::uint32_t wrongTypeMessage = 8382;
    static constexpr std::uint32_t notIncrementableMessage = 8923;
    static constexpr std::uint32_t notSupportedMessage = 8785;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;
    static constexpr std::uint32_t seedOutOfRangeMessage = 9039;

    // A new record: empty name, integer 0, every part its own.
    FreeAttr();
    // A copy in a construction mode: 0 and 1 derive (nothing own), 2 duplicates (everything
    // own), higher modes keep the source's flags. A method becomes a core of the owner made from
    // the source's in the same mode. A random time keeps the seed number, but takes the model's
    // next in mode 0 or, copied from a moving unit (`ofUnit`), when the owner is a class.
    FreeAttr(const FreeAttr& source, int mode, NwObj* owner, bool ofUnit = false);
    FreeAttr(const FreeAttr&) = delete;
    FreeAttr& operator=(const FreeAttr&) = delete;
    ~FreeAttr();
    // The record of a name and value pair of a unit's attribute table, everything its own; the
    // value's kind gives the type: money and other reals real, an object or a path object, a
    // list (or a list variable's list) of a list type that type, sharing the list. Another kind,
    // or a list of another type, gives type 0.
    static std::unique_ptr<FreeAttr> fromValue(const char* name, const TransientObject& value,
                                               NwObj* owner);

    // The type name ("boolean" to "method"; "" for 0 and numbers beyond).
    static const char* typeName(std::uint32_t type);
    // The money symbol or the display unit of a physical type; empty for the others.
    static std::string unitText(std::uint32_t type);
    // The method-language kind (script/TransientObject.h) of a real value of the type: a money
    // value a magnitude, a type without a unit of its own a plain real.
    static std::uint8_t realKindOf(std::uint32_t type);
    // The kind whose display unit shows a value of the type (length, weight, speed,
    // acceleration); 0 for the others.
    static std::uint8_t displayUnitKindOf(std::uint32_t type);
    // The member data type (registry/DataType.h) a value of the type has; a random time counts
    // as a time, 0 and numbers beyond as any.
    static std::uint8_t dataTypeOf(std::uint32_t type);
    // 1 to 19 for a type name in any letter case, else 0.
    static std::uint32_t typeFromName(const char* name);
    // Whether the core holds values of the type; 0 counts as available.
    static bool isTypeAvailable(std::uint32_t type);
    // The number written to files, and back; an unknown code gives 0.
    static std::uint32_t fileCodeOf(std::uint32_t type);
    static std::uint32_t typeOfFileCode(std::uint32_t code);

    const ZYQ_TableString& name() const { return name_; }
    const char* nameText() const { return nameText_.c_str(); }
    std::uint32_t type() const { return type_; }
    std::uint8_t flags() const { return flags_; }
    bool hasOwnName() const { return (flags_ & ownName) != 0; }
    // Set when an observer registers for the attribute and cleared by the first write that
    // finds none left, so that a write of an attribute nobody watches walks no list.
    bool mayBeObserved() const { return mayBeObserved_; }
    void setMayBeObserved(bool observed) { mayBeObserved_ = observed; }
    bool hasOwnType() const { return (flags_ & ownType) != 0; }
    // A method's value is own when its core owns the source, a list's when the list holds
    // cells or a format of its own.
    bool isValueOwn() const;
    // The core of a method value, else null.
    MethodCore* method() const { return method_; }
    // The value of a boolean or integer attribute, and of a string one.
    std::int32_t integerValue() const { return integer_; }
    const std::string& textValue() const { return text_; }
    // The value of a real-valued attribute (real, time, money and the physical types).
    double realValue() const { return real_; }
    // The value statistics, null while they are off.
    const FAStatistics* statistics() const { return statistics_.get(); }
    // On makes statistics for a boolean, integer or string attribute, off drops them; true
    // when the state changed.
    bool setStatisticsActive(bool on, NwObj* owner);
    // Whether the statistics switch is the record's own or follows the origin's.
    void setStatisticsOwn(bool own);
    // The statistics start anew (a reset of the model's statistics).
    void recreateStatistics(NwObj* owner);
    // The holder of a random time, else null.
    const RandomTimeHolder* randomTime() const { return randTime_.get(); }
    // A random time takes its own copy of the distribution; false for the other types.
    bool setDistribution(const DistributedTime& wanted);
    // A run starts: a random time's stream starts again from its seed number, for a moving
    // unit (`unitNumber` 0 or more) in the unit's own sub-stream.
    void resetRun(const EventCtl& controller, std::int32_t unitNumber);
    // A random time's stream starts from its seed number, as resetRun seeds it; without a
    // controller from the numbers alone.
    void seedStream(const EventCtl* controller, std::int32_t unitNumber);
    // The list variable of a table, list, stack or queue, else null.
    ListVar* listVariable() const { return list_; }
    // The path of an object value, else null.
    const PathVar* objectPath() const { return path_; }
    static bool isListType(std::uint32_t type) { return type >= typeTable && type <= typeQueue; }

    // The value as the method language sees it; an object path is resolved from the owner.
    void getValue(TransientObject& result, NwObj* owner);
    // Takes the value when its kind fits the type; the value is then own. A refused value,
    // also an integer out of range, leaves the record unchanged. A method takes the source of
    // the method value handed over.
    bool setValue(const TransientObject& value);
    // Reads the value from its text as the type reads it: "true" or "false" in any letter case,
    // decimal numbers (the physical units in the display unit), a time text, a path, a date or
    // a date-time text. False, and the value unchanged, for a text the type does not read, an
    // integer out of range and the types that have no text form. The value's own flag stays.
    bool setFromText(const char* text);
    // A new value of the type when the type differs (a method: an empty source); the type is
    // own in any case. False for a type the core does not hold.
    bool setType(std::uint32_t type, NwObj* owner);
    // False for an unknown name or a type the core does not hold.
    bool setTypeByName(const char* name, NwObj* owner);
    // The record's own name.
    void rename(const char* text);
    void inheritName(const FreeAttr& origin);
    // Type and value become the origin's again; a method gets a core that inherits the
    // origin's.
    void inheritTypeAndValue(const FreeAttr& origin, NwObj* owner);
    // A method's core takes its own copy of the source it inherits.
    void makeValueOwn();
    // Passes the parts that the derived record does not own; true when its name entry changed.
    // An inheriting method core takes the source, code and declarations of this one.
    bool propagateTo(FreeAttr& derived, NwObj* derivedOwner) const;
    // The value as the language prints it, which setFromText reads back: a length in its display
    // unit, a date as a date, booleans "true"/"false", an object as its path; empty for type 0.
    std::string asString() const;
    // The sub-members for this type.
    std::unique_ptr<MemberList> memberList() const;

    // The method language's access to the attribute (no `rest`) or to one of its sub-members.
    // `origin` is the origin's record of the same name, null when there is none. True when
    // the owner's observers of the attribute are to hear of it: after every write and every
    // increment.
    bool accessMember(NwObj& owner, MemberAccess& request, const FreeAttr* origin);
    // Whether a sub-member of the name goes to the attribute rather than to its value: one of
    // the attribute's own members, or any member of a random time's distribution.
    bool answersSubMember(const ZYQ_TableStringEntry* name) const;
    // The sub-members by id, for an owner that offers some of them as its own members.
    enum SubMember : std::int32_t {
        subIncrement = 1,
        subName,
        subType,
        subInheritValue,
        subAsString,
        subStatisticsActive,
        subStatisticsTable,
        subRandomSeed,
        subConnectTo3D,
    };
    // A write of the sub-member, its value in the request.
    void setSubMember(NwObj& owner, std::int32_t id, MemberAccess& request, const FreeAttr* origin);
    // A read or call, its arguments checked; true after an increment.
    bool readSubMember(std::int32_t id, MemberAccess& request);
    // A member of a random time's distribution, read or written; false for another type or a
    // name the distribution does not know.
    bool accessDistributionMember(NwObj& owner, MemberAccess& request);
    // The distribution's members of a random time; null for another type.
    std::unique_ptr<MemberList> distributionMembers() const;

    std::size_t memUsage() const;
    // The record's line behind "-": name, flags, type code, an own value, "FAStatisticsChanged".
    // A method's value is a number and the core's keywords in braces.
    void writeTo(ObjFileWriter& writer) const;
    // Reads the line that writeTo wrote and the optional keywords behind it.
    void readFrom(ObjFileReader& reader, NwObj* owner);
    // Object numbers of a read path become objects; links to copied objects become the copies.
    void relocate();
    // Repairs after loading; a method read without source takes its origin's. `originCount` is
    // the origin's number of attributes, or -1 when the owner has no origin.
    // `unitNumber` is the owner's attributeStreamUnitNumber. A variable's record
    // (`ofVariable`) may own its type under an inherited name.
    void afterLoad(int phase, std::int32_t originCount, std::int32_t index, std::int32_t unitNumber,
                   bool ofVariable = false);

private:
    void clearValue();
    // A list is derived from the source's, or copied whole when `derive` is false.
    // A random time takes the model's next seed number with `newSeed`.
    void copyValueFrom(const FreeAttr& source, NwObj* owner, bool derive, bool newSeed);
    // A random time of the model's next seed number, its stream seeded for the owner.
    static std::unique_ptr<RandomTimeHolder> newRandomTime(NwObj* owner);
    // A list variable on a new empty list of the type, belonging to the owner.
    void makeListVariable(NwObj* owner);
    void adoptListVariable(ListVar* variable, NwObj* owner);
    // A value of a list type: a list of the type, a list variable or an object carrying one;
    // void leaves the variable without list.
    bool setListValue(const TransientObject& value);
    // The list block after the type code; a block that is no list is passed over.
    void readListValue(ObjFileReader& reader, NwObj* owner);
    void setDefaultValue(NwObj* owner);
    // A method's number, then its core's keywords between braces.
    void readMethod(ObjFileReader& reader, NwObj& owner);
    // Whether a value of the type can be made for the owner.
    static bool isTypeHeld(std::uint32_t type, const NwObj* owner);
    bool isRealType() const;
    // Integer, real, time, money and the physical units.
    bool isIncrementable() const;
    bool increment(MemberAccess& request);
    // The statistics book a change of the value.
    void bookChange();
    // A given table, else a new one, filled with the statistics and sorted by value.
    void statisticsTable(MemberAccess& request);

    ZYQ_TableString name_;
    std::string nameText_;
    std::uint32_t type_ = typeInteger;
    std::uint8_t flags_ = ownAll;
    // Set while an object value is being resolved: a nested read answers void.
    bool resolving_ = false;
    bool mayBeObserved_ = false;
    std::int32_t integer_ = 0; // boolean and integer
    double real_ = 0.0;        // the real-valued types
    std::string text_;
    PathVar* path_ = nullptr;      // object; owned
    MethodCore* method_ = nullptr; // method; owned
    ListVar* list_ = nullptr;      // table, list, stack and queue; owned
    std::unique_ptr<RandomTimeHolder> randTime_;
    std::unique_ptr<FAStatistics> statistics_;
};
