// The handlers of indexing: a value becomes a reference that indexes address, the indexes pick
// the element, which is read (or, for an assignment, kept as the reference's position).
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

using T = TransientObject;

constexpr std::int32_t modeAssign = 1;
constexpr std::uint32_t notIndexable = 8074;

void makeElementReference(CallFrame& frame) {
    std::int32_t mode = ByteCode::lowOf(frame.nextCell());
    T*& top = frame.values().top();
    if (top->getKind() != T::kindArray) {
        frame.raiseError(notIndexable);
        return;
    }
    T* reference = T::allocate();
    reference->setElementAccess(top, mode, 0);
    frame.temporaries().push(reference);
    top = reference;
}

// Pops the indexes; the element reference below them is resolved to its element: kept as the
// reference's position for an assignment, else read into a value that takes its place.
void resolveIndexes(CallFrame& frame) {
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    ValueStack& values = frame.values();
    const T* const* indexes = &values[values.count() - count];
    T*& reference = values.fromTop(count);
    values.cutTo(values.count() - count);
    if (reference->getKind() != T::kindElementAccess) {
        frame.raiseError(notIndexable);
        return;
    }
    const T& array = *reference->accessedArray();
    ArrayElement::Position found =
        ArrayElement::locate(array, indexes, static_cast<std::int32_t>(count));
    if (found.error) {
        frame.raiseError(found.error);
        return;
    }
    if (reference->getInteger() == modeAssign) {
        reference->setElementAccess(reference->accessedArray(), modeAssign,
                                    static_cast<std::uint64_t>(found.position));
        return;
    }
    T* element = T::allocate();
    ArrayElement::read(array, found.position, *element);
    frame.temporaries().push(element);
    reference = element;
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

} // namespace

void installIndexHandlers(OpcodeTable& table) {
    table.set(Opcode::MakeElementReference, &makeElementReference);
    table.set(Opcode::IndexReference, &resolveIndexes);
    table.set(Opcode::IndexValue, &resolveIndexes);
    table.set(Opcode::MakeIndex, &makeIndex);
}
