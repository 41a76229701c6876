// The chromosome of a selection coding: an ordering of the coding's set whose first k entries
// are the selected ones.
#pragma once

#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/registry/ListFactory.h"

class KORVANT_CORE_API SelectionChromosome : public Chromosome {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ListFactory::Registration factory;

    // A copy keeps the prototype's selection size.
    SelectionChromosome(const SelectionChromosome* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new SelectionChromosome(this, mode); }
    const char* classKeyword() const override { return "selectChromosome"; }

    // The coding's selection size when the path leads to a selection coding, else the copy
    // taken when the chromosome was made.
    std::int32_t selectionSize() const;
    void setSelectionCopy(std::int32_t k) { selectionCopy_ = k; }

    void setUpColumns() override;
    bool randomize() override { return shuffle(); }
    // An unselected element trades places with a selected one while the chance holds.
    void mutate(std::int32_t generation) override;
    void invert(std::int32_t generation) override;
    // OX or PMX with the segment inside the selected part.
    void crossover(Chromosome& other, std::int32_t generation) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;

private:
    std::int32_t selectionCopy_ = 0;
};
