/*
 * Builds allocation chromosomes from a coding table whose column 0 names the genes. The number of
 * names fixes the number of genes, and newChromosome is the base on which randomChromosome adds
 * names and drawn values. What a gene may be is left to randomGene, which this class calls but
 * does not define.
 */
#include "KorvantCore/optimizer/AllocationChromosomeCoding.h"

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/optimizer/AllocationChromosome.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>

XQHRuntimeClass AllocationChromosomeCoding::myXQHRuntimeClass = {
    &ChromosomeCoding::myXQHRuntimeClass, 0, 0, "AllocationChromosomeCoding",
    sizeof(AllocationChromosomeCoding)};

AllocationChromosomeCoding::AllocationChromosomeCoding(const AllocationChromosomeCoding* prototype,
                                                       int creationMode)
    : ChromosomeCoding(prototype, creationMode) {}

const XQHRuntimeClass* AllocationChromosomeCoding::getClass() const {
    return &myXQHRuntimeClass;
}

void AllocationChromosomeCoding::setUpNewCoding() {
    // The index flags are added to those already set, and column 0 takes strings for the gene
    // names.
    format()->setFlags(format()->flags() | ListFormat::columnIndexFlag | ListFormat::rowIndexFlag);
    setColumnDataType(0, ldtString);
}

std::int32_t AllocationChromosomeCoding::geneCount() const {
    TransientObject cell;
    // The gene names count without values: the used rows of the data columns may end before.
    const std::int32_t rows = store() ? std::max(lastUsedRow(), store()->columnLength(0) - 1) : 0;
    // Searched from below, so the last name decides and gaps count as genes: names in rows 1, 2
    // and 5 give 5. Without a store or a name the count is 0.
    for (std::int32_t row = rows; row >= 1; --row) {
        getCell(0, row, cell);
        if (cell.getKind() != TransientObject::kindVoid)
            return row;
    }
    return 0;
}

std::unique_ptr<Chromosome> AllocationChromosomeCoding::newChromosome() const {
    auto chromosome = std::make_unique<AllocationChromosome>(nullptr, copyMode);
    // The constructor has made column 0 a string column; here it takes the type that the coding
    // uses for its own names.
    chromosome->setColumnDataType(0, cellFormatType(0, 1));
    attach(*chromosome);
    chromosome->setUpColumns();
    return chromosome;
}

std::unique_ptr<Chromosome>
AllocationChromosomeCoding::chromosomeFromColumn(std::int32_t column) const {
    std::unique_ptr<Chromosome> chromosome = ChromosomeCoding::chromosomeFromColumn(column);
    TransientObject name;
    for (std::int32_t row = 1; row <= geneCount(); ++row) {
        getCell(0, row, name);
        chromosome->setCell(0, row, name, false);
    }
    return chromosome;
}

std::unique_ptr<Chromosome> AllocationChromosomeCoding::randomChromosome() {
    std::unique_ptr<Chromosome> chromosome = newChromosome();
    TransientObject cell;
    for (std::int32_t row = 1; row <= geneCount(); ++row) {
        getCell(0, row, cell);
        chromosome->setCell(0, row, cell, false);
        // The cell still holds the gene's name; emptying it keeps the name from being stored as
        // the value when randomGene draws nothing. Such a gene stays void.
        cell.setVoid();
        randomGene(row, cell);
        if (cell.getKind() != TransientObject::kindVoid)
            chromosome->setCell(1, row, cell, false);
    }
    return chromosome;
}
