// A coding that chooses k elements of a set: the set in column 1, initial sets from column 2.
#pragma once

#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/registry/ListFactory.h"

// Ties the size k to an ownership mark: code that changes selection_ as an own value should go
// through setSelection, so that the mark and the handing down stay in step. Inheriting is the
// exception and writes selection_ directly.
class KORVANT_CORE_API SelectionChromosomeCoding : public ChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ListFactory::Registration factory;

    SelectionChromosomeCoding(const SelectionChromosomeCoding* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new SelectionChromosomeCoding(this, mode); }
    const char* classKeyword() const override { return "selectCoding"; }

    std::int32_t selection() const { return selection_; }
    // Takes k without a range check; the script path tests for at least 1 before calling. The
    // value and mark are set before handDown, so that whatever it reaches sees the new state.
    void setSelection(std::int32_t k) {
        selection_ = k;
        ownSelection_ = true;
        handDown();
    }
    void copyInheritedValues(const ChromosomeCoding& origin) override;
    void assignFrom(const List& other, bool keepComment) override;

    void setUpColumns() override;
    // Column 1 is the set itself, so initial sets start one column later, matching the headings in
    // setUpColumns.
    std::int32_t firstInitialColumn() const override { return 2; }
    std::unique_ptr<Chromosome> newChromosome() const override;
    // The set in its defined order, shuffled.
    std::unique_ptr<Chromosome> randomChromosome() override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;

protected:
    void writeOwnKeywords(ObjFileWriter& writer) override;
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword) override;
    bool accessOwnMember(MemberAccess& request, const ZYQ_TableStringEntry* name) override;

private:
    std::int32_t selection_ = 0;
    // While this is false, copyInheritedValues may replace selection_, and the size is not written
    // to the file.
    bool ownSelection_ = false;
};
