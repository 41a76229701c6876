// The interpreter's handlers, one per instruction number: the dispatch loop makes one indirect
// call per instruction through this table. Each family of instructions installs its handlers;
// a number no family serves raises a run-time error naming the instruction. The entries of the
// statement ends, the cleaning jump, the returns and the wake-ups may be switched at run time
// (the debugger puts variants there that add halt checks); the others are fixed once installed.
// Entries from 128 up serve the fused forms of common sequences (FusedInstructions): they do the
// work of their sequence at once, and while the statement end or the return holds a variant
// they run the sequence's own first instruction instead, so that the variant sees every
// statement end and return.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/DispatchStep.h"
#include "KorvantCore/script/Opcode.h"

#include <array>
#include <cstdint>

class CallFrame;

class KORVANT_CORE_API OpcodeTable {
public:
    // A handler reads its operand cells through the frame's program counter, works on the
    // frame's value stack and returns; it raises errors through the frame and never throws.
    using Handler = void (*)(CallFrame&);
    // The dispatch loop's form of a handler: the program counter (past the instruction's number)
    // comes in a register and the frame on the run and its counter go back in registers. A
    // step's frame may hold an older counter on entry; it writes the counter into the frame
    // before anything that reads or moves it (an error, a call from outside, a halt) and reads it
    // back after.
    using Step = DispatchStep (*)(CallFrame& frame, ByteCode::Cell* pc);

    // "The instruction % cannot be run in this version yet."
    static constexpr std::uint32_t unservedMessage = 9926;
    // 256 entries, so that any byte of an instruction cell indexes the table.
    static constexpr int entryCount = 256;

    // The interpreter's table, every family installed.
    static OpcodeTable& instance();

    // Every entry raises the unserved-instruction error.
    OpcodeTable();

    void set(Opcode opcode, Handler handler);
    Handler at(Opcode opcode) const { return entries_[static_cast<std::uint8_t>(opcode)]; }
    // Switches one of the nine switchable entries; false, and nothing changed, for the others.
    bool switchEntry(Opcode opcode, Handler handler);
    // The handler the instruction's family installed, whatever the entry holds now.
    Handler installedAt(Opcode opcode) const {
        return installed_[static_cast<std::uint8_t>(opcode)];
    }
    static bool isSwitchable(Opcode opcode);
    // Whether the statement end and the return hold the handlers their family installed.
    bool variantsOff() const { return switched_ == 0; }

    // The handler of a fused instruction (128 to 255).
    void setFused(std::uint8_t number, Handler handler);
    Handler fusedAt(std::uint8_t number) const { return entries_[number]; }
    // A family's handler given as a step: the loop runs the step itself while the entry holds
    // the handler made of it, anything else through the frame.
    template <Step step> void setStep(Opcode opcode) {
        serveByStep(static_cast<std::uint8_t>(opcode), &runStep<step>, step);
        set(opcode, &runStep<step>);
    }
    template <Step step> void setFusedStep(std::uint8_t number) {
        serveByStep(number, &runStep<step>, step);
        setFused(number, &runStep<step>);
    }
    // The handler made of a step, for those who call an entry with the counter in the frame.
    template <Step step> static void runStep(CallFrame& frame) {
        DispatchStep next = step(frame, frame.pc());
        if (next.frame)
            next.frame->setPc(next.pc);
    }
    // Runs the first instruction of the fused instruction's sequence, the one the compiler put
    // in its cell: what a fused handler does when its operands need more than its fast path.
    static void runAsCompiled(CallFrame& frame);
    // The same from a dispatch step.
    static DispatchStep stepAsCompiled(CallFrame& frame, ByteCode::Cell* pc);

    // The dispatch loop's view: indexed by the low byte of an instruction cell.
    const Handler* entries() const { return entries_.data(); }
    // The interpreter's entries, for a handler that runs the next instruction itself. Inline
    // within the core library only.
    static const Handler* interpreterEntries() { return interpreterEntries_; }
    // The dispatch loop's steps, by the same index; null where the entry has none of its own.
    const Step* steps() const { return steps_.data(); }
    // The interpreter's steps, for a handler that runs the next instruction itself. Inline within
    // the core library only.
    static const Step* interpreterSteps() { return interpreterSteps_; }

private:
    void refreshFused();
    void serveByStep(std::uint8_t index, Handler handler, Step step);
    // The entry's step: its own while the entry holds the handler made of it.
    void refreshStep(std::uint8_t index) {
        steps_[index] = entries_[index] == servedByStep_[index] ? ownSteps_[index] : nullptr;
    }

    std::array<Handler, entryCount> entries_;
    // What the families installed in the switchable entries, and what the fused ones serve.
    std::array<Handler, entryCount> installed_{};
    std::array<Handler, entryCount> fused_{};
    std::array<Step, entryCount> steps_{};
    std::array<Step, entryCount> ownSteps_{};
    std::array<Handler, entryCount> servedByStep_{};
    int switched_ = 0;
    // The interpreter's own table tells PlainReturns when its variants go on and off; tables
    // made for themselves do not.
    bool reportsVariants_ = false;
    [[gnu::visibility("hidden")]] static const Handler* interpreterEntries_;
    [[gnu::visibility("hidden")]] static const Step* interpreterSteps_;
};

// The families, each in its own file; each installs the fused instructions of its sequences.
KORVANT_CORE_API void installBuiltinHandlers(OpcodeTable& table);
KORVANT_CORE_API void installControlHandlers(OpcodeTable& table);
KORVANT_CORE_API void installIndexHandlers(OpcodeTable& table);
KORVANT_CORE_API void installLoopHandlers(OpcodeTable& table);
KORVANT_CORE_API void installNameHandlers(OpcodeTable& table);
KORVANT_CORE_API void installOperatorHandlers(OpcodeTable& table);
KORVANT_CORE_API void installWaitHandlers(OpcodeTable& table);
KORVANT_CORE_API void installTextHandlers(OpcodeTable& table);
