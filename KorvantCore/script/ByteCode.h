// Compiled code of a method, formula or text: a flat array of 8-byte cells holding opcodes and
// their operands, one kind byte per cell saying which operands the code owns, and the cell index
// at which each source line starts. Codes that are not compiled, resumed, failed or stopped point
// at one of four shared two-cell codes and own nothing. A compiled code also owns the remembered
// answers of its fused calls, one each (CallAnswer).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/Opcode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct CallAnswer;
class CallShape;
struct TypeSpec;

class KORVANT_CORE_API ByteCode {
public:
    using Cell = std::uint64_t;

    enum CellKind : std::uint8_t {
        cellPlain = 0,        // an opcode, or an operand left untyped
        cellInteger = 1,      // a 32-bit immediate in the low half
        cellPair = 2,         // two 32-bit integers, low half first
        cellAddress = 3,      // a cell of this code; rebased when the code is copied
        cellBuiltinValue = 4, // a built-in constant's value, not owned
        cellSymbol = 5,       // a built-in function's symbol
        cellReference = 6,    // only inside the compiler: a cell of the code being built
        cellValue = 7,        // a constant value the code owns
        cellName = 8,         // an interned name; one reference per cell
        cellCaseTable = 9,    // a case table the code owns
    };

    enum class Shared {
        uncompiled, // compiles the core on its first run
        resume,     // resumes a frame at the position saved on its value stack
        failed,     // stops the frame: syntax errors, or "Error"
        stop,       // ends the frame
    };

    // On the shared uncompiled code.
    ByteCode() noexcept;
    ByteCode(const ByteCode&) = delete;
    ByteCode& operator=(const ByteCode&) = delete;
    ~ByteCode();

    // The two cells of a shared code: its opcode and end of code.
    static Cell* sharedCode(Shared which);
    // Clears, then points at a shared code.
    void pointAtShared(Shared which);

    // Releases the owned constants, names and case tables and the arrays, from the last cell to
    // the first, and points at the shared uncompiled code. Nothing to do on that code.
    void clear();
    // A copy with arrays of its own: addresses rebased, constants and case tables copied, names
    // counted once more, fused calls pointed at answers of the copy's own. A shared code is
    // shared, not copied.
    void copyFrom(const ByteCode& source);
    // A finished code: the cells, their kinds and the line table are copied; the code then owns
    // what its cells of kinds 7 to 9 hold.
    void setCode(const Cell* cells, const std::uint8_t* kinds, std::size_t count,
                 const std::int64_t* lineStarts, std::int32_t lineCount);

    // The second pass: the compiler state's first-pass list becomes this code, checked against
    // the declarations (slot 0 has the result type; null: none declared). 0 on success; 1
    // after an error, which is reported, and the code is cleared.
    std::int32_t resolvePass(const TypeSpec* resultType);

    // 9 bytes per cell + 4 per line + 40, plus 32 per owned constant and each case table's use.
    std::size_t memUsage() const;
    // The largest line whose first cell is not after the index; 1 when there is none.
    std::int32_t lineOfCell(std::int64_t index) const;

    Cell* cells() const { return cells_; }
    Cell* cellsEnd() const { return cellsEnd_; }
    std::size_t cellCount() const { return static_cast<std::size_t>(cellsEnd_ - cells_); }
    const std::uint8_t* cellKinds() const { return cellKinds_; }
    const std::int64_t* lineStarts() const { return lineStarts_; }
    std::int32_t lineCount() const { return lineCount_; }
    bool isShared() const { return !cellKinds_; }
    // The shape of the calls of the core the code was compiled for; null when they are not plain
    // or the code is not a compiled one.
    const CallShape* shape() const { return shape_.get(); }
    // After a compile: the code owns the shape (null for none).
    void setShape(std::unique_ptr<CallShape> shape);
    // Gives each instruction cell at the indexes (the fused calls) an answer of its own, found
    // nothing yet, in place of those it had: its address goes into the cell's high bits, which an
    // instruction cell leaves free, so that the call reads it without a lookup.
    void giveCallAnswers(std::span<const std::size_t> cells);
    // The answer of a cell that giveCallAnswers gave one.
    static CallAnswer& callAnswerOf(Cell cell) {
        return *pointerOf<CallAnswer>(cell >> callAnswerShift);
    }
    // The cell as the compiler wrote it: a fused cell gives its own instruction back (an
    // instruction cell holds nothing else) without a call answer.
    static Cell compiledCell(Cell cell) {
        return (cell & 0xFF) < firstFusedOpcode ? cell : cell >> 8 & 0xFF;
    }

    // Cell contents.
    static Cell opcodeCell(Opcode opcode) { return static_cast<Cell>(opcode); }
    static Cell integerCell(std::int32_t value) { return static_cast<std::uint32_t>(value); }
    static Cell pairCell(std::int32_t low, std::int32_t high) {
        return static_cast<std::uint32_t>(low) | static_cast<Cell>(static_cast<std::uint32_t>(high))
                                                     << 32;
    }
    static Cell pointerCell(const void* pointer) {
        return reinterpret_cast<std::uintptr_t>(pointer);
    }
    // Instructions from 128 up are fused forms of sequences: the interpreter writes one over the
    // first cell of its sequence and keeps that cell's own instruction in the second byte, so
    // that the sequence can still run as it was compiled.
    static constexpr int firstFusedOpcode = 128;
    static Cell fusedCell(std::uint8_t fused, Cell cell) {
        return (cell & ~Cell{0xFFFF}) | fused | (cell & 0xFF) << 8;
    }
    // The instruction the compiler put in the cell (the sequence's first for a fused cell).
    static int opcodeOf(Cell cell) {
        int low = static_cast<int>(cell & 0xFF);
        return low >= firstFusedOpcode ? static_cast<int>(cell >> 8 & 0xFF) : low;
    }
    // The index of the instruction after the one at the index: its operand cells are those of
    // a kind other than plain, and for the name, member, marker, reference and ref instructions
    // one plain cell (a mode or an access instruction) before them.
    std::size_t nextInstruction(std::size_t index) const;

    static std::int32_t lowOf(Cell cell) { return static_cast<std::int32_t>(cell & 0xFFFFFFFFu); }
    static std::int32_t highOf(Cell cell) { return static_cast<std::int32_t>(cell >> 32); }
    template <typename T> static T* pointerOf(Cell cell) {
        return reinterpret_cast<T*>(static_cast<std::uintptr_t>(cell));
    }

private:
    // User-space addresses fit in the 48 bits above an instruction cell's two bytes.
    static constexpr int callAnswerShift = 16;

    // The cell's high bits hold the answer's address.
    static void pointAtAnswer(Cell& cell, CallAnswer& answer);
    // Repoints the copied cells' answers from the source's to this code's own.
    void takeOwnCallAnswers(const ByteCode& source);

    Cell* cells_;
    Cell* cellsEnd_;
    std::uint8_t* cellKinds_ = nullptr;
    std::int64_t* lineStarts_ = nullptr;
    std::int32_t lineCount_ = 0;
    std::uint32_t callAnswerCount_ = 0;
    CallAnswer* callAnswers_ = nullptr;
    std::unique_ptr<CallShape> shape_;
};
