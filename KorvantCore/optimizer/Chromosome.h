// One candidate solution for one coding: a table whose column 1 holds the genes (values, or an
// ordering of the coding's set), changed in place by the genetic operators. It keeps a path to
// the frame object of its coding and reads the operator parameters from that coding each time;
// without a coding the defaults hold. Every random decision comes from the operator stream.
#pragma once

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <utility>

class GaRandomStream;

class KORVANT_CORE_API Chromosome : public Table {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::uint32_t defineSetHeading = 8145;

    // The coding path of a copy links the object the prototype's path leads to; any mode but 3
    // makes the chromosome read-only in the table editor.
    Chromosome(const Chromosome* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;

    const PathVar& codingPath() const { return codingPath_; }
    void setCodingObject(NwObj* object);
    // The frame object the path leads to, and its coding table; null when there is none.
    NwObj* codingObject() const;
    ChromosomeCoding* coding() const;

    // The rows in use: the largest filled row count of the data columns.
    std::int32_t geneRows() const { return lastUsedRow(); }

    // The random initial order; false when no arrangement keeps the coding's restrictions.
    virtual bool randomize() { return true; }
    virtual void mutate(std::int32_t generation) = 0;
    virtual void invert(std::int32_t) {}
    // This chromosome and `other` (same class and coding) become the two children.
    virtual void crossover(Chromosome& other, std::int32_t generation) = 0;
    // The headers of the class in the current language.
    virtual void setUpColumns() {}

    // The first row of `from`..`to` whose cell of column 1 equals the value; 0 when none.
    std::int32_t findInRange(std::int32_t from, std::int32_t to,
                             const TransientObject& value) const;
    // Exchanges the cells (1, a) and (1, b).
    void swapGenes(std::int32_t a, std::int32_t b);
    // Exchanges the cells (1, from..to) with those of the other chromosome.
    void exchangeSegment(Chromosome& other, std::int32_t from, std::int32_t to);
    // A segment first..second of 1..length: 0..0 for none, 1..1 for one, else two draws.
    static std::pair<std::int32_t, std::int32_t> chooseSegment(std::int32_t length);
    // Order crossover and partially mapped crossover of the segment.
    void orderCrossover(Chromosome& other, std::int32_t first, std::int32_t last);
    void partiallyMappedCrossover(Chromosome& other, std::int32_t first, std::int32_t last);
    // Each row exchanged with a random one.
    bool shuffle();
    // The cells of the segment in reverse order.
    void reverseSegment(std::int32_t first, std::int32_t last);

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;

    // "<class keyword> {", the table's keywords, "coding" with the path, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    bool writeListFileBody(ObjFileWriter& writer) override { return Table::writeTo(writer); }

protected:
    ChromosomeCoding::OperatorParameters parameters() const;
    // The operators' chances: p lowered by the delta per generation after the first; p <= 0
    // draws nothing.
    static bool chanceFor(double p, double delta, std::int32_t generation);
    bool mutationChance(const ChromosomeCoding::OperatorParameters& parameters,
                        std::int32_t generation) const;
    bool inversionChance(const ChromosomeCoding::OperatorParameters& parameters,
                         std::int32_t generation) const;
    bool crossOverChance(const ChromosomeCoding::OperatorParameters& parameters,
                         std::int32_t generation) const;
    // OX for kind 0, PMX for any other, over a segment of 1..length.
    void crossOrdered(Chromosome& other, std::int32_t kind, std::int32_t length);
    // Column headers (and row headers when asked), columns of strings, the headings.
    void setUpNew(bool rowHeaders);

private:
    PathVar codingPath_;
};
