/*
 * Stores value pointers in order, appending at the end and moving from the room inside the object
 * to a heap block once that is full. Growth keeps the order and the count, but a pointer obtained
 * from items() may be stale after it. The destructor frees the block and not the values, so
 * releaseValues has to run first when they are to go back to the pool.
 */
#include "KorvantCore/script/InlinePtrVector.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>

InlinePtrVector::~InlinePtrVector() {
    if (!isInline())
        BaseDLL::FastFree(items_);
}

void InlinePtrVector::reserve(std::uint32_t n) {
    if (n <= capacity_)
        return;
    // The room is part of the object and can't be reallocated, so the first move copies the items
    // out; later growth reallocates the block.
    if (capacity_ == inlineCapacity) {
        auto** block = static_cast<TransientObject**>(BaseDLL::FastMalloc(n * sizeof(void*)));
        std::memcpy(block, items_, count_ * sizeof(void*));
        items_ = block;
    } else {
        items_ = static_cast<TransientObject**>(BaseDLL::FastRealloc(items_, n * sizeof(void*)));
    }
    capacity_ = n;
}

void InlinePtrVector::grow() {
    reserve(capacity_ * 2);
}

void InlinePtrVector::append(TransientObject* value) {
    if (count_ == capacity_)
        grow();
    items_[count_++] = value;
}

void InlinePtrVector::initHeap(std::uint32_t n) {
    if (!isInline())
        BaseDLL::FastFree(items_);
    items_ = static_cast<TransientObject**>(BaseDLL::FastMalloc(n * sizeof(void*)));
    capacity_ = n;
    count_ = 0;
}

void InlinePtrVector::releaseValues() {
    // The test comes before the decrement, so the last pass handles index 0 and an empty vector
    // releases nothing.
    for (std::uint32_t i = count_; i-- > 0;)
        TransientObject::recycle(items_[i]);
    count_ = 0;
}

std::size_t InlinePtrVector::memUsage() const {
    std::size_t usage = isInline() ? 144 : 144 + 8 * static_cast<std::size_t>(capacity_);
    for (std::uint32_t i = 0; i < count_; ++i) {
        const TransientObject* value = items_[i];
        usage += 32;
        if (!value || !value->ownsValue())
            continue;
        switch (value->getKind()) {
        case TransientObject::kindTimeSequence:
        case TransientObject::kindListVar:
            usage += static_cast<const Object*>(value->getPointer())->memUsage() + 32;
            break;
        case TransientObject::kindString:
            usage += std::strlen(value->getString()) + 33;
            break;
        case TransientObject::kindPathVar: {
            const PathVar* path = value->getPathVar();
            // On top of the 32 per item, a path with two separators adds 64 + 8 * 3 = 88; a null
            // path adds 48.
            usage += path && path->kind() == PathVar::kindPath
                         ? 64 + 8 * static_cast<std::size_t>(path->separatorCount() + 1)
                         : 48;
            break;
        }
        default:
            break;
        }
    }
    return usage;
}
