/*
 * Builds and edits a linked list of code cells. Emitting fills the free cell at the end and makes
 * sure another follows it, while inserting links a fresh cell between written ones; both leave
 * existing cells at their addresses, so pointers to them stay good. start must run before anything
 * is emitted, because it supplies the arena and the first free cell. Values, counted names and
 * branch lists belong to their cells until reset releases them or forget lets them go.
 */
#include "KorvantCore/script/CodeList.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CaseTable.h"
#include "KorvantCore/script/ConstSymbol.h"
#include "KorvantCore/script/ScratchArena.h"
#include "KorvantCore/script/TransientObject.h"

bool CodeCell::isLineCell() const {
    return kind == 0 && (opcode() == CodeList::lineMarker ||
                         opcode() == static_cast<std::int32_t>(Opcode::EndStatement));
}

void CodeList::start(ScratchArena& arena) {
    arena_ = &arena;
    head_ = {0, 0, nullptr, nullptr};
    // Counts the head; link adds one for the free tail, so an empty list has a count of 2.
    count_ = 1;
    current_ = &head_;
    CodeCell* tail = newCell(0, freeCell);
    link(tail, &head_);
    current_ = tail;
}

void CodeList::releaseCell(CodeCell& cell) {
    switch (cell.kind) {
    case ByteCode::cellValue:
        TransientObject::recycle(ByteCode::pointerOf<TransientObject>(cell.value));
        break;
    case ByteCode::cellName:
        ByteCode::pointerOf<ZYQ_TableStringEntry>(cell.value)->release();
        break;
    case ByteCode::cellCaseTable:
        delete ByteCode::pointerOf<CaseBranchList>(cell.value);
        break;
    // The list owns nothing through the other kinds, symbols and cell references among them, so
    // their cells stay as they are.
    default:
        return;
    }
    // Turned into a plain cell, so that a second release finds nothing to free.
    cell.kind = 0;
    cell.value = 0;
}

void CodeList::reset() {
    for (CodeCell* cell = head_.next; cell; cell = cell->next)
        releaseCell(*cell);
    forget();
}

void CodeList::forget() {
    if (arena_)
        start(*arena_);
}

CodeCell* CodeList::newCell(std::uint8_t kind, ByteCode::Cell value) {
    auto* cell = static_cast<CodeCell*>(arena_->allocate(sizeof(CodeCell)));
    *cell = {value, kind, nullptr, nullptr};
    return cell;
}

void CodeList::link(CodeCell* cell, CodeCell* after) {
    cell->previous = after;
    cell->next = after->next;
    if (after->next)
        after->next->previous = cell;
    after->next = cell;
    ++count_;
}

// Leaves current_ where it is, so the free tail must not be passed, nor the head, which has no
// previous cell.
void CodeList::unlink(CodeCell* cell) {
    cell->previous->next = cell->next;
    if (cell->next)
        cell->next->previous = cell->previous;
    --count_;
}

CodeCell* CodeList::write(std::uint8_t kind, ByteCode::Cell value) {
    CodeCell* cell = current_;
    cell->value = value;
    cell->kind = kind;
    advance();
    return cell;
}

void CodeList::advance() {
    if (!current_->next) {
        CodeCell* tail = newCell(0, freeCell);
        link(tail, current_);
    }
    current_ = current_->next;
}

CodeCell* CodeList::emitOp(std::int32_t opcode) {
    return write(0, static_cast<ByteCode::Cell>(opcode));
}

CodeCell* CodeList::emitInt(std::int32_t value) {
    return write(ByteCode::cellInteger, ByteCode::integerCell(value));
}

CodeCell* CodeList::emitPair(std::int32_t low, std::int32_t high) {
    return write(ByteCode::cellPair, ByteCode::pairCell(low, high));
}

CodeCell* CodeList::emitFunctionSymbol(const FuncSymbol* symbol) {
    return write(ByteCode::cellSymbol, ByteCode::pointerCell(symbol));
}

CodeCell* CodeList::emitConstantSymbol(const ConstSymbol* symbol) {
    return write(ByteCode::cellBuiltinValue, ByteCode::pointerCell(symbol->value()));
}

CodeCell* CodeList::emitValue(TransientObject* value) {
    return write(ByteCode::cellValue, ByteCode::pointerCell(value));
}

CodeCell* CodeList::emitName(ZYQ_TableStringEntry* name) {
    name->addReference();
    return write(ByteCode::cellName, ByteCode::pointerCell(name));
}

CodeCell* CodeList::emitNameText(const char* text) {
    return write(ByteCode::cellName, ByteCode::pointerCell(ZYQ_TableStringEntry::intern(text)));
}

CodeCell* CodeList::emitCellRef(CodeCell* target) {
    return write(ByteCode::cellReference, ByteCode::pointerCell(target));
}

CodeCell* CodeList::emitBranchList(void* branches) {
    return write(ByteCode::cellCaseTable, ByteCode::pointerCell(branches));
}

CodeCell* CodeList::insertBeforeMarkers(std::uint8_t kind, ByteCode::Cell value) {
    if (empty())
        return write(kind, value);
    CodeCell* after = last();
    // For cells A, marker, marker the walk stops at A and the new cell lands before the first
    // marker; with markers alone it stops at the head.
    while (after != &head_ && after->isLineCell())
        after = after->previous;
    if (after == last())
        return write(kind, value);
    return insertAfter(kind, value, after);
}

CodeCell* CodeList::insertAfter(std::uint8_t kind, ByteCode::Cell value, CodeCell* cell) {
    // A cell linked behind the free one would leave that free cell in the middle of the code, so
    // it is filled instead.
    if (cell == current_)
        return write(kind, value);
    CodeCell* inserted = newCell(kind, value);
    link(inserted, cell);
    return inserted;
}

CodeCell* CodeList::insertBefore(std::uint8_t kind, ByteCode::Cell value, CodeCell* cell) {
    return insertAfter(kind, value, cell->previous);
}

void CodeList::emitLineMarker(std::int32_t line) {
    ByteCode::Cell marker = ByteCode::pairCell(lineMarker, line);
    CodeCell* previous = last();
    if (previous->kind == 0 && previous->opcode() == lineMarker && previous != &head_) {
        previous->value = marker;
        return;
    }
    write(0, marker);
}

// Relinks without copying, so count_ and pointers to the cells still hold. For cells A B C D with
// first at B and end at D, lastMoved is C and the result is A D B C. Nothing happens for an empty
// range or one that already ends at the last written cell.
void CodeList::moveToEnd(CodeCell* first, CodeCell* end) {
    CodeCell* lastMoved = end ? end->previous : last();
    if (!first || first == current_ || lastMoved == last() || first == end)
        return;
    // Cut [first, lastMoved] out and put it before the free tail.
    first->previous->next = lastMoved->next;
    lastMoved->next->previous = first->previous;
    CodeCell* before = current_->previous;
    before->next = first;
    first->previous = before;
    lastMoved->next = current_;
    current_->previous = lastMoved;
}
