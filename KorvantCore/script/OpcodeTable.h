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
#include "KorvantCore/script/Opcode.h"

#include <array>
#include <cstdint>

class CallFrame;

class KORVANT_CORE_API OpcodeTable {
public:
    // A handler reads its operand cells through the frame's program counter, works on the
    // frame's value stack and returns; it raises errors through the frame and never throws.
    using Handler = void (*)(CallFrame&);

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
    // Runs the first instruction of the fused instruction's sequence, the one the compiler put
    // in its cell: what a fused handler does when its operands need more than its fast path.
    static void runAsCompiled(CallFrame& frame);

    // The dispatch loop's view: indexed by the low byte of an instruction cell.
    const Handler* entries() const { return entries_.data(); }
    // The interpreter's entries, for a handler that runs the next instruction itself. Inline
    // within the core library only.
    static const Handler* interpreterEntries() { return interpreterEntries_; }

private:
    void refreshFused();

    std::array<Handler, entryCount> entries_;
    // What the families installed in the switchable entries, and what the fused ones serve.
    std::array<Handler, entryCount> installed_{};
    std::array<Handler, entryCount> fused_{};
    int switched_ = 0;
    // The interpreter's own table tells PlainReturns when its variants go on and off; tables
    // made for themselves do not.
    bool reportsVariants_ = false;
    [[gnu::visibility("hidden")]] static const Handler* interpreterEntries_;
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
