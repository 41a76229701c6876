// The handlers of indexing: a value becomes a reference that indexes address, the indexes pick
// the element or cell, which is read (or, for an assignment, kept by the reference).
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/MemberReference.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

using T = TransientObject;

constexpr std::int32_t modeAssign = 1;
constexpr std::uint32_t notIndexable = 8074;

// The list a value addresses by index: a list, or the list an object (a path: the object it
// names from the location) carries; null for anything else.
List* listOf(CallFrame& frame, const T& value) {
    if (value.getKind() == T::kindList)
        return static_cast<List*>(value.getPointer());
    T named;
    if (value.getKind() == T::kindPathVar) {
        named.setObjectFromPath(value.getPathVar(), frame.location());
        return listOf(frame, named);
    }
    NwObj* object = value.getKind() == T::kindObject ? value.getObjectIfObject() : nullptr;
    if (!object || !object->isKindOf(Node::Class()))
        return nullptr;
    TolvaneObject* carrier = static_cast<Node*>(object)->getCarrier();
    return carrier && carrier->isKindOf(List::Class()) ? static_cast<List*>(carrier) : nullptr;
}

void makeElementReference(CallFrame& frame) {
    std::int32_t mode = ByteCode::lowOf(frame.nextCell());
    T*& top = frame.values().top();
    List* list = top->getKind() == T::kindArray ? nullptr : listOf(frame, *top);
    if (top->getKind() != T::kindArray && !list) {
        frame.raiseError(notIndexable);
        return;
    }
    T* reference = T::allocate();
    if (list)
        reference->setListAccess(list, mode);
    else
        reference->setElementAccess(top, mode, 0);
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
                                    static_cast<std::uint64_t>(found.position));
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
    else
        frame.raiseError(notIndexable);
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
