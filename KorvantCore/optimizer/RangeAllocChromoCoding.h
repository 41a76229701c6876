// An allocation coding whose genes take numbers from a range in steps: minimum, maximum and
// interval per gene in columns 1 to 3, the defaults for empty cells, initial sets from column 4.
#pragma once

#include "KorvantCore/optimizer/AllocationChromosomeCoding.h"
#include "KorvantCore/registry/ListFactory.h"

// Extends the allocation coding with three numeric defaults that can be inherited from an origin
// or owned by this table. The index 0, 1 or 2 stands for minimum, maximum and interval throughout:
// in defaults_, in the bits of ownDefaults_ and in the calls of setDefault. The public setters all
// go through setDefault, so a value set by hand becomes an own one and is no longer replaced by
// copyInheritedValues.
class KORVANT_CORE_API RangeAllocChromoCoding : public AllocationChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ListFactory::Registration factory;

    static constexpr std::uint32_t minimumHeading = 8143;
    static constexpr std::uint32_t maximumHeading = 8142;
    static constexpr std::uint32_t intervalHeading = 8141;

    RangeAllocChromoCoding(const RangeAllocChromoCoding* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new RangeAllocChromoCoding(this, mode); }
    const char* classKeyword() const override { return "rangeCoding"; }

    double defaultMinimum() const { return defaults_[0]; }
    double defaultMaximum() const { return defaults_[1]; }
    double defaultInterval() const { return defaults_[2]; }
    void setDefaultMinimum(double value) { setDefault(0, value); }
    void setDefaultMaximum(double value) { setDefault(1, value); }
    void setDefaultInterval(double value) { setDefault(2, value); }

    void copyInheritedValues(const ChromosomeCoding& origin) override;
    void assignFrom(const List& other, bool keepComment) override;
    void setUpColumns() override;
    std::int32_t firstInitialColumn() const override { return 4; }
    // min + j * step for a j drawn evenly from 0..int((max - min) / step).
    void randomGene(std::int32_t row, TransientObject& value) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;

protected:
    void writeOwnKeywords(ObjFileWriter& writer) override;
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword) override;
    bool accessOwnMember(MemberAccess& request, const ZYQ_TableStringEntry* name) override;

private:
    // `which` must be 0 to 2. Value and bit are stored before handDown() runs, so what it passes
    // on is already the new state.
    void setDefault(int which, double value) {
        defaults_[which] = value;
        ownDefaults_ |= 1u << which;
        handDown();
    }
    double defaults_[3] = {0, 0, 0};
    // Bit n set means defaults_[n] is an own value: 5 stands for own minimum and interval with an
    // inherited maximum.
    std::uint32_t ownDefaults_ = 0;
};
