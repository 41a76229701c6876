// The chromosome of a sequence coding: an ordering of the coding's items. When the coding limits
// the positions of items, the operators keep to those limits: mutations and inversions test each
// exchange, the crossover moves chains of values only where they are allowed, a mutation plan
// prescribes a number of mutations with limited displacement, and a random chromosome is built
// item by item, the most restricted first.
#pragma once

#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/registry/ListFactory.h"

#include <vector>

class SequenceChromosomeCoding;

class KORVANT_CORE_API SequenceChromosome : public Chromosome {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static const ListFactory::Registration factory;

    SequenceChromosome(const SequenceChromosome* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new SequenceChromosome(this, mode); }
    const char* classKeyword() const override { return "sequenceChromosome"; }

    void setUpColumns() override;
    // The constrained construction when the coding has a placement order, else the shuffle.
    bool randomize() override;
    void mutate(std::int32_t generation) override;
    void invert(std::int32_t generation) override;
    void crossover(Chromosome& other, std::int32_t generation) override;

    // The plan mutation ("Fixed number of mutations") for the generation.
    void planMutation(std::int32_t generation);
    // PMX of the donor's segment into this chromosome, moving only the chains whose values may
    // stand where they go; whether any group was moved.
    bool constrainedCrossover(const Chromosome& donor, std::int32_t first, std::int32_t last);
    // Builds a random order that keeps every item's positions; false after the coding's number
    // of attempts.
    bool constrainedConstruction();

private:
    // The positions an item may take, cut to 1..n in their stored order; unrestricted when the
    // item has no constraint list.
    struct Allowed {
        bool restricted = false;
        std::vector<std::int32_t> positions;
        bool admits(std::int32_t position) const;
    };
    Allowed allowedFor(const TransientObject& value) const;
    Allowed allowedAt(std::int32_t row) const;
    SequenceChromosomeCoding* sequenceCoding() const;
    bool restricted() const;
    // Moves the values one step along the group: each to the next position, the last to the
    // first.
    void moveGroup(const std::vector<std::int32_t>& group);
    // Up to the coding's number of trials, a new segment each, until a try moves a group.
    void constrainedCrossoverTrials(const Chromosome& donor);
};
