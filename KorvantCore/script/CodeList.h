// The first-pass code of a compilation: a doubly linked list of cells in the scratch arena that
// the front ends append to, insert into and patch, and that the second pass flattens. The list
// starts at a head cell of its own and always ends with a free cell (value 124), which is also
// the current cell unless an instruction is being built from several writes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"

#include <cstdint>

class ConstSymbol;
class FuncSymbol;
class ScratchArena;
class TransientObject;
class ZYQ_TableStringEntry;

struct CodeCell {
    ByteCode::Cell value;
    std::uint8_t kind; // the cell kinds of ByteCode, with 6 a cell of this list, 9 a branch list
    CodeCell* next;
    CodeCell* previous;

    std::int32_t low() const { return ByteCode::lowOf(value); }
    std::int32_t high() const { return ByteCode::highOf(value); }
    bool isOp(std::int32_t op) const { return kind == 0 && opcode() == op; }
    // A line marker or a statement boundary, which carry their line in the high half.
    bool isLineCell() const;
    std::int32_t opcode() const { return static_cast<std::int32_t>(value & 0xFFFFFFFFu); }
};

static_assert(sizeof(CodeCell) == 32);

class KORVANT_CORE_API CodeList {
public:
    // First-pass pseudo-opcodes.
    static constexpr std::int32_t lineMarker = 123;
    static constexpr std::int32_t freeCell = 124;
    static constexpr std::int32_t joinLabel = 125;
    // A local declaration whose type comes from its value, and its further names.
    static constexpr std::int32_t inferDeclaration = 126;
    static constexpr std::int32_t inferCopy = 127;

    CodeList() = default;
    CodeList(const CodeList&) = delete;
    CodeList& operator=(const CodeList&) = delete;

    // An empty list whose cells come from the arena.
    void start(ScratchArena& arena);
    // Releases what the cells own (values, name counts, branch lists) and empties the list.
    void reset();
    // Empties the list without releasing: the cells' operands belong to someone else now.
    void forget();

    CodeCell* emitOp(std::int32_t opcode);
    // A cell of any kind and value: a boundary or marker with its line, a raw operand.
    CodeCell* emitCell(std::uint8_t kind, ByteCode::Cell value) { return write(kind, value); }
    CodeCell* emitInt(std::int32_t value);
    CodeCell* emitPair(std::int32_t low, std::int32_t high);
    CodeCell* emitFunctionSymbol(const FuncSymbol* symbol);
    CodeCell* emitConstantSymbol(const ConstSymbol* symbol);
    CodeCell* emitValue(TransientObject* value);
    // One more count on the name.
    CodeCell* emitName(ZYQ_TableStringEntry* name);
    CodeCell* emitNameText(const char* text);
    CodeCell* emitCellRef(CodeCell* target);
    // A branch list (kind 9), owned by the list.
    CodeCell* emitBranchList(void* branches);
    // Appends a free tail and moves on without writing.
    void advance();
    // Puts the cell after the last cell that is not a bare line marker or boundary, so that a
    // postfix opcode stays before the markers a look-ahead line feed already wrote.
    CodeCell* insertBeforeMarkers(std::uint8_t kind, ByteCode::Cell value);
    CodeCell* insertAfter(std::uint8_t kind, ByteCode::Cell value, CodeCell* cell);
    CodeCell* insertBefore(std::uint8_t kind, ByteCode::Cell value, CodeCell* cell);
    void emitLineMarker(std::int32_t line);
    // Moves the cells from `first` to the cell before `end` (or to the last cell written when
    // `end` is null) behind every other written cell.
    void moveToEnd(CodeCell* first, CodeCell* end);
    // Takes a written cell out of the list; its operand is the caller's.
    void unlink(CodeCell* cell);

    CodeCell* head() { return &head_; }
    CodeCell* current() const { return current_; }
    // The last written cell (the head when nothing is written).
    CodeCell* last() const { return current_->previous; }
    // Cells including the head.
    std::int32_t count() const { return count_; }
    bool empty() const { return current_->previous == &head_; }

    // Releases what one cell owns.
    static void releaseCell(CodeCell& cell);

private:
    CodeCell* write(std::uint8_t kind, ByteCode::Cell value);
    CodeCell* newCell(std::uint8_t kind, ByteCode::Cell value);
    void link(CodeCell* cell, CodeCell* after);

    ScratchArena* arena_ = nullptr;
    CodeCell head_{0, 0, nullptr, nullptr};
    CodeCell* current_ = &head_;
    std::int32_t count_ = 1;
};
