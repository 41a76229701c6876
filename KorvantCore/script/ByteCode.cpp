/*
 * Holds a method's compiled cells with a parallel array of kinds that tells which cells own
 * something or point into the code. An object without code of its own points at one of four static
 * two-cell programs, and clear() always returns it to the first of them. setCode() and copyFrom()
 * clear before they fill, so the shape and the call answers have to be given after the code. The
 * kinds steer releasing, copying and walking from instruction to instruction.
 */
#include "KorvantCore/script/ByteCode.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallAnswer.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/JumpTable.h"
#include "KorvantCore/script/TransientObject.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t sharedCellCount = 2;

// The row is picked by the numeric value of Shared, so the rows must keep the order of that
// enumeration.
ByteCode::Cell sharedCells[4][sharedCellCount] = {
    {static_cast<ByteCode::Cell>(Opcode::CompileAndEnter),
     static_cast<ByteCode::Cell>(Opcode::EndOfCode)},
    {static_cast<ByteCode::Cell>(Opcode::ResumeInRecompiledCode),
     static_cast<ByteCode::Cell>(Opcode::EndOfCode)},
    {static_cast<ByteCode::Cell>(Opcode::CodeUnavailable),
     static_cast<ByteCode::Cell>(Opcode::EndOfCode)},
    {static_cast<ByteCode::Cell>(Opcode::AbandonFrame),
     static_cast<ByteCode::Cell>(Opcode::EndOfCode)},
};

// Names the opcodes whose operand cell may have kind 0, the kind that otherwise marks the start of
// an instruction. An opcode of this sort left out here would make nextInstruction() stop on its
// operand.
bool takesPlainOperand(int opcode) {
    switch (static_cast<Opcode>(opcode)) {
    case Opcode::NameInLocation:
    case Opcode::NameInTopFolder:
    case Opcode::MemberOf:
    case Opcode::ArgumentListMarker:
    case Opcode::MakeElementReference:
    case Opcode::RefOperator:
        return true;
    default:
        return false;
    }
}

template <typename T> T* copyArray(const T* source, std::size_t count) {
    if (!source || count == 0)
        return nullptr;
    auto* copy = static_cast<T*>(BaseDLL::FastMalloc(count * sizeof(T)));
    std::memcpy(copy, source, count * sizeof(T));
    return copy;
}

} // namespace

ByteCode::ByteCode() noexcept
    : cells_(sharedCells[0]), cellsEnd_(sharedCells[0] + sharedCellCount) {}

ByteCode::~ByteCode() {
    clear();
}

ByteCode::Cell* ByteCode::sharedCode(Shared which) {
    return sharedCells[static_cast<int>(which)];
}

void ByteCode::pointAtShared(Shared which) {
    clear();
    cells_ = sharedCode(which);
    cellsEnd_ = cells_ + sharedCellCount;
}

void ByteCode::clear() {
    setShape(nullptr);
    delete[] callAnswers_;
    callAnswers_ = nullptr;
    callAnswerCount_ = 0;
    // Nothing else is owned in this state, and the static cells must not be freed.
    if (cells_ == sharedCells[0])
        return;
    // The other shared programs have no kinds either, so their static cells do not reach FastFree.
    if (cellKinds_) {
        for (std::size_t i = cellCount(); i-- > 0;) {
            switch (cellKinds_[i]) {
            case cellValue:
                TransientObject::recycle(pointerOf<TransientObject>(cells_[i]));
                break;
            case cellName:
                pointerOf<ZYQ_TableStringEntry>(cells_[i])->release();
                break;
            case cellCaseTable:
                delete pointerOf<JumpTable>(cells_[i]);
                break;
            default:
                break;
            }
        }
        BaseDLL::FastFree(cells_);
        BaseDLL::FastFree(cellKinds_);
    }
    BaseDLL::FastFree(lineStarts_);
    cells_ = sharedCells[0];
    cellsEnd_ = cells_ + sharedCellCount;
    cellKinds_ = nullptr;
    lineStarts_ = nullptr;
}

void ByteCode::setShape(std::unique_ptr<CallShape> shape) {
    shape_ = std::move(shape);
    // The stamp advances on every call, also when the shape is removed, so each clear() moves it
    // too.
    CallShape::advanceFitStamp();
}

void ByteCode::giveCallAnswers(std::span<const std::size_t> cells) {
    delete[] callAnswers_;
    callAnswers_ = nullptr;
    callAnswerCount_ = static_cast<std::uint32_t>(cells.size());
    if (cells.empty())
        return;
    callAnswers_ = new CallAnswer[cells.size()];
    // The cells keep raw addresses into the answer array, so the array must stay in place as long
    // as the code uses it.
    for (std::size_t i = 0; i < cells.size(); ++i)
        pointAtAnswer(cells_[cells[i]], callAnswers_[i]);
}

void ByteCode::pointAtAnswer(Cell& cell, CallAnswer& answer) {
    Cell address = pointerCell(&answer);
    // The top bits must be zero, or the shift would push part of the address out of the cell.
    assert(address >> (64 - callAnswerShift) == 0);
    // The low 16 bits keep what they held, and the address goes above them.
    cell = (cell & Cell{0xFFFF}) | address << callAnswerShift;
}

void ByteCode::takeOwnCallAnswers(const ByteCode& source) {
    callAnswerCount_ = source.callAnswerCount_;
    if (callAnswerCount_ == 0)
        return;
    callAnswers_ = new CallAnswer[callAnswerCount_];
    // Only an answered cell's high bits hold an address within the source's answers.
    Cell first = pointerCell(source.callAnswers_);
    for (std::size_t i = 0; i < cellCount(); i = nextInstruction(i)) {
        // The comparison below is unsigned: an address before the first answer wraps round to a
        // huge offset, so one test covers both ends of the range.
        Cell offset = (cells_[i] >> callAnswerShift) - first;
        if (offset < callAnswerCount_ * sizeof(CallAnswer))
            pointAtAnswer(cells_[i], callAnswers_[offset / sizeof(CallAnswer)]);
    }
}

void ByteCode::setCode(const Cell* cells, const std::uint8_t* kinds, std::size_t count,
                       const std::int64_t* lineStarts, std::int32_t lineCount) {
    // Cells are copied bit by bit, without cloning values or adding references, so ownership of
    // what they point at passes to this object and clear() will release it. The arguments must not
    // be this object's own arrays, which are freed here.
    clear();
    cells_ = copyArray(cells, count);
    cellsEnd_ = cells_ + count;
    cellKinds_ = copyArray(kinds, count);
    lineStarts_ = copyArray(lineStarts, static_cast<std::size_t>(lineCount));
    lineCount_ = lineCount;
}

void ByteCode::copyFrom(const ByteCode& source) {
    // Copying onto itself would clear the source before it is read.
    if (&source == this)
        return;
    clear();
    lineCount_ = source.lineCount_;
    if (source.isShared()) {
        cells_ = source.cells_;
        cellsEnd_ = source.cellsEnd_;
        return;
    }
    std::size_t count = source.cellCount();
    cells_ = copyArray(source.cells_, count);
    cellsEnd_ = cells_ + count;
    cellKinds_ = copyArray(source.cellKinds_, count);
    lineStarts_ = copyArray(source.lineStarts_, static_cast<std::size_t>(lineCount_));
    if (source.shape_)
        setShape(std::make_unique<CallShape>(*source.shape_));
    // Needs the copied cells and kinds, because it walks the new code by instruction.
    takeOwnCallAnswers(source);
    std::intptr_t distance =
        reinterpret_cast<std::intptr_t>(cells_) - reinterpret_cast<std::intptr_t>(source.cells_);
    // After the bitwise copy both codes refer to the same values, names and tables; this pass
    // gives the copy its own, so that either can be cleared alone.
    for (std::size_t i = count; i-- > 0;) {
        switch (cellKinds_[i]) {
        case cellAddress:
            // Addresses within the code move with it: with the source at 0x1000 and the copy at
            // 0x5000, a target of 0x1018 becomes 0x5018.
            cells_[i] = static_cast<Cell>(static_cast<std::intptr_t>(cells_[i]) + distance);
            break;
        case cellValue: {
            TransientObject* value = TransientObject::allocate();
            value->initCopy(*pointerOf<TransientObject>(cells_[i]));
            value->setStorage(TransientObject::storageConstant);
            cells_[i] = pointerCell(value);
            break;
        }
        case cellName:
            pointerOf<ZYQ_TableStringEntry>(cells_[i])->addReference();
            break;
        case cellCaseTable:
            cells_[i] = pointerCell(pointerOf<JumpTable>(cells_[i])->clone());
            break;
        default:
            break;
        }
    }
}

std::size_t ByteCode::memUsage() const {
    std::size_t count = cellCount();
    if (isShared())
        return 9 * count;
    // Ten cells over 3 lines count 90 + 12 + 40 = 142, before constant values and case tables are
    // added.
    std::size_t usage = 9 * count + 4 * static_cast<std::size_t>(lineCount_) + 40;
    for (std::size_t i = 0; i < count; ++i) {
        if (cellKinds_[i] == cellValue)
            usage += TransientObject::recordSize;
        else if (cellKinds_[i] == cellCaseTable)
            usage += pointerOf<JumpTable>(cells_[i])->memUsage();
    }
    return usage;
}

std::size_t ByteCode::nextInstruction(std::size_t index) const {
    std::size_t count = cellCount();
    std::size_t next = index + 1;
    if (!cellKinds_)
        return next;
    // With kinds 0, 0, 1, 0 and such an opcode at index 0, this skips cell 1, the loop skips cell
    // 2 and the next instruction is at 3.
    if (takesPlainOperand(opcodeOf(cells_[index])) && next < count && cellKinds_[next] == 0)
        ++next;
    while (next < count && cellKinds_[next] != 0)
        ++next;
    return next;
}

std::int32_t ByteCode::lineOfCell(std::int64_t index) const {
    if (index < 0 || !lineStarts_)
        return 1;
    std::int32_t line = 1;
    for (std::int32_t l = 1; l <= lineCount_; ++l) {
        if (lineStarts_[l - 1] > index)
            break;
        line = l;
    }
    return line;
}
