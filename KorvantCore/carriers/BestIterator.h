// The best-first rule: the candidates of a pass are kept in a heap under a comparison and
// handed out highest-ranking first, one per next(); a pass begins afresh after a unit has left
// or once the heap is used up. The comparison tells whether one position ranks below another;
// of equal candidates the heap's steps alone decide the order (four come out 1, 3, 2, 4).
// Instances: the property rules over the successor connectors (compareAttribute) and the
// ranking inside the ratio rules over their entries (cmpAbsRatioDeficit).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/SelectionStrategy.h"

#include <vector>

template <class Compare> class KORVANT_CORE_API BestIterator : public SelectionStrategy {
public:
    BestIterator(SelectionContainer container, Compare compare);

    std::unique_ptr<SelectionStrategy> clone() const override;
    void reset() override;
    void onAccepted() override { markStarting(); }
    void onAcceptedAt(std::int32_t) override { markStarting(); }
    std::int32_t next() override;
    // After the plain state, the heap best first when it holds candidates.
    void writeTo(ObjFileWriter& writer) const override;
    // The heap read is built by pushing its positions in the order read; positions outside the
    // container are dropped.
    bool readFrom(ObjFileReader& reader) override;
    std::size_t memUsage() const override;
    void takePassStateFrom(const SelectionStrategy& read) override;

    // The next pass evaluates every candidate afresh: what is left of this pass is dropped, so
    // that it is neither saved nor read back under the comparisons of later counts.
    void markStarting() {
        starting_ = true;
        heap_.clear();
    }
    // A copy made with its owner refers to the owner's candidates and totals.
    void rebind(SelectionContainer container, Compare compare);
    const std::vector<std::int32_t>& heap() const { return heap_; }

private:
    // Whether the heap holds a pass over the candidates as they are: one filled before the
    // container changed may name positions it no longer has.
    bool passValid() const { return !heap_.empty() && passSize_ == size(); }
    bool ranksBelow(std::int32_t a, std::int32_t b) const {
        return compare_.ranksBelow(container_, a, b);
    }
    void push(std::vector<std::int32_t>& heap, std::int32_t position) const;
    // Moves the entry in the hole up while its parent ranks below it.
    void siftUp(std::vector<std::int32_t>& heap, std::size_t hole, std::int32_t position) const;
    std::int32_t pop(std::vector<std::int32_t>& heap) const;

    std::vector<std::int32_t> heap_;
    // The container's size when the heap was filled.
    std::int32_t passSize_ = 0;
    Compare compare_;
};
