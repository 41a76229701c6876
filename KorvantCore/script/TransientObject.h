// A value of the method language: every operand, variable, parameter, result and constant of
// compiled code. A plain tagged record of 32 bytes without virtual operations: the kind says what
// the payload is, `owns` whether the value owns what its payload points at, `storage` who holds
// the value. Records come from a pool of 32-byte blocks; the kind switch lives in each operation.
//
// Lists, list variables and list cells (kinds 16, 17, 25, 30 to 32) are objects of the class
// library (`Object`): an owned one is deleted through its virtual destructor and copied with
// its `copy`. A time sequence (kind 10) is a model object and goes through the deletion protocol.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

class BlockPool;
class ByteCode;
class List;
class ListVar;
class MethodCore;
class MsgArg;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class Object;
class PathVar;
class Table;
class ResMessage;
class TolvaneObject;
class TolvaneObjectAccess;
class ZYQ_TableStringEntry;
struct MemberAccess;

class KORVANT_CORE_API TransientObject {
public:
    // The byte values are fixed: compiled code, saved states and built-in signatures hold them.
    enum Kind : std::uint8_t {
        kindInteger = 0,
        kindReal = 1,
        kindLength = 2,
        kindWeight = 3,
        kindSpeed = 4,
        kindTime = 5,
        kindAcceleration = 6,
        kindMagnitude = 7, // a real with a unit signature
        kindDate = 8,
        kindDateTime = 9,
        kindTimeSequence = 10,
        kindBoolean = 11,
        kindString = 12,
        kindObject = 13,
        kindPathVar = 14,
        kindAccess = 15, // an access object, or another object that is no NwObj
        kindList = 16,
        kindListVar = 17,
        kindVoid = 18,
        kindNameAccess = 19,
        kindItemAccess = 20,
        kindListAccess = 21,
        kindIndex = 22,
        kindListRange = 23,
        kindArray = 24,
        kindDetachedListVar = 25,
        kindElementAccess = 26,
        kindMethod = 27,
        kindComObject = 28,
        kindAny = 29,
        kindErrorCell = 30,
        kindTrigger = 31,
        kindFormula = 32,
        kindError = 33,
        kindCore = 34,
        kindNone = 35,
    };
    static constexpr int kindCount = 36;

    // Numbers are the plain kinds and those with a unit; integers and reals are the plain ones.
    static constexpr bool isNumberKind(std::uint8_t kind) noexcept { return kind <= kindMagnitude; }
    static constexpr bool isPlainNumberKind(std::uint8_t kind) noexcept {
        return kind == kindInteger || kind == kindReal;
    }
    static constexpr bool isDateKind(std::uint8_t kind) noexcept {
        return kind == kindDate || kind == kindDateTime;
    }
    // Comparisons against the bounds are false for NaN, which no integer holds either.
    static constexpr bool fitsInteger(double value) noexcept {
        return value >= -2147483648.0 && value <= 2147483647.0;
    }

    // Who holds the value. Only temporaries may be released by the operation that uses them.
    enum Storage : std::uint8_t {
        storageTemporary = 0,
        storageVariable = 1, // a frame slot: parameter, local variable or result
        storageLoop = 2,     // the counter or bound of a running loop
        storageConstant = 255,
    };

    static constexpr std::size_t recordSize = 32;

    // The name messages and signatures show for each kind.
    static const char* const kindTypeNames[kindCount];

    // Exponents of metres, seconds, kilograms and money.
    struct Signature {
        std::int8_t length = 0;
        std::int8_t time = 0;
        std::int8_t weight = 0;
        std::int8_t money = 0;
        bool operator==(const Signature&) const = default;
    };

    TransientObject() noexcept = default;
    // Static constants, complete before any initialiser runs.
    struct Boolean {
        bool value;
    };
    struct Real {
        double value;
    };
    struct Void {};
    constexpr explicit TransientObject(Boolean boolean)
        : kind_(kindBoolean), storage_(storageConstant), small_(boolean.value ? 1 : 0) {}
    constexpr explicit TransientObject(Real real)
        : kind_(kindReal), storage_(storageConstant), payload_{real.value} {}
    constexpr explicit TransientObject(Void) : storage_(storageConstant) {}
    // Values own their payload: copies go through the copy family below.
    TransientObject(const TransientObject&) = delete;
    TransientObject& operator=(const TransientObject&) = delete;
    ~TransientObject() { releaseIfOwned(); }

    // The pool: at most 10000 freed records are kept.
    // A void temporary in a pooled record.
    static TransientObject* allocate();
    // Returns the record to the pool without releasing its value.
    static void freeRecord(TransientObject* record) noexcept;
    // Releases an owned payload, then returns the record to the pool; null is ignored.
    static void recycle(TransientObject* record) noexcept;
    static const BlockPool& getRecordPool();

    // The shared empty text of strings that own nothing.
    static const char emptyText[1];

    // Frees the owned part by kind and clears `owns`; the kind stays.
    void releaseValue() noexcept;
    void releaseIfOwned() noexcept {
        if (owns_)
            releaseValue();
    }
    void setVoid() noexcept {
        releaseIfOwned();
        kind_ = kindVoid;
    }

    // A fresh value of the kind on uninitialised storage (`storage` 0), or after releasing the
    // owned part (`storage` kept). They differ for strings (shared empty text, owned empty
    // text) and kinds 22 and 33, which only resetToKind knows.
    void initForKind(std::uint8_t kind);
    void resetToKind(std::uint8_t kind);
    // On uninitialised storage: an owned copy of the text; null gives the shared empty text.
    void initString(const char* text);

    // The copy family.
    // Into uninitialised storage; `owns`, `storage` and `elementKind` start at 0.
    void initCopy(const TransientObject& source);
    // As initCopy after releasing the target.
    void assign(const TransientObject& source);
    // A copy that stays valid after the running method ended: objects become links.
    void assignDetached(const TransientObject& source);
    // Takes over what the source owns; the source then owns nothing.
    void moveFrom(TransientObject& source);
    // This record, which owns nothing, becomes the source's value as it stands, storage and all;
    // the source then owns nothing.
    void takeOver(TransientObject& source) noexcept;
    // A new pooled record with a copy for keeping outside the interpreter.
    TransientObject* clone() const;
    // A borrowed value takes its own copy of its data, in place.
    void makeOwned();
    // A deep copy of the source array with the element kind, on a released target.
    void copyArrayFrom(const TransientObject& source, std::uint8_t elementKind);

    // Setters: each releases the old owned part first.
    // An owned copy of the text; null stores "". An owned text is reused when it fits.
    void setString(const char* text);
    void setStringW(const char16_t* text);
    // An owned copy of exactly `length` bytes.
    void setStringN(const char* text, std::size_t length);
    // The text followed by the tail, owned, with room to grow by a few bytes. A text that is this
    // value's own grows in place; either may lie in it.
    void setConcatenation(const char* text, const char* tail);
    // The same for the texts of two string values, whose lengths are known: either may be this
    // value.
    void setConcatenation(const TransientObject& left, const TransientObject& right);
    // A string variable takes the owned text of a string temporary, which keeps the shared empty
    // text: a result moves instead of being copied. False, with nothing changed, for any other
    // pair.
    bool takeTextOf(TransientObject& temporary) noexcept;
    // Hands an owned string's text to the caller; the value keeps the shared empty text.
    char* takeText() noexcept;
    // The caller's text, not owned; null gives the shared empty text. Inline: a fresh value
    // that borrows a cell's text then skips the release.
    void setStringShared(const char* text) noexcept {
        releaseIfOwned();
        kind_ = kindString;
        payload_.pointer = const_cast<char*>(text ? text : emptyText);
    }
    void setInteger(std::int32_t value) noexcept {
        releaseIfOwned();
        kind_ = kindInteger;
        small_ = value;
    }
    // For a record that holds an integer already (an integer local, a loop's counter): the new
    // value without setInteger's release, as an integer owns nothing. Saves the hot integer
    // paths a call.
    void replaceInteger(std::int32_t value) noexcept { small_ = value; }
    void setBoolean(bool value) noexcept {
        releaseIfOwned();
        kind_ = kindBoolean;
        small_ = value ? 1 : 0;
    }
    // A real, a unit value, a date or a date and time.
    void setNumber(Kind kind, double value) noexcept {
        releaseIfOwned();
        kind_ = kind;
        payload_.real = value;
    }
    // A real rounded to 7 significant digits.
    void setRealFromFloat(float value);
    void setDate(double value) noexcept { setNumber(kindDate, value); }
    void setDateTime(double value) noexcept { setNumber(kindDateTime, value); }
    void setLength(double value) noexcept { setNumber(kindLength, value); }
    void setWeight(double value) noexcept { setNumber(kindWeight, value); }
    void setSpeed(double value) noexcept { setNumber(kindSpeed, value); }
    void setTime(double value) noexcept { setNumber(kindTime, value); }
    void setAcceleration(double value) noexcept { setNumber(kindAcceleration, value); }
    void setMagnitude(double value, Signature signature) noexcept;
    // The named unit kind whose exponents the signature has, else a magnitude.
    void setReducedMagnitude(double value, Signature signature) noexcept;
    void setIndex(double value) noexcept { setNumber(kindIndex, value); }
    // An object value; null gives void.
    void setObject(NwObj* object) noexcept;
    // A method object as the callee of an argument list, with the core its call site found:
    // the call runs the core without asking the object again.
    void setMethodCallee(NwObj* method, MethodCore* core) noexcept {
        setObject(method);
        elementKind_ = kindMethod;
        extra_.pointer = core;
    }
    // The core of a value made by setMethodCallee; null for every other value.
    MethodCore* calleeCore() const {
        return kind_ == kindObject && elementKind_ == kindMethod
                   ? static_cast<MethodCore*>(extra_.pointer)
                   : nullptr;
    }
    // An object value for a model object (NwObj), else an access value without a reference.
    void setObjectOrAccess(TolvaneObject* object);
    // An owned path value linking the object; null gives an empty path.
    void setObjectPath(NwObj* object);
    // An owned path value: an empty or null text gives an empty path, a text beginning with "*"
    // an object reference resolved from the root folder, any other text a path of names.
    void setPathFromText(const char* text);
    // Void, then the object the path names relative to the context, when it names one.
    void setObjectFromPath(const PathVar* path, NwObj* context);
    // The model object the path names (its first name "self" the caller) as an object value,
    // else the method it names as a method value without name, else void. Answers whether
    // it named either.
    bool setByName(const PathVar* path, NwObj* context, TolvaneObject* caller);
    // An access object holding one reference.
    void setAccessObject(TolvaneObjectAccess* access);
    // A list, not owned.
    void setList(List* list) noexcept;
    // A list, list variable, list cell or time sequence by kind (16, 17, 25, 30 to 32, 10).
    void setOwnedObject(Kind kind, Object* object, bool owned) noexcept;
    // A path value, owned or the holder's.
    void setPathVar(PathVar* path, bool owned) noexcept;
    // The holder of an owned payload takes it over: the value keeps referring to it.
    void disown() noexcept { owns_ = 0; }
    void setTimeSequence(TolvaneObject* sequence, bool owned) noexcept;
    // A method core (27), not owned.
    void setMethod(MethodCore* core, const ZYQ_TableStringEntry* name) noexcept;
    // A core kept alive by the value (34), owned.
    void setCore(MethodCore* core) noexcept;
    // A name access: the object and the interned name to look up on it, and the code's cells of
    // the member path behind the name that the member answers itself (MemberPath), if any.
    void setNameAccess(TolvaneObject* object, const ZYQ_TableStringEntry* name,
                       const void* pathCells = nullptr, std::uint8_t pathLength = 0) noexcept;
    // A reference to an attribute of an object (20), as an access that asks for the attribute
    // itself rather than its value answers: the object and the member's interned name.
    void setObjectAttribute(TolvaneObject* object, const ZYQ_TableStringEntry* name) noexcept;
    // An element access into an array value: the array, a count, a small number or a name; and
    // the member reference the array was read from, when the element goes back through it.
    void setElementAccess(TransientObject* array, std::int32_t count, std::uint64_t selector,
                          TransientObject* member = nullptr) noexcept;
    // A call of a member of an array value: the array and the member's interned name, until
    // the arguments follow.
    void setArrayMemberCall(TransientObject* array, const ZYQ_TableStringEntry* name) noexcept {
        setElementAccess(array, arrayMemberMark, reinterpret_cast<std::uintptr_t>(name));
    }
    // The member name of such a call, else null.
    const ZYQ_TableStringEntry* arrayMemberName() const {
        return kind_ == kindElementAccess && small_ == arrayMemberMark
                   ? reinterpret_cast<const ZYQ_TableStringEntry*>(extra_.bits)
                   : nullptr;
    }
    // A cell reference into a list with the mode of its indexing (1: an assignment target);
    // the indexes come later.
    void setListAccess(List* list, std::int32_t mode) noexcept;
    // The one or two indexes of a cell reference, held (not owned) until the assignment that
    // consumes the reference in the same statement.
    void setListIndexes(TransientObject* const* indexes, std::int32_t count) noexcept;
    // A list range of four bounds, each absent or a value; the value owns the block and
    // releases the bounds that are temporaries.
    void setListRange(TransientObject* const (&bounds)[4]);
    // An array whose elements are zero (null for texts and values).
    void setArray(std::uint8_t elementKind, std::int32_t firstSize, std::int32_t secondSize,
                  bool openSize);
    // Array values made from plain data (each releases the old part first).
    // An array literal: open, one element per value, of their one kind (real for numbers of
    // several kinds, any for other mixes; objects become paths linking them, a void value in
    // an array of any an absent element).
    void makeArray(const TransientObject* const* values, std::int32_t count);
    // The same with the element kind given: integer, boolean, string, path (objects linked),
    // any (void an absent element), or a number or date kind.
    void makeArrayOfKind(std::uint8_t kind, const TransientObject* const* values,
                         std::int32_t count);
    // A point of 2 or 3 coordinates of the element kind (real or length), of fixed size.
    void setPoint(const double* coordinates, std::int32_t count, std::uint8_t elementKind);
    // Open arrays of copies of the texts (a null text an absent element) and of paths linking
    // the objects (null: empty path).
    void setStringArray(const char* const* texts, std::int32_t count);
    void setStringArrayW(const char16_t* const* texts, std::int32_t count);
    void setObjectArray(NwObj* const* objects, std::int32_t count);
    // An open array of the element kind holding a copy of `count` plain elements (integers,
    // numbers, dates, booleans) of `size` bytes each. False, leaving void, for another kind
    // or a size that is not the kind's.
    bool setScalarArray(std::uint8_t elementKind, std::size_t size, const void* elements,
                        std::int32_t count);
    // A fixed array of any, `columns` by `rows`, each element an array of paths linking the
    // objects of one cell: the objects cut into equal runs, one per cell, the first index
    // fastest; objects left over after the last full run belong to no cell.
    void setCellArrays(NwObj* const* objects, std::int32_t count, std::int32_t columns,
                       std::int32_t rows);
    // Reals by rows of `columns` when that divides the count, else one row; open only when
    // empty or without columns.
    void setRealMatrix(const double* reals, std::int32_t count, std::int32_t columns);
    // Plain data read out of an array value: false when the value is no array of that shape or
    // holds elements of another kind. Numbers come from integers, reals, units and any-values
    // holding numbers.
    // A point of `count` numbers; refusals are error 9446 (size) or 9447 (kind) in the target.
    bool getPoint(double* coordinates, std::int32_t count, TransientObject& errorTarget) const;
    bool getRealVector(std::vector<double>& reals) const;
    // The numbers truncated toward zero, each within the 32-bit range.
    bool getIntVector(std::vector<std::int32_t>& integers) const;
    // The array's own texts (an absent one the empty text), from texts or any-values of texts.
    bool getStringVector(std::vector<const char*>& texts) const;
    // From booleans or any-values of booleans.
    bool getBoolVector(std::vector<bool>& booleans) const;
    // One path per element of an array of paths, texts or any-values: a path element, or the
    // path an any-value holds, is given itself; texts, objects, access objects standing for a
    // model object, void and absent elements give new paths in `made`, which the caller keeps
    // as long as it uses `paths`.
    bool getPathVector(std::vector<const PathVar*>& paths, std::vector<PathVar>& made) const;
    // The element values of an array of any themselves (absent ones null).
    bool getValueVector(std::vector<TransientObject*>& values) const;
    // A new pooled record per element of any array, the first index fastest, each owning its
    // copy (texts, paths, values; an absent value void). The caller recycles them.
    bool getValueRecords(std::vector<TransientObject*>& records) const;
    // Paths, texts read as paths and objects, resolved relative to the context; void and
    // absent elements give null.
    bool getObjectVector(std::vector<NwObj*>& objects, NwObj* context) const;
    // Every element, the first index fastest; `columns` is the first size.
    bool getRealMatrix(std::vector<double>& reals, std::int32_t& columns) const;
    // A one-dimensional array of `count` elements: those it keeps stay, new ones are zero (null
    // for texts and values), dropped ones release what they hold.
    void resizeArray(std::int32_t count);
    // Stores the value into the path value: a string is parsed into it, a method object is
    // linked, void clears it; a method value gives the path name of a core an attribute holds,
    // else a link to the core's owner. Any other value answers false and leaves the path
    // unchanged.
    bool storeInPathVar(PathVar& path) const;

    // Results written through a variable that the caller passed by reference. A value that is
    // no variable stops the running method with 8189 and stays unchanged. An integer variable
    // takes the real truncated toward zero, 0 outside the 32-bit range.
    void writeRealResult(double value);
    void writeStringResult(const char* text);
    void writeBooleanResult(bool value);

    // Accessors.
    std::uint8_t getKind() const { return kind_; }
    bool ownsValue() const { return owns_ != 0; }
    std::uint8_t storage() const { return storage_; }
    void setStorage(std::uint8_t storage) { storage_ = storage; }
    bool isVariable() const { return static_cast<std::int8_t>(storage_) >= 1; }
    std::uint8_t elementKind() const { return elementKind_; }
    std::int32_t getInteger() const { return small_; }
    bool getBoolean() const { return (small_ & 0xFF) != 0; }
    double getNumber() const { return payload_.real; }
    // A number kind 0 to 7 as a double.
    double numericValue() const {
        return kind_ == kindInteger ? static_cast<double>(small_) : payload_.real;
    }
    Signature signature() const;
    // The text of a string value, else null. Inline: every text operation asks.
    const char* getString() const {
        return kind_ == kindString || kind_ == kindError
                   ? static_cast<const char*>(payload_.pointer)
                   : nullptr;
    }
    // The length of a string value's text: kept with a text the value owns, measured for one it
    // borrows (whose holder may change it).
    std::size_t textLength() const {
        assert(kind_ == kindString);
        assert(!owns_ || extra_.bits == std::strlen(static_cast<const char*>(payload_.pointer)));
        return owns_ ? extra_.bits : std::strlen(static_cast<const char*>(payload_.pointer));
    }
    void* getPointer() const { return payload_.pointer; }
    // The path value of a path value, else null.
    const PathVar* getPathVar() const;
    // An object value's object, or the object a path value names without context; else null.
    NwObj* getObjectIfObject() const;
    // As getObjectIfObject, and void gives null; false for every other kind.
    bool getObjectOrNull(NwObj*& object) const;
    // A date, or the date part of a date and time.
    bool getDate(double& value) const;
    // The date value of the midnight that starts the day of a date value: with daylight saving
    // on, the midnight of the day's clock, as the base library stores dates.
    static double midnightOf(double value);
    const ZYQ_TableStringEntry* accessName() const;
    // The object of an attribute reference, else null.
    TolvaneObject* attributeOwner() const {
        return kind_ == kindItemAccess ? static_cast<TolvaneObject*>(payload_.pointer) : nullptr;
    }
    const void* accessPathCells() const { return kind_ == kindNameAccess ? extra2_ : nullptr; }
    std::uint8_t accessPathLength() const { return kind_ == kindNameAccess ? elementKind_ : 0; }
    MethodCore* getCore() const;
    // Arrays: sizes, the open-size flag and the element block.
    std::int32_t firstSize() const { return small_; }
    std::int32_t secondSize() const { return extra_.array.secondSize; }
    bool openSize() const { return extra_.array.openSize != 0; }
    // Whether the array takes the size of an array assigned to it.
    void setOpenSize(bool open) noexcept { extra_.array.openSize = open ? 1 : 0; }
    void* elementBlock() const { return payload_.pointer; }
    // An element access: the array, and the selector it was made with.
    TransientObject* accessedArray() const {
        return static_cast<TransientObject*>(payload_.pointer);
    }
    std::uint64_t elementSelector() const { return extra_.bits; }
    // The member an element access writes its array back into, else null.
    TransientObject* elementMember() const {
        return kind_ == kindElementAccess ? static_cast<TransientObject*>(extra2_) : nullptr;
    }
    // A cell reference: its list, its indexes and their count.
    List* accessedList() const { return static_cast<List*>(payload_.pointer); }
    TransientObject* listIndex(std::int32_t i) const {
        return static_cast<TransientObject*>(i == 0 ? extra_.pointer : extra2_);
    }
    std::int32_t listIndexCount() const { return elementKind_; }
    std::int32_t elementCount() const;
    static std::size_t elementSize(std::uint8_t elementKind);
    // The four bounds of a list range, each possibly null.
    TransientObject* const* rangeBounds() const;
    std::size_t memUsage() const;
    std::size_t payloadMemUsage() const;

    // Unit signatures of products and quotients, on the result of a multiplication or division.
    static Signature signatureOfKind(std::uint8_t kind);
    static void startSignature(TransientObject& result, const TransientObject& left);
    static void mulSignature(TransientObject& result, const TransientObject& right);
    static void divSignature(TransientObject& result, const TransientObject& right);
    // Adding or subtracting magnitudes of different signatures warns (8768); the result keeps
    // the left signature.
    static bool signaturesMatch(const TransientObject& left, const TransientObject& right);

    // Settings the preferences and the model set.
    // The SI value of one display unit of the kinds 0 to 7 (1 for the kinds without a unit).
    static double displayUnitFactor(std::uint8_t kind);
    static void setDisplayUnitFactor(std::uint8_t kind, double factor);
    // The name of the display unit the preferences chose for a unit kind ("" for other kinds).
    static const char* displayUnitText(std::uint8_t kind);
    static void setDisplayUnitText(std::uint8_t kind, const char* text);
    static const char* moneyUnitText();
    static void setMoneyUnitText(const char* text);
    // The model's default date value of fresh date variables.
    static double defaultDateValue();
    static void setDefaultDateValue(double value);
    // Two reals are fuzzily equal when they differ by less (default 1e-8).
    static double comparisonTolerance();
    static void setComparisonTolerance(double tolerance);

    // Declared types (the record of a declaration has the layout of a value).
    // Whether a value of this kind may stand where the kind is declared.
    bool isAssignableTo(std::uint8_t kind) const;
    // Typed operations coerce their operands in place.
    bool coerceTo(std::uint8_t kind);
    // A fresh variable of the declared kind in a new record, or in this value.
    static TransientObject* newForType(const TransientObject& declaration);
    void resetFromDecl(const TransientObject& declaration);
    void initPayloadFromDecl(const TransientObject& declaration);
    void initArrayFromDecl(const TransientObject& declaration);
    // A new record holding the declared initial value.
    static TransientObject* newLocalFromDecl(const TransientObject& declaration);
    // The same in this record, which owns nothing.
    void initLocalFromDecl(const TransientObject& declaration);
    // The value for the parameter slot: the argument itself (by reference), a new record, or
    // null when the argument cannot be bound.
    static TransientObject* bindArgument(TransientObject* argument,
                                         const TransientObject& declaration);
    // The argument bound to a by-value parameter of a declared kind other than any, in this
    // record, which owns nothing: false, owning nothing, when it cannot be bound.
    bool bindValue(const TransientObject& argument, const TransientObject& declaration);
    static TransientObject* bindArgumentFast(TransientObject* argument,
                                             const TransientObject& declaration);
    bool adoptAsLocal(const TransientObject& declaration);
    bool convertToLocal(const TransientObject& declaration);
    // The name messages show for the value.
    const char* typeName() const;
    // "integer[3,4]", "real[5]", "string[]"; valid until the next call.
    static const char* arrayTypeName(std::uint8_t elementKind, std::int32_t firstSize,
                                     std::int32_t secondSize);
    // Declarations read their array sizes where a value has its payload.
    std::int32_t declaredFirstSize() const { return payload_.sizes[0]; }
    std::int32_t declaredSecondSize() const { return payload_.sizes[1]; }
    // A declaration record: kind, by-reference mark and array sizes.
    static void initDeclaration(TransientObject& declaration, std::uint8_t kind,
                                bool byReference = false, std::uint8_t elementKind = 0,
                                std::int32_t firstSize = 0, std::int32_t secondSize = 0);

    // Error values: kind 33 holding an owned message text.
    void setError(const char* text);
    // Keeps the message number beside the text.
    void setError(std::uint32_t message, const char* text);
    void setErrorW(const char16_t* text);
    void setErrorMessage(ResMessage& message);
    void setErrorMessageW(ResMessage& message);
    void setErrorId(std::uint32_t id);
    void setErrorIdString(std::uint32_t id, const char* text);
    void setErrorIdWString(std::uint32_t id, const char16_t* text);
    void setErrorIdObject(std::uint32_t id, const TolvaneObject* object);
    void setErrorIdName(std::uint32_t id, const ZYQ_TableStringEntry* name);
    void setErrorIdArg(std::uint32_t id, MsgArg a);
    void setErrorIdArgs2(std::uint32_t id, MsgArg a, MsgArg b);
    void setErrorIdArgs3(std::uint32_t id, MsgArg a, MsgArg b, MsgArg c);
    void setErrorIdArgs4(std::uint32_t id, MsgArg a, MsgArg b, MsgArg c, MsgArg d);
    void setFileOpenError(const char16_t* path);
    void setArgTypeError(const char* name, std::int32_t argument, const char* typeText);
    void setArgTypeErrorCode(const char* name, std::int32_t argument, std::uint8_t code);
    void setArgTypeErrorFor(const ZYQ_TableStringEntry* name, std::int32_t argument,
                            std::uint8_t code);
    void setCurrentArgTypeError(std::int32_t argument, std::uint8_t code);
    void setArgKindError(std::int32_t argument, std::uint8_t kind);
    void setArgEitherTypeError(const ZYQ_TableStringEntry* name, std::int32_t argument,
                               std::uint8_t first, std::uint8_t second);
    void setCurrentEitherTypeError(std::uint8_t first, std::uint8_t second);
    void setWrongDataTypeError(const ZYQ_TableStringEntry* name, const TransientObject* value,
                               std::uint8_t code);
    void setWrongDataTypeErrorFor(const TolvaneObject* object, const TransientObject* value,
                                  std::uint8_t code);
    // A negative expected count is an upper bound: 8041 with its magnitude; else 8040.
    void setParamCountError(const char* name, std::int32_t passed, std::int32_t expected);
    void setTooFewParamsError(const char* name, std::int32_t passed, std::int32_t expected);
    void setParamCountErrorForCall(const TolvaneObject* callee, std::int32_t passed,
                                   std::int32_t expected);
    void setParamChoiceError(std::int32_t passed, std::int32_t first, std::int32_t second);
    void setParamCountErrorPlain(std::int32_t passed, std::int32_t expected);
    bool setParamPairError(std::int32_t passed, std::int32_t first);
    void setInvalidArgValueError(const char* function, std::int32_t argument);
    void setOutOfRangeError();
    void setArgOutOfRangeError(std::int32_t argument);
    void setIncompatibleAssignError();
    void setNotAssignableError();
    void setIllegalAssignError(const char* name, std::uint8_t code);
    void setIndexOutOfRangeError();
    void setUnknownMemberError(const MemberAccess& request);
    void setUnknownIdentifierError(const char* text);
    // Why an access to the computer is refused: the model's setting (or a restriction without
    // a library), no method running (only the first sentence of the setting's text), or the
    // library named.
    enum class AccessRefusal : std::uint8_t { prohibited, noMethod, library };
    void setComputerAccessError(const char* text, AccessRefusal reason,
                                const char* library = nullptr);
    void setComputerAccessErrorHere(AccessRefusal reason, const char* library = nullptr);
    // Names kept from member rows (8040/8041, 8042, 8044, 8050).
    void setCountError(const char* member, std::int32_t passed, std::int32_t expected) {
        setParamCountError(member, passed, expected);
    }
    void setMinimumCountError(const char* member, std::int32_t passed, std::int32_t minimum) {
        setTooFewParamsError(member, passed, minimum);
    }
    void setArgumentTypeError(const char* member, std::int32_t argument, const char* expected) {
        setArgTypeError(member, argument, expected);
    }
    void setAssignmentTypeError(const char* member, const char* expected);
    // The message number of an error value made with one, else 0.
    std::uint32_t getErrorNumber() const;
    // The text of an error value, else null.
    const char* getErrorText() const;

    // The value in a model's keyword text: a new line, the kind's type byte and the value.
    // Lists, time sequences and list variables a value owns are written in their own form, a
    // borrowed list, an object, an access, a method and an element access by saved numbers.
    // Values that live only while a run lives (COM objects, cells, triggers, formulas, cores)
    // are written as their type byte alone and answer false; so do arrays of element kinds
    // without a saved form, and cell references holding indexes, written as void.
    bool writeTo(ObjFileWriter& writer) const;
    // Reads what writeTo wrote, and the older forms of the type, into the value. What names
    // objects stays void until relocate. A kind that cannot be restored gives void and answers
    // false; cells, triggers, formulas and cores also write a line on the console.
    static bool readFrom(TransientObject& value, ObjFileReader& reader);
    // "NULL" on a new line for none, else writeTo; readOptional answers a new pool record, or
    // null for "NULL".
    static void writeOptional(const TransientObject* value, ObjFileWriter& writer);
    static TransientObject* readOptional(ObjFileReader& reader);
    // Once the whole model is read, a saved number becomes the object saved under it: an
    // object, a borrowed list, an access object's object, a method object or the object whose
    // attribute holds the method, the object of a name access, the list of a cell reference,
    // the array of an element access.
    // A number that names none is reported and leaves the value void.
    void relocate();
    // An operand of a saved frame, by its storage: a temporary ("-") or a loop's value ("L")
    // in full, a frame slot ("V") or a constant of the code ("C") by its index, -1 and the value
    // in full when it is none of those.
    void writeOperandTo(ObjFileWriter& writer, std::span<TransientObject* const> slots,
                        const ByteCode& code) const;
    // What writeOperandTo wrote: a new pool record (relocated), or the slot or constant itself.
    // Null, nothing consumed, when the next word is no operand. An index that names no slot or
    // constant gives the shared void value and a line on the console.
    static TransientObject* readOperandFrom(ObjFileReader& reader,
                                            std::span<TransientObject* const> slots,
                                            const ByteCode& code);

    // Text forms, written into the caller's buffer of `size` bytes and always terminated there;
    // a text taken from elsewhere that does not fit is cut before a character it would split.
    // The plain text of print, to_str, reports and messages: numbers as "%.15g" (unit values in
    // their display units), times as time texts, dates, booleans, texts, objects by path, void
    // as "VOID", ranges as "{1,2}..{3,4}", arrays as "[1, 2][3, 4]".
    void printOn(char* buffer, std::size_t size) const;
    void printArrayOn(char* buffer, std::size_t size) const;
    // The plain text in UTF-16; answers the position after the terminating zero.
    char16_t* printOnWide(char16_t* buffer, std::size_t size) const;
    // The text of dialog fields in a buffer of displayTextSize bytes: a list variable shows its
    // name, void nothing, any other value its plain text.
    static constexpr std::size_t displayTextSize = 120;
    void displayText(char* buffer) const;
    void displayTextWide(char16_t* buffer) const;
    // The text with units that the debugger and the attribute lists show and that can be typed
    // back: "2.0", "1.5 km", "\"text\"", paths of objects; paths resolve relative to the context.
    void printWithUnit(char* buffer, std::size_t size, NwObj* context) const;
    void printWithUnitWide(char16_t* buffer, std::size_t size, NwObj* context) const;
    // The unit of a magnitude's signature: "kg*m/s²", "/(s*$)"; empty for no unit and for an
    // exponent of 4 or more.
    std::string magnitudeUnitText() const;
    // Appends the whole plain text, however long.
    void printOn(std::string& out) const;
    // The value read from a typed text as the kind (35: the value's present kind). The number,
    // date, boolean, string, object, path and void kinds are read, arrays by setArrayFromText;
    // any other kind leaves the value as it is. A text that does not read gives what the
    // parsers give: 0, the empty path, void.
    void setFromText(const char* text, std::uint8_t kind);
    // Rows of elements: "[1, 2][3, 4]"; a fixed array takes only what it holds, an open one
    // grows and shrinks to the elements read.
    void setArrayFromText(const char* text);

    // Comparisons.
    // Strict equality of two values of one kind.
    static bool isEqual(const TransientObject& a, const TransientObject& b);
    bool sameContent(const TransientObject& other) const;
    // The language's "=", "<" and ">": incompatible operands stop the running method.
    bool equals(const TransientObject& other) const;
    bool lessThan(const TransientObject& other) const;
    bool greaterThan(const TransientObject& other) const;
    bool fuzzyEquals(const TransientObject& other) const;
    bool fuzzyLessOrEqual(const TransientObject& other) const;
    bool fuzzyGreaterOrEqual(const TransientObject& other) const;
    // By operator code (0 =, 1 /=, 2 <, 3 <=, 4 >, 5 >=, 6 ~=, 7 <~=, 8 >~=), stopping nothing.
    bool compare(int op, const TransientObject& other) const;

    // Stands where an object is expected: an access object, or an object, list, list variable
    // or void value, which convert to one.
    bool isObjectLike() const;
    // Acceptable where a list is expected: a list or a list variable.
    // The list the value stands for: a list, a list variable's list, the list an object
    // carries; null for anything else.
    List* getList() const;
    // As getList for object, list and list variable values, when the list is a table.
    Table* getTable() const;
    // As getList and getTable for argument `argument` (from 0) of a running call; a void
    // argument, or a list variable without a list, stands for a list variable not created yet
    // (the variable itself, else the one the current frame's stack keeps above its top at that
    // position), which gets its list (CallFrame::createListFor). For a table the variable must
    // be of the table type. Null when there is nothing to create.
    List* getListForAccess(MemberAccess& call, std::int32_t argument) const;
    Table* getTableForAccess(MemberAccess& call, std::int32_t argument) const;
    // A list's list, a list variable's list or null for one without, null for void; false
    // for every other kind.
    bool getListOrNull(List*& list) const;
    // The object the value stands for: an object value's, a path's without context, a text's
    // read as a path ("*" an object reference) relative to the running method's location.
    NwObj* getObjectInContext() const;
    // The same for targets: objects, access objects, lists and list variables give themselves;
    // paths and texts name their target, texts relative to the running method's location.
    TolvaneObject* getTargetInContext() const;
    // A payload for a list cell to own: a temporary that owns it gives it up, any other value
    // gives a copy. Null for a value of another kind.
    ListVar* takeListVar();
    PathVar* takePath();
    // An error cell's or formula's object (kinds 30 and 32).
    Object* takeCellObject();
    bool isListValue() const;
    // Acceptable where a table is expected. Lists do not tell their dimensions yet, so every
    // list value passes.
    bool isTableValue() const;

private:
    union Payload {
        double real;
        void* pointer;
        std::int32_t sizes[2]; // declarations of array types
    };
    union Extra {
        void* pointer;
        std::uint64_t bits;
        struct {
            std::int32_t secondSize;
            std::uint8_t openSize;
        } array;
    };

    // An owned text of the kind; a string's length is measured.
    void setOwnedText(Kind kind, char* text) noexcept;
    // An owned string text of that length.
    void setOwnedString(char* text, std::size_t length) noexcept;
    // The text of `head` bytes followed by the tail of `rest` (setConcatenation).
    void joinTexts(const char* text, std::size_t head, const char* tail, std::size_t rest);
    // Saved forms of the kinds that name objects (TransientObjectFile.cpp).
    void writeList(ObjFileWriter& writer) const;
    void writeAccess(ObjFileWriter& writer) const;
    void writeMethod(ObjFileWriter& writer) const;
    void writeNameAccess(ObjFileWriter& writer) const;
    bool readList(ObjFileReader& reader, Kind kind);
    void readAccess(ObjFileReader& reader);
    void readMethod(ObjFileReader& reader);
    // Void, holding the saved number and the kind it stands for until relocate.
    void holdSavedNumber(std::uint8_t kind, std::uint64_t number) noexcept;
    void relocateAccess(TolvaneObject* object);
    void relocateMethod(Object* object);
    void relocateNameAccess(TolvaneObject* object);
    void relocateElementAccess(std::uint64_t number);
    void copyPayload(const TransientObject& source);
    void setPathOwned(PathVar* path) noexcept;
    void copyRangeFrom(const TransientObject& source);
    void linkObjectAsPath(NwObj* object);
    static void releaseArray(std::uint8_t elementKind, void* block, std::int32_t count) noexcept;
    static void normaliseSignature(TransientObject& result, Signature signature);
    bool copyArrayForDecl(const TransientObject& source, const TransientObject& declaration);
    // Element i of an array as a number; false when it holds none.
    bool elementNumber(std::int32_t i, double& number) const;

    // The count of an element access that calls a member.
    static constexpr std::int32_t arrayMemberMark = -2;

    std::uint8_t kind_ = kindVoid;
    std::uint8_t owns_ = 0;
    std::uint8_t storage_ = storageTemporary;
    std::uint8_t elementKind_ = 0;
    std::int32_t small_ = 0;
    Payload payload_{};
    // A string that owns its text keeps the text's length in `bits`.
    Extra extra_{};
    void* extra2_ = nullptr;
};

static_assert(sizeof(TransientObject) == TransientObject::recordSize);

// Whether the value can serve where the data type is expected (the codes of DataType.h): the
// numeric kinds serve for every number and unit type.
KORVANT_CORE_API bool valueFitsDataType(const TransientObject& value, std::uint8_t dataType);
