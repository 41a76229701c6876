/*
 * Turns a ByteCode into plain text and, for a source text, compiles it first and puts its
 * declarations in front. Everything printed about an operand comes from its cell kind, so the text
 * shows cell indexes, values and names instead of memory addresses. compileAndList keeps its
 * declaration tables, result type and code on its own stack, runs the compiler once and then
 * either reports the recorded message or passes the code to list. Only a compile that succeeded
 * reaches list, whereas a warning is printed in front of the full listing.
 */
#include "KorvantCore/script/ByteCodeListing.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"

#include <cstdio>
#include <cstring>

namespace {

// Indexed by opcode number, so the order is the numbering: PushConstant is 3, PushLocal 46,
// LocalLessConstant 75. A name put in or taken out in the middle shifts every later one.
constexpr const char* names[opcodeCount] = {
    "NoOperation",
    "NoOperation1",
    "NoOperation2",
    "PushConstant",
    "Add",
    "Subtract",
    "Multiply",
    "Divide",
    "IntegerDivide",
    "Modulo",
    "Assign",
    "AssignVoid",
    "StoreLocal",
    "Negate",
    "TestVoid",
    "EvaluateObject",
    "Drop",
    "AndThen",
    "OrElse",
    "CheckBoolean",
    "Not",
    "SkipCell",
    "SequenceAnd",
    "SequenceOr",
    "Less",
    "LessOrEqual",
    "Greater",
    "GreaterOrEqual",
    "NotEqual",
    "Equal",
    "NameInLocation",
    "NameInTopFolder",
    "MemberOf",
    "IndexedUnit",
    "ArgumentListMarker",
    "CallWithArguments",
    "PushTopFolder",
    "PushAt",
    "PushCurrent",
    "PushRoot",
    "PushRootFolder",
    "PushSelf",
    "PushSelfMethod",
    "MakeElementReference",
    "IndexReference",
    "MakeIndex",
    "PushLocal",
    "PushQueryRowList",
    "PushQuery",
    "PushVoid",
    "EndStatement",
    "EndStatementHalt",
    "EndStatementAtBreakpoint",
    "JumpIfFalse",
    "JumpIfTrue",
    "Jump",
    "JumpEndStatement",
    "CallBuiltin",
    "CallBuiltinFixed",
    "CallBuiltinVariable",
    "MakeRange",
    "RefOperator",
    "Return",
    "ReturnFromLoop",
    "EndOfCode",
    "Switch",
    "AddLocal",
    "SubtractLocal",
    "AddConstant",
    "MultiplyConstant",
    "DivideConstant",
    "IncrementLocal",
    "StoreIntegerConstant",
    "StoreConstant",
    "CopyLocal",
    "LocalLessConstant",
    "LocalLessOrEqualConstant",
    "LocalGreaterConstant",
    "LocalGreaterOrEqualConstant",
    "LocalNotEqualConstant",
    "LocalEqualConstant",
    "LocalLessLocal",
    "LocalLessOrEqualLocal",
    "LocalGreaterLocal",
    "LocalGreaterOrEqualLocal",
    "LocalNotEqualLocal",
    "LocalEqualLocal",
    "FuzzyEqual",
    "FuzzyGreaterOrEqual",
    "FuzzyLessOrEqual",
    "AddAssign",
    "SubtractAssign",
    "MultiplyAssign",
    "AddConstantAssign",
    "PushLocationOwner",
    "OwnerOf",
    "StartCounter",
    "PushLocalBound",
    "PushIntegerBound",
    "ToCounterAndJump",
    "LoopUp",
    "LoopDown",
    "LoopUpLocal",
    "LoopDownLocal",
    "ExitLoops",
    "WaitUntil",
    "ContinueWithPriorityOne",
    "ContinueWithPriority",
    "WaitUntilWithTimeout",
    "Wait",
    "CallCreate",
    "Forget",
    "ResetAnyLocal",
    "PushFormulaCellIndex",
    "Print",
    "ExecuteCode",
    "Execute",
    "IndexValue",
    "CompileAndEnter",
    "ResumeInRecompiledCode",
    "CodeUnavailable",
    "AbandonFrame",
    "PatchedInstruction",
};

// Seventeen significant digits identify any double exactly, at the price of texts such as
// 0.10000000000000001 for 0.1. The longest result, with sign, point and exponent, is 24 characters
// and fits the buffer.
std::string number(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The kind's type name comes first, then the value where the kind has a printable one, as in a
// string's name followed by its quoted text.
std::string valueText(const TransientObject& value) {
    std::uint8_t kind = value.getKind();
    std::string text = TransientObject::kindTypeNames[kind];
    switch (kind) {
    case TransientObject::kindInteger:
        return text + " " + std::to_string(value.getInteger());
    case TransientObject::kindBoolean:
        return text + (value.getBoolean() ? " true" : " false");
    case TransientObject::kindString:
        return text + " \"" + value.getString() + "\"";
    default:
        // Relies on the order of the kinds: those up to kindDateTime not handled above are read as
        // a number, later ones show their type name alone.
        if (kind <= TransientObject::kindDateTime)
            return text + " " + number(value.getNumber());
        return text;
    }
}

// Copies the bits instead of converting the integer: the cell 0x3FF8000000000000 is 1.5. It
// reverses what the compiler does when it puts a real into a comparison's cell.
double realOf(ByteCode::Cell cell) {
    double value;
    std::memcpy(&value, &cell, sizeof value);
    return value;
}

} // namespace

// The range is tested before the table is read, so a number outside it gives "?".
const char* ByteCodeListing::opcodeName(int opcode) {
    return opcode >= 0 && opcode < opcodeCount ? names[opcode] : "?";
}

std::string ByteCodeListing::list(const ByteCode& code) {
    std::string out;
    const ByteCode::Cell* cells = code.cells();
    const std::uint8_t* kinds = code.cellKinds();
    std::size_t count = code.cellCount();
    for (std::size_t i = 0; i < count;) {
        // A cell the interpreter has fused gives back the instruction it replaced, so the listing
        // is the same before and after the code has run.
        int opcode = ByteCode::opcodeOf(cells[i]);
        char head[64];
        std::snprintf(head, sizeof head, "%4zu  %d %s", i, opcode, opcodeName(opcode));
        out += head;
        std::size_t next = i + 1;
        std::size_t end = code.nextInstruction(i);
        // A plain cell inside an instruction is its mode or access instruction. It can only be the
        // first one after the opcode, and it is printed as a bare number before the typed
        // operands.
        if (next < end && kinds[next] == 0) {
            out += " " + std::to_string(ByteCode::lowOf(cells[next]));
            ++next;
        }
        for (; next < end; ++next) {
            ByteCode::Cell cell = cells[next];
            out += " ";
            switch (kinds[next]) {
            case ByteCode::cellInteger:
                out += std::to_string(ByteCode::lowOf(cell));
                break;
            case ByteCode::cellPair:
                // The kind alone does not tell a pair from a real, since both fill the cell. The
                // comparisons of a slot with a constant (75 to 80) and opcode 108 keep a real's
                // bits there: slot 1 below 2.5 ends in "1 real 2.5", while 81 on slots 1 and 2
                // ends in "(1, 2)".
                if ((opcode >= 75 && opcode <= 80) || opcode == 108)
                    out += "real " + number(realOf(cell));
                else
                    out += "(" + std::to_string(ByteCode::lowOf(cell)) + ", " +
                           std::to_string(ByteCode::highOf(cell)) + ")";
                break;
            case ByteCode::cellAddress:
                // Pointer subtraction counts cells, not bytes, so a jump prints the index found at
                // the head of its target line, wherever the code was allocated.
                out +=
                    "@" + std::to_string(ByteCode::pointerOf<const ByteCode::Cell>(cell) - cells);
                break;
            case ByteCode::cellBuiltinValue:
                out += "builtin " + valueText(*ByteCode::pointerOf<const TransientObject>(cell));
                break;
            case ByteCode::cellSymbol:
                out +=
                    std::string("function ") + ByteCode::pointerOf<const FuncSymbol>(cell)->name();
                break;
            case ByteCode::cellValue:
                out += valueText(*ByteCode::pointerOf<const TransientObject>(cell));
                break;
            case ByteCode::cellName:
                out += std::string("'") +
                       ByteCode::pointerOf<const ZYQ_TableStringEntry>(cell)->getText() + "'";
                break;
            case ByteCode::cellCaseTable:
                out += "case table";
                break;
            default:
                out += "kind " + std::to_string(kinds[next]);
                break;
            }
        }
        out += "\n";
        i = next;
    }
    out += "lines:";
    // A code without a line table ends in "lines:" alone.
    for (std::int32_t l = 0; l < code.lineCount() && code.lineStarts(); ++l)
        out += " " + std::to_string(code.lineStarts()[l]);
    out += "\n";
    return out;
}

namespace {

// The number after the @ is the slot by which the instructions in the listing name the parameter
// or local. An empty table leaves just the title on its line.
std::string declarations(const char* title, const TypeSpecTable& table) {
    std::string out = title;
    for (std::uint32_t i = 0; i < table.count(); ++i)
        out += std::string(i ? ", " : " ") + table[i].declarationText() + " @" +
               std::to_string(table[i].slot);
    return out + "\n";
}

} // namespace

std::string ByteCodeListing::compileAndList(const char* source, bool oldSyntax) {
    TypeSpecTable parameters;
    TypeSpecTable locals;
    TypeSpec result{};
    ByteCode code;
    CompileRequest request;
    request.source = source;
    request.parameters = &parameters;
    request.locals = &locals;
    request.result = &result;
    request.oldSyntax = oldSyntax;
    // compile answers true on failure. The message is not part of the request; it is fetched from
    // CompileEntry and lastCompileErrorText afterwards.
    bool failed = CompileEntry::compile(request, code);
    std::string out;
    if (failed || CompileEntry::hadWarning())
        out += std::string(failed ? "error" : "warning") + " in line " +
               std::to_string(CompileEntry::firstMessageLine()) + ": " + lastCompileErrorText() +
               "\n";
    if (!failed) {
        // The temporary string behind c_str() lives until the end of the whole statement, by which
        // time its text has been appended.
        out += std::string("result: ") +
               (result.kind == TransientObject::kindNone ? "none" : result.typeText().c_str()) +
               "\n";
        out += declarations("parameters:", parameters);
        out += declarations("locals:", locals);
        out += list(code);
    }
    // Done on both paths, and only after typeText has been read from the result.
    result.destroy();
    return out;
}
