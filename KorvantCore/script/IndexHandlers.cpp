// The handlers of indexing: a value becomes a reference that indexes address, the indexes pick
// the element or cell, which is read (or, for an assignment, kept by the reference).
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2DAtOnce.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFrameReturn.h"
#include "KorvantCore/script/CellCallSiteCache.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/MemberReference.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

using T = TransientObject;

constexpr std::int32_t modeAssign = 1;
constexpr std::uint32_t notAUnitClass = 8071;
constexpr std::uint32_t notIndexable = 8074;
constexpr std::uint32_t incompatibleRanges = 8079;

bool isListVariable(const T& value) {
    return value.getKind() == T::kindListVar || value.getKind() == T::kindDetachedListVar;
}

// The list of anything but a list variable that listOf answers, out of line so that listOf
// stays short.
[[gnu::noinline]] List* listOfOther(CallFrame& frame, const T& value) {
    if (value.getKind() != T::kindPathVar)
        return value.getList();
    T named;
    named.setObjectFromPath(value.getPathVar(), frame.location());
    return named.getList();
}

// The list a value addresses by index: a list, a list variable's list, or the list an object (a
// path: the object it names from the location) carries; null for anything else.
List* listOf(CallFrame& frame, const T& value) {
    // A list variable, a loop's common base, is answered here without the call into the value.
    if (isListVariable(value))
        return value.getPointer() ? static_cast<const ListVar*>(value.getPointer())->list()
                                  : nullptr;
    return listOfOther(frame, value);
}

// The object an object value or a path (from the location) stands for; null for anything else.
NwObj* objectOf(CallFrame& frame, const T& value) {
    if (value.getKind() != T::kindPathVar)
        return value.getObjectIfObject();
    T named;
    named.setObjectFromPath(value.getPathVar(), frame.location());
    return named.getObjectIfObject();
}

// The carrier of the node an object value (a path: the object it names) stands for; null for
// anything else.
TolvaneObject* carrierOf(CallFrame& frame, const T& value) {
    NwObj* object = objectOf(frame, value);
    return object && object->isKindOf(Node::Class()) ? static_cast<Node*>(object)->getCarrier()
                                                     : nullptr;
}

// An indexed member named as an assignment's target is read; an array read keeps the member,
// so that the changed array goes back through the member's own write. False after a failure.
bool readIndexedMember(CallFrame& frame, T*& top, T*& member) {
    T* value = T::allocate();
    frame.temporaries().push(value);
    if (!MemberReference::readCurrent(frame, *top, *value))
        return false;
    if (value->getKind() == T::kindError) {
        frame.fail(value->getErrorText());
        return false;
    }
    if (value->getKind() == T::kindArray) {
        member = top;
        // The copy takes the element; the member decides whether the whole may change.
        value->setStorage(1);
    }
    top = value;
    return true;
}

void makeElementReference(CallFrame& frame) {
    std::int32_t mode = ByteCode::lowOf(frame.nextCell());
    T*& top = frame.values().top();
    T* member = nullptr;
    if (top->getKind() == T::kindNameAccess && !readIndexedMember(frame, top, member))
        return;
    List* list = top->getKind() == T::kindArray ? nullptr : listOf(frame, *top);
    if (!list && isListVariable(*top)) {
        const char* name = static_cast<const ListVar*>(top->getPointer())->name();
        frame.fail(ResMessage::loadUtf8With1(ListVar::notInitialisedMessage,
                                             MsgArg::fromString(name ? name : ""))
                       .formatUtf8());
        return;
    }
    // A carrier that is no list is indexed through an access object: its member "PE".
    TolvaneObject* carrier =
        list || top->getKind() == T::kindArray ? nullptr : carrierOf(frame, *top);
    if (top->getKind() != T::kindArray && !list && !carrier) {
        frame.raiseError(notIndexable);
        return;
    }
    T* reference = T::allocate();
    if (list)
        reference->setListAccess(list, mode);
    else if (carrier)
        reference->setAccessObject(TolvaneObjectAccess::bind(carrier));
    else
        reference->setElementAccess(top, mode, 0, mode == modeAssign ? member : nullptr);
    frame.temporaries().push(reference);
    top = reference;
}

// The element of the array reference, kept as its position for an assignment, else read into
// a value that takes the reference's place.
void resolveElement(CallFrame& frame, T*& reference, const T* const* indexes, std::uint32_t count) {
    const T& array = *reference->accessedArray();
    ArrayElement::Position found =
        ArrayElement::locate(array, indexes, static_cast<std::int32_t>(count));
    if (found.error) {
        frame.raiseError(found.error);
        return;
    }
    if (reference->getInteger() == modeAssign) {
        reference->setElementAccess(reference->accessedArray(), modeAssign,
                                    static_cast<std::uint64_t>(found.position),
                                    reference->elementMember());
        return;
    }
    T* element = T::allocate();
    ArrayElement::read(array, found.position, *element);
    frame.temporaries().push(element);
    reference = element;
}

// The cell of the list reference: paths among the indexes name their objects; the reference
// keeps the indexes for an assignment, else the cell is read into a value in its place.
void resolveCell(CallFrame& frame, T*& reference, T* const* indexes, std::uint32_t count) {
    T* resolved[2] = {indexes[0], count > 1 ? indexes[1] : nullptr};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (resolved[i]->getKind() != T::kindPathVar)
            continue;
        T* object = T::allocate();
        object->setObjectFromPath(resolved[i]->getPathVar(), frame.location());
        frame.temporaries().push(object);
        resolved[i] = object;
    }
    reference->setListIndexes(resolved, static_cast<std::int32_t>(count));
    if (reference->getInteger() == modeAssign)
        return;
    T* cell = T::allocate();
    frame.temporaries().push(cell);
    if (MemberReference::read(frame, *reference, *cell))
        reference = cell;
}

// The carrier behind the access object answers its member "PE" with the indexes as arguments,
// read in place of the reference.
void resolveCarrierIndex(CallFrame& frame, T*& reference, T* const* indexes, std::uint32_t count) {
    T* element = T::allocate();
    frame.temporaries().push(element);
    MemberAccess request;
    request.mode = 0;
    request.result = element;
    request.name = MethodLanguageStatics::indexMemberName.getEntry();
    request.arguments = indexes;
    request.argumentCount = static_cast<std::int32_t>(count);
    if (!static_cast<TolvaneObject*>(reference->getPointer())->accessMember(request)) {
        MemberReference::raiseUnknown(frame, request.name);
        return;
    }
    if (element->getKind() == T::kindError) {
        frame.fail(element->getErrorText());
        return;
    }
    reference = element;
}

// Pops the one or two indexes and resolves the reference below them.
void resolveIndexes(CallFrame& frame) {
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    ValueStack& values = frame.values();
    T* const* indexes = &values[values.count() - count];
    T*& reference = values.fromTop(count);
    values.cutTo(values.count() - count);
    if (reference->getKind() == T::kindElementAccess)
        resolveElement(frame, reference, indexes, count);
    else if (reference->getKind() == T::kindListAccess && count >= 1 && count <= 2)
        resolveCell(frame, reference, indexes, count);
    else if (reference->getKind() == T::kindAccess)
        resolveCarrierIndex(frame, reference, indexes, count);
    else
        frame.raiseError(notIndexable);
}

// Fused cell access: the list a local stands for and the two indexes its sequence pushes, each
// a local or a constant; null when the compiled sequence has to run (no list, an array, a path
// among the indexes). Inline in both fused accesses: every access of a loop asks.
[[gnu::always_inline]] inline List* cellOperands(CallFrame& frame, const ByteCode::Cell* pc,
                                                 T* (&indexes)[2]) {
    for (int i = 0; i < 2; ++i) {
        const ByteCode::Cell* push = pc + 3 + 2 * i;
        indexes[i] = ByteCode::opcodeOf(push[0]) == static_cast<int>(Opcode::PushLocal)
                         ? frame.slot(ByteCode::lowOf(push[1]))
                         : ByteCode::pointerOf<T>(push[1]);
        if (indexes[i]->getKind() == T::kindPathVar)
            return nullptr;
    }
    const T& base = *frame.slot(ByteCode::lowOf(pc[0]));
    return base.getKind() == T::kindArray ? nullptr : listOf(frame, base);
}

// The table two integer indexes address by number, without resolving names: a table of
// exactly that class, whose index access takes nothing but the two numbers; null otherwise.
Table* tableByNumbers(List& list, T* const (&indexes)[2]) {
    return list.getClass() == Table::Class() && indexes[0]->getKind() == T::kindInteger &&
                   indexes[1]->getKind() == T::kindInteger
               ? static_cast<Table*>(&list)
               : nullptr;
}

// A cell read, pushed as the frame pushes an answer, or added at once to the number below it.
void pushCell(CallFrame& frame, T& cell) {
    if (!frame.addAnswerToTop(cell))
        frame.pushAnswer(cell);
}

// The cell of a local list read the whole way and pushed; a table's site learns what its format
// admits. Out of line, as the read below: the integer read at once stays short.
[[gnu::noinline]] void readCellValue(CallFrame& frame, const ByteCode::Cell* pc, List& list,
                                     Table* table, T* const (&indexes)[2]) {
    T cell;
    std::int32_t mode = ByteCode::lowOf(pc[2]);
    if (table) {
        std::int32_t column = indexes[0]->getInteger();
        CellCallSiteCache::learnRead(pc, *table, column);
        MemberReference::readTableCell(frame, *table, column, indexes[1]->getInteger(), mode, cell);
    } else {
        MemberReference::readCell(frame, list, indexes, 2, mode, cell);
    }
    pushCell(frame, cell);
}

// A cell that the site admits but that holds no integer to read at once (a text, a real, an
// empty cell), read without the format's checks and pushed: the site knows what they admit. The
// text of a text column, the read of a table of names, is shared with the cell at once; no
// addition takes it. Owning nothing, it goes into the frame's own operand record as pushAnswer
// would put it there, without asking its kind; a statement nested deeper than the records
// reach pushes it the general way.
[[gnu::noinline]] void readAdmittedCell(CallFrame& frame, const ByteCode::Cell* pc, Table& table,
                                        const ExtendListVector* column, T* const (&indexes)[2]) {
    T cell;
    const char* text = nullptr;
    if (List2D::readTextAtOnce(column, indexes[1]->getInteger(), text)) {
        cell.setStringShared(text);
        if (!frame.pushOwnOperand(cell))
            frame.pushAnswer(cell);
        return;
    }
    MemberReference::readAddressableTableCell(frame, table, indexes[0]->getInteger(),
                                              indexes[1]->getInteger(), ByteCode::lowOf(pc[2]),
                                              cell);
    pushCell(frame, cell);
}

// An integer read at once that no addition takes, pushed as the frame pushes an answer.
[[gnu::noinline]] void pushIntegerAnswer(CallFrame& frame, std::int32_t value) {
    T cell;
    cell.setInteger(value);
    frame.pushAnswer(cell);
}

// Fused: the cell of a local list read at once, without a reference, and pushed as the frame
// pushes an answer (a number leaves no temporary to release), or added at once to the number
// below it. An integer cell of a table by numbers, the loop's common read, makes no value of
// its own.
void localCellRead(CallFrame& frame) {
    ByteCode::Cell* pc = frame.pc();
    T* indexes[2];
    List* list = cellOperands(frame, pc, indexes);
    if (!list) {
        OpcodeTable::runAsCompiled(frame);
        return;
    }
    frame.setPc(pc + FusedInstructions::cellOperandCells(false));
    Table* table = tableByNumbers(*list, indexes);
    if (table && CellCallSiteCache::admitsRead(pc, *table, indexes[0]->getInteger(),
                                               indexes[1]->getInteger())) {
        const ExtendListVector* column = table->columnAtOnce(indexes[0]->getInteger());
        std::int32_t value = 0;
        if (!List2D::readIntegerAtOnce(column, indexes[1]->getInteger(), value))
            readAdmittedCell(frame, pc, *table, column, indexes);
        else if (!frame.addIntegerToTop(value))
            pushIntegerAnswer(frame, value);
        return;
    }
    readCellValue(frame, pc, *list, table, indexes);
}

// The value written into the cell of a list (a table by two numbers) as the assignment to its
// reference writes it; a path names its object from the frame's location.
void writeCellValue(CallFrame& frame, List& list, Table* table, T* const (&indexes)[2],
                    const T& value) {
    T named;
    const T* written = &value;
    if (value.getKind() == T::kindPathVar) {
        named.setObjectFromPath(value.getPathVar(), frame.location());
        written = &named;
    }
    if (table)
        MemberReference::writeTableCell(frame, *table, indexes[0]->getInteger(),
                                        indexes[1]->getInteger(), *written);
    else
        MemberReference::writeCell(frame, list, indexes, 2, *written);
}

// An integer or a text written at once into a table by numbers where the site admits it. Else
// the site learns what the table admits before the write goes the whole way: what that write
// sets off may take the table away.
[[gnu::always_inline]] inline bool writtenAtOnce(const ByteCode::Cell* pc, Table& table,
                                                 T* const (&indexes)[2], const T& value) {
    std::int32_t column = indexes[0]->getInteger();
    std::int32_t row = indexes[1]->getInteger();
    switch (value.getKind()) {
    case T::kindInteger:
        if (CellCallSiteCache::admitsIntegerWrite(pc, table, column, row) &&
            table.writeIntegerAtOnce(column, row, value.getInteger()))
            return true;
        CellCallSiteCache::learnIntegerWrite(pc, table, column);
        return false;
    case T::kindString:
        if (CellCallSiteCache::admitsTextWrite(pc, table, column, row) &&
            table.writeTextAtOnce(column, row, value.getString(), value.textLength()))
            return true;
        CellCallSiteCache::learnTextWrite(pc, table, column);
        return false;
    default:
        return false;
    }
}

// Fused: the value before the sequence written into the cell of a local list at once, as the
// assignment to its reference writes it. An integer or a text into a table by numbers, the
// loop's common write, makes no value of its own.
void localCellWrite(CallFrame& frame) {
    ByteCode::Cell* pc = frame.pc();
    T* indexes[2];
    List* list = cellOperands(frame, pc, indexes);
    if (!list) {
        OpcodeTable::runAsCompiled(frame);
        return;
    }
    frame.setPc(pc + FusedInstructions::cellOperandCells(true));
    const T* value = frame.values().pop();
    Table* table = tableByNumbers(*list, indexes);
    if (table && writtenAtOnce(pc, *table, indexes, *value))
        return;
    writeCellValue(frame, *list, table, indexes, *value);
}

// "Class:k": the live unit numbered k of a moving-unit class, void when there is none; k = 0
// keeps the object.
void indexedUnit(CallFrame& frame) {
    const std::int32_t number = ByteCode::lowOf(frame.nextCell());
    T*& top = frame.values().top();
    NwObj* object = objectOf(frame, *top);
    if (!object || !object->isKindOf(MatToken::Class())) {
        frame.raiseError(notAUnitClass);
        return;
    }
    if (number == 0)
        return;
    MatToken* unit = static_cast<MatToken*>(object)->findInstance(number);
    if (!unit) {
        top = &MethodLanguageStatics::voidValue;
        return;
    }
    T* value = T::allocate();
    value->setObject(unit);
    frame.temporaries().push(value);
    top = value;
}

// A number becomes an index value; other values stay as they are.
void makeIndex(CallFrame& frame) {
    T*& top = frame.values().top();
    if (top->getKind() != T::kindInteger && top->getKind() != T::kindReal)
        return;
    T* index = T::allocate();
    index->setIndex(top->numericValue());
    frame.temporaries().push(index);
    top = index;
}

// The bounds a range form pops, by their places among from-column, from-row, to-column and
// to-row: one from-column (1, or -1 as the compiler writes a lone bound), a from-cell (-2),
// two columns (2) or two cells (4).
struct RangeForm {
    std::uint32_t count;
    std::int8_t places[4];
};

bool rangeFormOf(std::int32_t form, RangeForm& out) {
    switch (form) {
    case 1:
    case -1:
        out = {1, {0, -1, -1, -1}};
        return true;
    case -2:
        out = {2, {0, 1, -1, -1}};
        return true;
    case 2:
        out = {2, {0, 2, -1, -1}};
        return true;
    case 4:
        out = {4, {0, 1, 2, 3}};
        return true;
    default:
        return false;
    }
}

// A list range of the popped bounds: each a copy, void ones absent.
void makeRange(CallFrame& frame) {
    RangeForm form;
    if (!rangeFormOf(ByteCode::lowOf(frame.nextCell()), form)) {
        frame.raiseError(incompatibleRanges);
        return;
    }
    ValueStack& values = frame.values();
    T* bounds[4] = {nullptr, nullptr, nullptr, nullptr};
    for (std::uint32_t i = 0; i < form.count; ++i) {
        const T& bound = *values.fromTop(form.count - 1 - i);
        if (bound.getKind() == T::kindVoid)
            continue;
        T* copy = T::allocate();
        copy->assign(bound);
        copy->makeOwned();
        bounds[form.places[i]] = copy;
    }
    values.cutTo(values.count() - form.count);
    T* range = T::allocate();
    range->setListRange(bounds);
    frame.pushTemporary(range);
}

// The list of the list variable in row n of the list the "?" object carries, not owned; void
// when there is no such row or it holds no list.
void pushQueryRowList(CallFrame& frame) {
    std::int32_t row = ByteCode::lowOf(frame.nextCell());
    T query;
    query.setObjectOrAccess(frame.self());
    const List* rows = query.getList();
    List* held = nullptr;
    if (rows && row >= 1 && row <= rows->lastUsedRow()) {
        T cell;
        rows->getCell(1, row, cell);
        held = isListVariable(cell) ? cell.getList() : nullptr;
    }
    if (!held) {
        frame.values().push(&MethodLanguageStatics::voidValue);
        return;
    }
    T* value = T::allocate();
    value->setTimeSequence(held, false);
    frame.pushTemporary(value);
}

} // namespace

void installIndexHandlers(OpcodeTable& table) {
    table.set(Opcode::MakeRange, &makeRange);
    table.set(Opcode::MakeElementReference, &makeElementReference);
    table.set(Opcode::IndexReference, &resolveIndexes);
    table.set(Opcode::IndexValue, &resolveIndexes);
    table.set(Opcode::MakeIndex, &makeIndex);
    table.set(Opcode::IndexedUnit, &indexedUnit);
    table.set(Opcode::PushQueryRowList, &pushQueryRowList);
    table.setFused(FusedInstructions::localCellRead, &localCellRead);
    table.setFused(FusedInstructions::localCellWrite, &localCellWrite);
}
