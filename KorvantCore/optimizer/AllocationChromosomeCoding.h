// The codings that allocate one value per gene, from ranges or from sets: gene names in column
// 0, allocation chromosomes, and always mutation (never inversion).
#pragma once

#include "KorvantCore/optimizer/ChromosomeCoding.h"

class KORVANT_CORE_API AllocationChromosomeCoding : public ChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    AllocationChromosomeCoding(const AllocationChromosomeCoding* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;

    // The rows of column 0.
    std::int32_t geneCount() const override;
    std::unique_ptr<Chromosome> newChromosome() const override;
    // The gene names come along.
    std::unique_ptr<Chromosome> chromosomeFromColumn(std::int32_t column) const override;
    std::unique_ptr<Chromosome> randomChromosome() override;

protected:
    bool refusesMutation() const override { return true; }
    // Column and row headers, column 0 of strings.
    void setUpNewCoding();
};
