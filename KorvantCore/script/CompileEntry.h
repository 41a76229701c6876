// Starting a compilation: the compiler state is set up for the text and the declaration tables
// of a method core (or of the editor's symbol collection), the front end of the text's syntax
// runs, then the second pass. Also the check of names that users give to objects and
// attributes against the method language.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodCore.h"

#include <cstdint>
#include <string>

class ByteCode;
class TypeSpecTable;
struct TypeSpec;

struct CompileRequest {
    const char* source = nullptr; // NUL-terminated UTF-8
    TypeSpecTable* parameters = nullptr;
    TypeSpecTable* locals = nullptr;
    TypeSpec* result = nullptr; // the result declaration the head writes
    std::uint8_t mode = 255;    // 255 full, 0 body, 1 head only
    bool oldSyntax = false;
    bool heldByAttribute = false;
    bool formula = false;
    bool quiet = false;
    bool expressionStatement = false;
    bool keepDeclarations = false; // the tables and the result declaration are used as they are
    // With expressionStatement: the slot each expression statement's value goes to instead of
    // being dropped; -1 drops it.
    std::int32_t valueSlot = -1;
};

class KORVANT_CORE_API CompileEntry {
public:
    static constexpr std::size_t arenaBufferSize = 32000;
    static constexpr std::size_t headArenaBufferSize = 800;

    // Compiles the request's text into the code: true on failure, with the first error
    // recorded (lastCompileErrorText, firstErrorLine). A full compile declares anew: the tables
    // are emptied and the result declaration reset first. A head-only compile records the
    // parameters and the result and leaves the code as it is.
    static bool compile(const CompileRequest& request, ByteCode& code);
    // The method cores' compile entry: the core's source into its code, parameters, locals and
    // result declaration. Installed when the core starts.
    static MethodCore::CompileOutcome compileCore(MethodCore& core, MethodCore::CompileMode mode);
    // The debugger's evaluation in a suspended frame: the text (statements, any expression
    // standing as one) against the core's declarations, which stay as they are. Quiet: the
    // first error's line is recorded, no text. True on failure.
    static bool compileExpressionText(const MethodCore& core, const char* text, ByteCode& code);
    // The same for a watch: the locals are a copy of the core's, to which one more is appended
    // first, an any value whose slot (answered) receives the value of each expression
    // statement; locals the text declares follow it. -1 on failure.
    static std::int32_t compileWatchText(const MethodCore& core, const char* text, ByteCode& code,
                                         TypeSpecTable& locals);
    // The first error of the last quiet compile, as the reports word it; empty when none.
    static const std::string& quietErrorText();

    // The line of the first recorded message, 0 when none; whether it is a warning.
    static std::int32_t firstMessageLine();
    static bool messageIsWarning();
    static bool hadWarning();

    // Clean-up after a failed compilation: releases what the first pass holds and clears the
    // code.
    static void abandon(ByteCode& code);

    // The names a text declares, for the method editor: parameters and locals, with the
    // counters that for loops declare in their heads (slot 2147483647, the line negated).
    // Bit 0x80000 of the flags chooses the default syntax.
    static void collectMethodSymbols(const char* text, std::uint32_t flags);
    static const TypeSpecTable& collectedParameters();
    static const TypeSpecTable& collectedLocals();
};

// 0 when the name may name an object or attribute; 8333 when it is no identifier (empty,
// beginning with a digit, or holding other than letters, digits, "_" and bytes from 0x80 up);
// 8282 when it is a reserved word or a built-in function or constant.
KORVANT_CORE_API std::uint32_t checkIdentifierName(const char* name);

// One part of a time text: a run of up to 63 digits is read and the cursor moved past it; at a
// colon or at the end of the text the part is 0 and the cursor stays. False on any other
// character, and when the digits exceed the 64-bit range.
KORVANT_CORE_API bool readTimeDigits(const char*& cursor, std::int64_t& value);
