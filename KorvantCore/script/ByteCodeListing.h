// A readable listing of compiled code: one instruction a line with its cell index, opcode number
// and name, and its operands by cell kind; then the line table. Golden tests compare it, and
// the listing program prints it for any method file.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class ByteCode;

class KORVANT_CORE_API ByteCodeListing {
public:
    // The role name of an opcode (0 to 122), "?" for others.
    static const char* opcodeName(int opcode);
    static std::string list(const ByteCode& code);
    // Compiles a method text on declarations of its own and answers its result type, its
    // parameters and locals and the listing, or the recorded error; a recorded warning is
    // named first.
    static std::string compileAndList(const char* source, bool oldSyntax = false);
};
