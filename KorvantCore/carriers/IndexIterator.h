// The sequence rules: an inner iterator walks a list of successor positions with the linear or
// the cyclic rule, and this iterator maps its current entry to a connector. A sequence may name
// a successor several times; an entry that names no successor gives none.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"

class KORVANT_CORE_API IndexIterator : public SelectionStrategy {
public:
    // `sequence` walks the positions; `linear` tells which rule it follows.
    IndexIterator(SelectionContainer arcs, std::unique_ptr<SelectionStrategy> sequence,
                  bool linear);
    IndexIterator(const IndexIterator& other);

    std::unique_ptr<SelectionStrategy> clone() const override;
    void reset() override;
    std::int32_t currentIndex() const override { return sequence_->currentIndex(); }
    void onAccepted() override { sequence_->onAccepted(); }
    void onAcceptedAt(std::int32_t index) override;
    std::int32_t next() override;
    std::int32_t candidateCount() const override { return sequence_->size(); }
    std::int32_t availabilityTries() const override;
    void writeTo(ObjFileWriter& writer) const override;
    bool readFrom(ObjFileReader& reader) override;
    std::size_t memUsage() const override;
    // Also the sequence's pass.
    void takePassStateFrom(const SelectionStrategy& read) override;
    std::int32_t currentElement() override;

    const SelectionStrategy& sequence() const { return *sequence_; }

private:
    // After a unit has left to the successor at `position`, the sequence continues at that
    // successor's next entry from where it stands.
    void followTo(std::int32_t position);

    std::unique_ptr<SelectionStrategy> sequence_;
    bool linear_;
};
