// A value of the method language: a kind code, whether the value owns what it points at, a
// 32-bit field (integers and booleans) and a 64-bit field (reals, or a pointer to the data of
// the other kinds). Records come from a pool of 32-byte blocks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class BlockPool;
class List;
class NwObj;
class PathVar;

class KORVANT_CORE_API TransientObject {
public:
    enum Kind : std::uint8_t {
        kindInteger = 0,
        kindReal = 1,
        kindLength = 2,
        kindWeight = 3,
        kindSpeed = 4,
        kindTime = 5,
        kindAcceleration = 6,
        kindMagnitude = 7,
        kindDate = 8,
        kindDateTime = 9,
        kindTimeSequence = 10,
        kindBoolean = 11,
        kindString = 12,
        kindObject = 13,
        kindPathVar = 14,
        kindTolvaneObj = 15,
        kindList = 16,
        kindListVar = 17,
        kindVoid = 18,
        kindMethod = 19,
        kindListRange = 23,
        kindListVarAccess = 24,
        kindError = 33,
    };

    static constexpr std::size_t recordSize = 32;

    TransientObject() noexcept = default;
    // Values complete before any initialiser runs: the method language's static constants.
    struct Boolean {
        bool value;
    };
    struct Real {
        double value;
    };
    constexpr explicit TransientObject(Boolean boolean)
        : kind_(kindBoolean), value_(boolean.value ? 1 : 0) {}
    constexpr explicit TransientObject(Real real) : kind_(kindReal), payload_{real.value} {}
    // Values own their payload: copying one needs the kind's own rules.
    TransientObject(const TransientObject&) = delete;
    TransientObject& operator=(const TransientObject&) = delete;
    ~TransientObject() { releaseIfOwned(); }

    // A void value in a pooled record (at most 10000 freed records are kept).
    static TransientObject* allocate();
    // Returns the record to the pool without releasing its value.
    static void freeRecord(TransientObject* record) noexcept;
    // Releases the value the record owns, then returns the record to the pool.
    static void recycle(TransientObject* record) noexcept;
    static const BlockPool& getRecordPool();

    // Frees what the value owns; the value then owns nothing.
    void releaseValue() noexcept;
    void releaseIfOwned() noexcept {
        if (ownsValue_)
            releaseValue();
    }
    void setVoid() noexcept {
        releaseIfOwned();
        kind_ = kindVoid;
    }
    void setList(List* list) noexcept {
        releaseIfOwned();
        kind_ = kindList;
        payload_.pointer = list;
    }
    // An owned copy of the text; a null text stores "".
    void setString(const char* text);
    // An object value; null gives void.
    void setObject(NwObj* object) noexcept;
    // An owned path value linking the object; null gives an empty path.
    void setObjectPath(NwObj* object);
    // An owned path value: an empty or null text gives an empty path, a text beginning with "*"
    // an object reference resolved from the root folder, any other text a path of names.
    void setPathFromText(const char* text);
    // Void, then the object the path names relative to the context, when it names one.
    void setObjectFromPath(const PathVar* path, NwObj* context);
    // Stores the value into the path value: a string is parsed into it, a method object is
    // linked, void clears it. Any other value answers false and leaves the path unchanged.
    bool storeInPathVar(PathVar& path) const;
    void setInteger(std::int32_t value) noexcept;
    void setBoolean(bool value) noexcept;
    // A real, a unit value (length to magnitude), a date or a date and time.
    void setNumber(Kind kind, double value) noexcept;

    // An error value: the message number and its formatted text.
    void setError(std::uint32_t message, const char* text);
    // The error setters of member accesses. A negative expected count is an upper bound:
    // 8041 with its magnitude; else 8040.
    void setCountError(const char* member, std::int32_t passed, std::int32_t expected);
    void setMinimumCountError(const char* member, std::int32_t passed, std::int32_t minimum);
    void setArgumentTypeError(const char* member, std::int32_t argument, const char* expected);
    void setNotAssignableError();
    void setAssignmentTypeError(const char* member, const char* expected);

    std::uint8_t getKind() const { return kind_; }
    bool ownsValue() const { return ownsValue_ != 0; }
    // The text of a string value, else null.
    const char* getString() const;
    std::int32_t getInteger() const { return value_; }
    double getNumber() const { return payload_.real; }
    // The path value of a path value, else null.
    const PathVar* getPathVar() const;
    // An object value's object, or the object a path value names without context; else null.
    NwObj* getObjectIfObject() const;
    // The message number of an error value, else 0.
    std::uint32_t getErrorNumber() const;
    // The formatted message of an error value, else null.
    const char* getErrorText() const;

    // Stands where an object is expected: a Tolvane object, or an object, list, list variable
    // or void value, which convert to one.
    bool isObjectLike() const;
    // Acceptable where a list is expected: a list or a list variable.
    bool isListValue() const;
    // Acceptable where a table is expected. Lists do not tell their dimensions yet, so every
    // list value passes.
    bool isTableValue() const;

private:
    union Payload {
        double real;
        void* pointer;
    };

    std::uint8_t kind_ = kindVoid;
    std::uint8_t ownsValue_ = 0;
    std::int32_t value_ = 0;
    Payload payload_{};
};

// Whether the value can serve where the data type is expected (the codes of DataType.h): the
// numeric kinds serve for every number and unit type.
KORVANT_CORE_API bool valueFitsDataType(const TransientObject& value, std::uint8_t dataType);
