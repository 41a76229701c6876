// The random rule: successors in random order without repetition within a pass, uniformly or
// in proportion to weights, from a stream of its own. Successors beyond the weights are never
// drawn; weights beyond the successors are ignored.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/events/RandomStream.h"

class KORVANT_CORE_API RandomIterator : public SelectionStrategy {
public:
    // `weights` belong to the settings (none or empty: uniform); the stream starts unseeded.
    RandomIterator(SelectionContainer arcs, const std::vector<double>* weights);

    std::unique_ptr<SelectionStrategy> clone() const override;
    void reset() override;
    void onAccepted() override;
    void onAcceptedAt(std::int32_t) override { onAccepted(); }
    std::int32_t next() override;
    void writeTo(ObjFileWriter& writer) const override;
    bool readFrom(ObjFileReader& reader) override;
    std::size_t memUsage() const override;
    // Also the successors left in the pass and the stream's state.
    void takePassStateFrom(const SelectionStrategy& read) override;
    // Successors read for the pass that the rule does not draw from are dropped.
    void candidatesBound() override;

    RandomStream& stream() { return stream_; }
    const std::vector<std::int64_t>& remaining() const { return remaining_; }

private:
    // The number of successors that take part in a pass.
    std::int32_t candidates() const;
    bool weighted() const { return weights_ && !weights_->empty(); }
    void refill();
    void draw(std::size_t entry);
    void readRemaining(ObjFileReader& reader);
    // Positions without a weight count for nothing.
    void sumRemainingWeight();
    double weightOf(std::int64_t position) const;

    const std::vector<double>* weights_;
    double remainingWeight_ = 0;
    std::vector<std::int64_t> remaining_;
    RandomStream stream_;
};
