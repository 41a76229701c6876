// Root of every persistent class: its class record, copying, printing, memory use and the
// observer hook. The order of the virtual operations is shared by the whole hierarchy.
#pragma once

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/XQHRuntimeClass.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

enum class SubjectMessage : int;
class ZYQ_TableString;

// The class number the next class takes; the base library's own two classes hold 1 and 2.
KORVANT_BASE_API extern std::int32_t uniqueClassIdCounter;

class KORVANT_BASE_API Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    virtual const XQHRuntimeClass* getClass() const;
    // In line: every object that goes passes here.
    virtual ~Object() = default;
    virtual Object* copy() const;
    virtual void printOn1(std::ostream& out) const;
    virtual void printOn2(char* buffer, std::size_t size) const;
    virtual void printOn2(char16_t* buffer, std::size_t size) const;
    virtual std::size_t memUsage() const;
    virtual void NotifyObserver(std::uint64_t token, SubjectMessage message,
                                const ZYQ_TableString* name);

    void printOn(std::ostream& out) const { printOn1(out); }
    void printOn(char* buffer, std::size_t size) const { printOn2(buffer, size); }
    void printOn(char16_t* buffer, std::size_t size) const { printOn2(buffer, size); }

    const char* getClassName() const { return getClass()->name; }
    bool isMemberOf(const XQHRuntimeClass* record) const { return getClass() == record; }
    bool isMemberOf(const char* className) const { return getClass()->isMemberOf(className); }
    bool isKindOf(const XQHRuntimeClass* record) const { return getClass()->isKindOf(record); }
    bool isKindOf(const char* className) const { return getClass()->isKindOf(className); }

    // "%.15g" into a buffer of the given size, cut to fit and always terminated.
    static void printDoubleOn(char* buffer, std::size_t size, double value);
    static void printDoubleOn(char16_t* buffer, std::size_t size, double value);

    static void* operator new(std::size_t size) { return BaseDLL::FastMalloc(size); }
    static void operator delete(void* block) { BaseDLL::FastFree(block); }
    static void* operator new(std::size_t, void* where) { return where; }
    static void operator delete(void*, void*) {}

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) { return *this; }

    static constexpr std::int32_t uniqueClassId = 1;
    // Member identifiers: the class number in the upper 16 bits, the local number below.
    static std::int64_t UniqueTokenMapping(std::int64_t local) {
        return local + (std::int64_t{uniqueClassId} << 16);
    }
};

KORVANT_BASE_API std::ostream& operator<<(std::ostream& out, const Object& object);
