/*
 * Keeps two cursors in step: the sequence holds the real position and its pass state, and current_
 * here is the connector looked up from the entry at that position. next() moves the sequence first
 * and maps afterwards. An acceptance at a given connector searches the sequence for it and moves
 * the sequence there before telling it. Reset, saving, reading and taking over a pass state handle
 * the base part first and the sequence second, an order that writing and reading must share.
 */
#include "KorvantCore/carriers/IndexIterator.h"

IndexIterator::IndexIterator(SelectionContainer arcs, std::unique_ptr<SelectionStrategy> sequence,
                             bool linear)
    : SelectionStrategy(arcs), sequence_(std::move(sequence)), linear_(linear) {}

// The sequence has a single owner, so a copy clones it and walks on independently.
IndexIterator::IndexIterator(const IndexIterator& other)
    : SelectionStrategy(other), sequence_(other.sequence_->clone()), linear_(other.linear_) {}

std::unique_ptr<SelectionStrategy> IndexIterator::clone() const {
    return std::make_unique<IndexIterator>(*this);
}

void IndexIterator::reset() {
    SelectionStrategy::reset();
    sequence_->reset();
}

std::int32_t IndexIterator::next() {
    sequence_->next();
    return currentElement();
}

// Maps the entry to a connector; size() stands for none. With 3 connectors and entries {2, 0, 7},
// entry 0 gives 2 and entry 2 gives 3, which is none.
std::int32_t IndexIterator::currentElement() {
    const std::int32_t entry = sequence_->currentElement();
    const std::vector<std::int32_t>& entries = *sequence_->container().entries;
    if (entry >= sequence_->size() || entries[entry] < 0 || entries[entry] >= size())
        current_ = size();
    else
        current_ = entries[entry];
    return current_;
}

void IndexIterator::onAcceptedAt(std::int32_t index) {
    followTo(index);
    sequence_->onAccepted();
}

// Searches from the present entry onwards, then from the beginning. With entries {0, 1, 0, 2}
// standing at index 1, connector 0 is found at index 2, not 0. A connector that the sequence does
// not name leaves it standing.
void IndexIterator::followTo(std::int32_t position) {
    if (position == currentElement())
        return;
    const std::int32_t length = sequence_->size();
    if (position < 0 || position >= size()) {
        // The length is past the last entry, so currentElement() then answers none.
        sequence_->setCurrent(length);
        return;
    }
    const std::vector<std::int32_t>& entries = *sequence_->container().entries;
    const std::int32_t from = sequence_->currentElement();
    for (std::int32_t i = from; i < length; ++i)
        if (entries[i] == position) {
            sequence_->setCurrent(i);
            return;
        }
    for (std::int32_t i = 0; i < from && i < length; ++i)
        if (entries[i] == position) {
            sequence_->setCurrent(i);
            return;
        }
}

std::int32_t IndexIterator::availabilityTries() const {
    // A linear walk counts the entries left: 5 entries standing at index 3 leave 2 tries.
    if (!linear_)
        return sequence_->size();
    return sequence_->starting() ? sequence_->size()
                                 : sequence_->size() - sequence_->currentIndex();
}

void IndexIterator::writeTo(ObjFileWriter& writer) const {
    SelectionStrategy::writeTo(writer);
    sequence_->writeTo(writer);
}

bool IndexIterator::readFrom(ObjFileReader& reader) {
    return SelectionStrategy::readFrom(reader) && sequence_->readFrom(reader);
}

std::size_t IndexIterator::memUsage() const {
    return sizeof(*this) + sequence_->memUsage();
}

void IndexIterator::takePassStateFrom(const SelectionStrategy& read) {
    SelectionStrategy::takePassStateFrom(read);
    if (const auto* other = dynamic_cast<const IndexIterator*>(&read))
        sequence_->takePassStateFrom(*other->sequence_);
}
