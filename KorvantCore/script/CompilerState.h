// The one compiler state of the process: what the scanner, the parser's actions, the second pass
// and the reports share during a compilation. The compiler is not re-entrant; it runs on the
// user-interface thread, one compilation at a time, and a compilation never starts another.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/CodeList.h"
#include "KorvantCore/script/DependencyList.h"
#include "KorvantCore/script/HeadCounters.h"
#include "KorvantCore/script/PendingNames.h"
#include "KorvantCore/script/ScratchArena.h"

#include <cstdint>
#include <string>
#include <vector>

class TypeSpecTable;
struct TypeSpec;

class KORVANT_CORE_API CompilerState {
public:
    enum Mode : std::uint8_t {
        modeBody = 0, // the declarations of an earlier head parse stay
        modeHead = 1, // parameters and result only; no code
        modeOldSyntax = 4,
        modeFull = 255,
    };

    // A loop being parsed.
    struct Loop {
        std::int32_t stackValues = 0;       // values a for loop keeps on the value stack
        CodeCell* continueTarget = nullptr; // settled when the loop ends
    };
    // An exitloop or continue waiting for the end of the loop it leaves.
    struct PendingJump {
        CodeCell* operand;  // the target operand of the jump
        std::int32_t depth; // of the loop it leaves or continues
        bool isContinue;
    };

    static CompilerState& instance();

    CompilerState(const CompilerState&) = delete;
    CompilerState& operator=(const CompilerState&) = delete;

    // The scanner's input and line counter.
    const char* readPosition = nullptr;
    const char* endPosition = nullptr;
    std::int32_t line = 1;
    // While not 0, line feeds are blanks; the body sets it to 0, parentheses raise it.
    std::int32_t newlineSwitch = -1;

    std::uint8_t mode = modeFull;
    bool formula = false;
    bool quiet = false;
    bool expressionStatement = false;
    // Where an expression statement's value goes instead of being dropped; -1 none.
    std::int32_t valueSlot = -1;
    bool selfIsAttribute = false;
    bool conditionMode = false;
    bool noShortCircuit = false;
    bool timeoutMissing = true;
    // 0 normal; 1 or 2 while the editor collects the names of a text.
    std::uint8_t symbolCollection = 0;

    // Declarations of the core being compiled. resultType null: no result declared.
    TypeSpec* resultTarget = nullptr;
    TypeSpecTable* parameters = nullptr;
    TypeSpecTable* locals = nullptr;
    HeadCounters headCounters;
    PendingNames pendingNames;

    // Compile errors counted without stopping the parse.
    std::int32_t errorCount = 0;
    // What the reports recorded: 0 when nothing.
    std::int32_t firstErrorLine = 0;
    bool recordedIsWarning = false;
    bool warningFlag = false;
    bool askToClose = false;
    std::string lastErrorText;
    // A quiet compile's first error, kept apart from the text the method editor shows.
    std::string quietErrorText;

    ScratchArena arena;
    CodeList code;
    DependencyList dependencies;

    std::vector<Loop> loops;
    std::vector<PendingJump> pendingJumps;

    // Fresh code list, loop bookkeeping and counters for a compilation in the buffer.
    void begin(void* buffer, std::size_t size);
    // Releases what the lists still hold and frees the arena's chunks.
    void end();

    // The declared variable of a name: parameters, then locals, then head-declared counters;
    // `kind` 2 for a parameter, 1 otherwise.
    TypeSpec* findVariable(const char* name, std::int32_t& kind) const;
    std::int32_t parameterCount() const;
    std::int32_t localCount() const;
    // The sum of the values that the enclosing for loops keep on the value stack.
    std::int32_t forStackDepth() const;

private:
    CompilerState() = default;
};
