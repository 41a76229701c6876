/*
 * Draws successor positions without replacement: refill() fills remaining_ with the candidates,
 * and each draw moves one of them into current_. A new pass begins in next() when starting_ is set
 * or nothing remains. With weights, remainingWeight_ follows remaining_ by subtraction during a
 * pass and is summed afresh whenever the list is read, trimmed or taken over. Code that replaces
 * remaining_ must therefore renew that sum as well.
 */
#include "KorvantCore/carriers/RandomIterator.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>
#include <vector>

// The weights are held by pointer and not copied, so they must outlive this object and its clones,
// which share them.
RandomIterator::RandomIterator(SelectionContainer arcs, const std::vector<double>* weights)
    : SelectionStrategy(arcs), weights_(weights) {
    stream_.setDefaultState();
    refill();
}

std::unique_ptr<SelectionStrategy> RandomIterator::clone() const {
    return std::make_unique<RandomIterator>(*this);
}

std::int32_t RandomIterator::candidates() const {
    const std::int32_t count = weighted() ? static_cast<std::int32_t>(weights_->size()) : 0;
    // With 3 weights and 5 successors the result is 3; with 5 weights and 3 successors it is 3 as
    // well. Without weights it is size().
    return count > 0 && size() >= count ? count : size();
}

void RandomIterator::refill() {
    remainingWeight_ = 0;
    remaining_.clear();
    const std::int32_t count = candidates();
    for (std::int32_t i = 0; i < count; ++i) {
        remaining_.push_back(i);
        if (weighted())
            remainingWeight_ += (*weights_)[i];
    }
}

void RandomIterator::reset() {
    SelectionStrategy::reset();
    refill();
}

void RandomIterator::onAccepted() {
    starting_ = true;
    // The current position moves to the end, and the flag makes the following next() refill even
    // if the pass still had successors left.
    current_ = size();
}

void RandomIterator::draw(std::size_t entry) {
    current_ = static_cast<std::int32_t>(remaining_[entry]);
    // The weight leaves the sum together with the entry, so remainingWeight_ keeps matching
    // remaining_.
    if (weighted())
        remainingWeight_ -= weightOf(current_);
    remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(entry));
}

std::int32_t RandomIterator::next() {
    if (starting_ || remaining_.empty()) {
        refill();
        starting_ = false;
    }
    // Still empty after a refill means there are no candidates; returning here leaves the stream
    // where it was.
    if (remaining_.empty())
        return end();
    const double u = stream_.nextUniform();
    if (!weighted()) {
        // With 4 successors left, u = 0.6 gives 2.4 and so entry 2. Should the product reach the
        // size itself, the last entry is taken.
        const auto k = static_cast<std::size_t>(u * static_cast<double>(remaining_.size()));
        draw(k < remaining_.size() ? k : remaining_.size() - 1);
        return currentElement();
    }
    // The target is a point on the weights laid end to end. With weights 2, 3 and 5 left, u = 0.4
    // gives target 4; the running sums are 2, then 5, so the second entry is drawn.
    const double target = u * remainingWeight_;
    double sum = 0;
    // The size stands for no entry with a positive weight found so far.
    std::size_t lastPositive = remaining_.size();
    for (std::size_t i = 0; i < remaining_.size(); ++i) {
        const double weight = weightOf(remaining_[i]);
        sum += weight;
        if (target <= sum) {
            draw(i);
            return currentElement();
        }
        if (weight > 0)
            lastPositive = i;
    }
    // The remaining weight, kept by subtraction, can exceed the sum of the weights left by
    // rounding; the draw then belongs to the last candidate that has any weight.
    if (lastPositive < remaining_.size())
        draw(lastPositive);
    return currentElement();
}

void RandomIterator::writeTo(ObjFileWriter& writer) const {
    SelectionStrategy::writeTo(writer);
    writer.writeKeyword("Sel_encountered");
    writer.writeSpacedInt(static_cast<int>(remaining_.size()));
    for (std::int64_t position : remaining_)
        writer.writeSpacedInt64(position);
    writer.writeKeyword("RNG");
    writer.writePackedBlock(stream_.packed());
}

void RandomIterator::readRemaining(ObjFileReader& reader) {
    remaining_.clear();
    // The successors are bound after reading (candidatesBound), so only negative positions go
    // now.
    reader.readCounted([&] {
        const std::int64_t position = reader.readInt64();
        if (position >= 0)
            remaining_.push_back(position);
    });
    sumRemainingWeight();
}

// Positions from the candidate count upwards go: with 3 candidates a saved list of 0, 4, 2 becomes
// 0, 2. The sum is then renewed, because the dropped positions may have carried weight.
void RandomIterator::candidatesBound() {
    const std::int32_t count = candidates();
    std::erase_if(remaining_, [count](std::int64_t position) { return position >= count; });
    sumRemainingWeight();
}

void RandomIterator::sumRemainingWeight() {
    remainingWeight_ = 0;
    if (!weighted())
        return;
    for (std::int64_t position : remaining_)
        remainingWeight_ += weightOf(position);
}

// Reads through weights_, so it may be called only while weighted() holds, and with a position
// that is not negative.
double RandomIterator::weightOf(std::int64_t position) const {
    return position < static_cast<std::int64_t>(weights_->size())
               ? (*weights_)[static_cast<std::size_t>(position)]
               : 0;
}

bool RandomIterator::readFrom(ObjFileReader& reader) {
    if (!SelectionStrategy::readFrom(reader))
        return false;
    // Both blocks are optional. One that is absent leaves the matching state as it was, and so
    // does a packed record that cannot be read; neither fails the read.
    if (std::strcmp(reader.peekKeyword(), "Sel_encountered") == 0) {
        reader.consumeKeyword();
        readRemaining(reader);
    }
    if (std::strcmp(reader.peekKeyword(), "RNG") == 0) {
        reader.consumeKeyword();
        RandomStream::Packed record;
        if (reader.readPackedBlock(record))
            stream_ = RandomStream::unpacked(record);
    }
    return true;
}

std::size_t RandomIterator::memUsage() const {
    return sizeof(*this) + remaining_.size() * sizeof(std::int64_t);
}

void RandomIterator::takePassStateFrom(const SelectionStrategy& read) {
    SelectionStrategy::takePassStateFrom(read);
    const auto* other = dynamic_cast<const RandomIterator*>(&read);
    if (!other)
        return;
    remaining_ = other->remaining_;
    stream_ = other->stream_;
    // The weights stay this object's own, so the list taken over is cut to its candidates and
    // remainingWeight_ is computed here instead of being copied.
    candidatesBound();
}
