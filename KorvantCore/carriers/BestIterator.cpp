#include "KorvantCore/carriers/BestIterator.h"

#include "KorvantCore/carriers/cmpAbsRatioDeficit.h"
#include "KorvantCore/carriers/compareAttribute.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

template <class Compare>
BestIterator<Compare>::BestIterator(SelectionContainer container, Compare compare)
    : SelectionStrategy(container), compare_(compare) {}

template <class Compare> std::unique_ptr<SelectionStrategy> BestIterator<Compare>::clone() const {
    return std::make_unique<BestIterator>(*this);
}

template <class Compare> void BestIterator<Compare>::reset() {
    SelectionStrategy::reset();
    heap_.clear();
}

template <class Compare>
void BestIterator<Compare>::rebind(SelectionContainer container, Compare compare) {
    container_ = container;
    compare_ = compare;
}

template <class Compare>
void BestIterator<Compare>::siftUp(std::vector<std::int32_t>& heap, std::size_t hole,
                                   std::int32_t position) const {
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        if (!ranksBelow(heap[parent], position))
            break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = position;
}

template <class Compare>
void BestIterator<Compare>::push(std::vector<std::int32_t>& heap, std::int32_t position) const {
    heap.push_back(position);
    siftUp(heap, heap.size() - 1, position);
}

template <class Compare>
std::int32_t BestIterator<Compare>::pop(std::vector<std::int32_t>& heap) const {
    const std::int32_t top = heap.front();
    const std::int32_t last = heap.back();
    heap.pop_back();
    const std::size_t count = heap.size();
    if (count == 0)
        return top;
    std::size_t hole = 0;
    // The higher-ranking child moves up, the right one unless it ranks below the left one.
    while (2 * hole + 2 < count) {
        std::size_t child = 2 * hole + 2;
        if (ranksBelow(heap[child], heap[child - 1]))
            --child;
        heap[hole] = heap[child];
        hole = child;
    }
    if (2 * hole + 2 == count) {
        heap[hole] = heap[2 * hole + 1];
        hole = 2 * hole + 1;
    }
    siftUp(heap, hole, last);
    return top;
}

template <class Compare> std::int32_t BestIterator<Compare>::next() {
    if (starting_) {
        starting_ = false;
        heap_.clear();
    }
    if (!passValid()) {
        heap_.clear();
        if (size() == 0) {
            current_ = 0;
            return end();
        }
        passSize_ = size();
        for (std::int32_t position = 0; position < size(); ++position)
            push(heap_, position);
    }
    current_ = pop(heap_);
    return currentElement();
}

template <class Compare> void BestIterator<Compare>::writeTo(ObjFileWriter& writer) const {
    SelectionStrategy::writeTo(writer);
    if (!passValid())
        return;
    writer.writeKeyword("Sel_incPriority");
    writer.writeSpacedInt(static_cast<int>(heap_.size()));
    std::vector<std::int32_t> order = heap_;
    while (!order.empty())
        writer.writeSpacedInt(pop(order));
}

template <class Compare> bool BestIterator<Compare>::readFrom(ObjFileReader& reader) {
    if (!SelectionStrategy::readFrom(reader))
        return false;
    heap_.clear();
    passSize_ = size();
    if (std::strcmp(reader.peekKeyword(), "Sel_incPriority") == 0) {
        reader.consumeKeyword();
        reader.readCounted([&] {
            const std::int32_t position = reader.readInt();
            if (position >= 0 && position < size())
                push(heap_, position);
        });
    }
    // An older form of the heap, whose entries no longer mean anything.
    if (std::strcmp(reader.peekKeyword(), "Sel_decPriority") == 0) {
        reader.consumeKeyword();
        reader.readCounted([&] { reader.readInt(); });
    }
    return true;
}

template <class Compare> std::size_t BestIterator<Compare>::memUsage() const {
    return sizeof(*this) + heap_.capacity() * sizeof(std::int32_t);
}

template <class Compare>
void BestIterator<Compare>::takePassStateFrom(const SelectionStrategy& read) {
    SelectionStrategy::takePassStateFrom(read);
    if (const auto* other = dynamic_cast<const BestIterator*>(&read)) {
        heap_ = other->heap_;
        passSize_ = other->passSize_;
    }
}

template class BestIterator<compareAttribute>;
template class BestIterator<cmpAbsRatioDeficit>;
