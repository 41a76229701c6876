// The chromosome of the allocation codings: one value per gene, the gene names in column 0.
#pragma once

#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/registry/ListFactory.h"

class KORVANT_CORE_API AllocationChromosome : public Chromosome {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static const ListFactory::Registration factory;
    static constexpr std::uint32_t allocationHeading = 8139;

    AllocationChromosome(const AllocationChromosome* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new AllocationChromosome(this, mode); }
    const char* classKeyword() const override { return "allocChromosome"; }

    void setUpColumns() override;
    // Each gene redrawn from its coding while the mutation chance holds (void without coding).
    void mutate(std::int32_t generation) override;
    // Two-point crossover: the genes of a segment change places; the names stay.
    void crossover(Chromosome& other, std::int32_t generation) override;
};
