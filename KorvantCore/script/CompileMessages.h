// The messages of a compilation. Only the first error is kept, with its line: a warning is
// recorded while nothing is, and an error replaces a recorded warning. Outside quiet mode the
// recording also builds the text that the method editor shows ("Error in line %: %", "Warning
// in line %: %", "Syntax error near line % at '%'."). Every report reads the current line of the
// compiler state.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

KORVANT_CORE_API void reportCompileError(const char* text);
KORVANT_CORE_API void reportCompileWarning(std::uint32_t message);
// A warning with a text of its own (the second pass's messages with arguments).
KORVANT_CORE_API void reportCompileWarningText(const char* text);
KORVANT_CORE_API void reportDeprecatedFunction(const char* name);
// The parser's report: "syntax error" quotes the token text; other texts pass unchanged.
KORVANT_CORE_API void reportSyntaxError(const char* message, const char* tokenText);
KORVANT_CORE_API void reportErrorText(const char* text);
KORVANT_CORE_API void reportErrorNo(std::uint32_t message);
// Messages that stand alone with their arguments.
KORVANT_CORE_API void reportNamedError(std::uint32_t message, const char* name);
KORVANT_CORE_API void reportArgumentCountError(std::uint32_t message, const char* name,
                                               std::int32_t passed, std::int32_t expected);
KORVANT_CORE_API void reportDefaultArgumentError(std::uint32_t message, const char* text);

// The text of the last recorded error or warning of any compilation.
KORVANT_CORE_API const char* lastCompileErrorText();
// Why the last compilation failed: the error it recorded, or "Error in line 1: Syntax error."
// when its parse failed without a message of its own; never the text of an earlier one.
KORVANT_CORE_API std::string compileFailureText();
