// The C interface of users' libraries: values of the method language as UFVal records and
// back, and the state behind the exports (UFVal.h) by which a library reaches the model while
// the core has called it: the shared result value, the text buffer of error texts and copied
// strings, and four array records used in turn.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/UFVal.h"

class TransientObject;

class KORVANT_CORE_API CInterface {
public:
    // The record of a value. Strings point at the value's own text, error texts at a copy in
    // the text buffer; a one-dimensional array goes into the next array record, whose earlier
    // strings are freed then; a two-dimensional one gives an error text instead.
    static void objToUFVal(const TransientObject& value, UFVal& record);
    // The value of a record, in a void value. An unknown type writes "UFValToObj: Unknown
    // Type" to the console and leaves void.
    static void UFValToObj(const UFVal& record, TransientObject& value);

    // A text kept in the text buffer until the next one.
    static const char* keepText(const char* text);
    // The records of the exports' answers.
    static void setErrorCode(UFVal& record, std::int32_t code);
    static void setErrorText(UFVal& record, const char* text);
    // Whether the calling thread is the one that owns the core.
    static bool onOwnerThread();
    // Frees the strings of the array records, as the model is closed.
    static void releaseArrays();
};
