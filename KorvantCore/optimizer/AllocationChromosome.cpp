/*
 * A chromosome whose genes are independent values, so that mutation can redraw one gene and
 * crossover can exchange a segment without repairing the rest. The chances and the segment come
 * from Chromosome, the new gene values from the coding.
 */
#include "KorvantCore/optimizer/AllocationChromosome.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"

XQHRuntimeClass AllocationChromosome::myXQHRuntimeClass = {
    &Chromosome::myXQHRuntimeClass, 0, 0, "AllocationChromosome", sizeof(AllocationChromosome)};
std::int32_t AllocationChromosome::classNumber = 0;

// Made as a shell, without headings or column types, as the constructor leaves a shell bare.
const ListFactory::Registration AllocationChromosome::factory{
    "allocChromosome",
    [](NwObj*) -> TolvaneObject* { return new AllocationChromosome(nullptr, List::shell); }};

AllocationChromosome::AllocationChromosome(const AllocationChromosome* prototype, int creationMode)
    : Chromosome(prototype, creationMode) {
    // Called here and not in the base constructor, where the virtual setUpColumns would not yet
    // reach this class. A copy skips it.
    if (!prototype && creationMode != shell)
        setUpNew(true);
}

const XQHRuntimeClass* AllocationChromosome::getClass() const {
    return &myXQHRuntimeClass;
}

void AllocationChromosome::setUpColumns() {
    ChromosomeCoding::writeHeading(*this, 0, defineSetHeading);
    ChromosomeCoding::writeHeading(*this, 1, allocationHeading);
}

void AllocationChromosome::mutate(std::int32_t generation) {
    // Read once before the loop, so all genes are tested against the same parameters.
    const ChromosomeCoding::OperatorParameters held = parameters();
    ChromosomeCoding* source = coding();
    const std::int32_t n = geneRows();
    TransientObject gene;
    for (std::int32_t row = 1; row <= n; ++row) {
        if (!mutationChance(held, generation))
            continue;
        // Emptied for each gene; otherwise a gene for which the coding draws nothing would receive
        // the value of the row before.
        gene.setVoid();
        if (source)
            source->randomGene(row, gene);
        if (gene.getKind() == TransientObject::kindVoid)
            clearCell(1, row, true);
        else
            setCell(1, row, gene, true);
    }
}

void AllocationChromosome::crossover(Chromosome& other, std::int32_t generation) {
    if (!crossOverChance(parameters(), generation))
        return;
    const auto [first, last] = chooseSegment(geneRows());
    // The segment starts at 0 when there are no genes. Its bounds come from this chromosome's gene
    // count, so the other one should have as many genes.
    if (first >= 1)
        exchangeSegment(other, first, last);
}
