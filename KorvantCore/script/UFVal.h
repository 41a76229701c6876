// The value a user's library and the core exchange: a 16-byte record of a type code and an
// 8-byte value (a 32-bit integer in its low half, a double or a pointer), with the array
// record it may point at, and the functions the core exports for the library to call back
// while the core has called it. Users' libraries include this header; it needs only the C
// standard's integer types and the core's export macro.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

extern "C" {

struct UFVal {
    std::int32_t type;
    std::int32_t unused;
    union {
        std::int32_t integer; // the low half
        double real;
        void* pointer;
        const char* text;
    } value;
};

// The elements of an array value: count consecutive records from first; the core reads the
// low 32 bits of the count.
struct UFArray {
    UFVal* first;
    std::int64_t count;
};

enum UFType : std::int32_t {
    UF_NONE = 0, // also ends an argument array
    UF_VOID = 1,
    UF_INTEGER = 2,
    UF_REAL = 3,
    UF_BOOLEAN = 4,
    UF_STRING = 5, // UTF-8 ending in 0
    UF_LENGTH = 6, // metres
    UF_WEIGHT = 7, // kilograms
    UF_SPEED = 8,  // metres per second
    UF_ACCELERATION = 9,
    UF_TIME = 10, // seconds
    UF_DATE = 11,
    UF_DATETIME = 12,
    UF_OBJECT = 13,
    UF_ERROR_CODE = 14,
    UF_ERROR_TEXT = 15,
    UF_ARRAY = 16, // points at a UFArray
};

// The codes of a result of type UF_ERROR_CODE.
enum UFErrorCode : std::int32_t {
    UF_WRONG_KIND = 1,   // not a list, not a method, not a built-in function
    UF_REFUSED = 2,      // the object refused, or the code ended in a run-time error
    UF_WRONG_THREAD = 9, // not called from the thread that owns the core
};

// Each writes its answer into the result and reads the request's records in their order.
// object (null: the base object), path, count n, n arguments
KORVANT_CORE_API void CIFevalPath(UFVal* result, UFVal* request);
// object, member, second name (used when a string), value
KORVANT_CORE_API void CIFassignValue(UFVal* result, UFVal* request);
// method, self (may be null), "@" (may be null), count n, n arguments
KORVANT_CORE_API void CIFexecuteMethod(UFVal* result, UFVal* request);
// function name, count n, n arguments
KORVANT_CORE_API void CIFexecuteFunction(UFVal* result, UFVal* request);
// list, first index, second index (integers; the second ignored by a one-dimensional list)
KORVANT_CORE_API void CIFlistAt0(UFVal* result, UFVal* request);
// list, first index, second index, value
KORVANT_CORE_API void CIFlistAtPut0(UFVal* result, UFVal* request);
// list, first index, second index (numbers or names)
KORVANT_CORE_API void CIFlistAtIndex(UFVal* result, UFVal* request);
// list, first index, second index, value
KORVANT_CORE_API void CIFlistAtIndexPut(UFVal* result, UFVal* request);
// From any thread, also one of the library's own: the core calls the library's export
// "MessageCallback" with the parameter on its own thread once that is free, if the library is
// still loaded then. `library` is the library's own handle (its file opened again with
// RTLD_NOLOAD). False when the core cannot take the message.
KORVANT_CORE_API bool CIFpostMessage(void* library, std::uint64_t parameter);

} // extern "C"

static_assert(sizeof(UFVal) == 16, "the record is part of the libraries' interface");
static_assert(offsetof(UFVal, type) == 0 && offsetof(UFVal, value) == 8,
              "type code at 0, value at 8");
static_assert(sizeof(UFArray) == 16 && offsetof(UFArray, count) == 8,
              "element pointer at 0, count at 8");
