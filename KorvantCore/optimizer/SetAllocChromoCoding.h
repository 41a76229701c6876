// An allocation coding whose genes take values from sets: per gene a table of allowed values in
// column 1 (else the default set), initial sets from column 2.
#pragma once

#include "KorvantCore/optimizer/AllocationChromosomeCoding.h"
#include "KorvantCore/registry/ListFactory.h"

#include <memory>

class KORVANT_CORE_API SetAllocChromoCoding : public AllocationChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ListFactory::Registration factory;

    static constexpr std::uint32_t allocationSetsHeading = 8144;

    SetAllocChromoCoding(const SetAllocChromoCoding* prototype, int creationMode);
    ~SetAllocChromoCoding() override;

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new SetAllocChromoCoding(this, mode); }
    const char* classKeyword() const override { return "setCoding"; }

    Table* defaultSet() const { return defaultSet_; }
    // The cells and dimensions of the table become the default set's.
    void setDefaultSet(const List& table);

    // The origin's default set unless it has its own.
    void copyInheritedValues(const ChromosomeCoding& origin) override;
    // From a set coding a copy of its default set too.
    void assignFrom(const List& other, bool keepComment) override;
    std::size_t memUsage() const override;
    // Column 1 keeps its sets, the default set takes the type.
    void setDataType(std::uint8_t type) override;
    void setUpColumns() override;
    std::int32_t firstInitialColumn() const override { return 2; }
    // A filled cell of the gene's set drawn evenly; empty for an empty set.
    void randomGene(std::int32_t row, TransientObject& value) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;

protected:
    void writeOwnKeywords(ObjFileWriter& writer) override;
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword) override;
    bool accessOwnMember(MemberAccess& request, const ZYQ_TableStringEntry* name) override;

private:
    void releaseDefaultSet();
    Table* defaultSet_ = nullptr;
    bool ownDefaultSet_ = false;
};
