// A coding that orders the items of a set: the items in column 1, per item an optional list of
// allowed positions in column 2, initial sets from column 3. A mutation plan may prescribe per
// range of generations a fixed number of mutations with limited displacement. The coding is
// restricted when some item may take fewer positions than there are items; it then keeps a
// placement order, the items by the number of their positions, smallest first.
#pragma once

#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/registry/ListFactory.h"

#include <memory>
#include <vector>

class KORVANT_CORE_API SequenceChromosomeCoding : public ChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ListFactory::Registration factory;

    static constexpr std::uint32_t positionConstraintsHeading = 8155;
    static constexpr std::uint32_t planHeadings[] = {8151, 8154, 8150, 8149};
    static constexpr std::uint32_t randomMutationsText = 8148;
    static constexpr std::uint32_t fixedMutationsText = 8147;
    static constexpr std::uint32_t invalidInitialValueMessage = 8506;
    static constexpr std::uint32_t contradictionMessage = 8507;

    SequenceChromosomeCoding(const SequenceChromosomeCoding* prototype, int creationMode);
    ~SequenceChromosomeCoding() override;

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new SequenceChromosomeCoding(this, mode); }
    const char* classKeyword() const override { return "sequenceCoding"; }

    bool restricted() const { return restricted_; }
    const List* placementOrder() const { return placementOrder_.get(); }
    Table* mutationPlan() const { return plan_; }
    std::int32_t mutationOperator() const { return operator_; }
    std::int32_t numOfGAsamples() const { return counts_[0]; }
    std::int32_t numOfCrossOverTrials() const { return counts_[1]; }
    std::int32_t numOfMutationTrials() const { return counts_[2]; }
    std::int32_t degreeOfCorrection() const { return counts_[3]; }
    void setMutationOperator(std::int32_t kind);
    void setCount(int which, std::int32_t value);
    void setMutationPlan(const List& table);

    // 0 with the item's listed positions appended once each; -1 for an item not in the set, -2
    // for one without a list or with an empty one.
    int allowedPositions(const TransientObject& item, std::vector<std::int32_t>& positions) const;
    // The plan row of the largest "Generation (from)" not above the generation; the outputs
    // stay as they are when none applies.
    void mutationPlanFor(std::int32_t generation, std::int32_t& count, std::int32_t& offsetUp,
                         std::int32_t& offsetDown) const;

    // The operator and the counts it does not own, and the origin's plan unless it has its own.
    void copyInheritedValues(const ChromosomeCoding& origin) override;
    // From a sequence coding a copy of its plan, its operator and its counts too.
    void assignFrom(const List& other, bool keepComment) override;
    std::size_t memUsage() const override;
    // Column 2 keeps its lists of positions.
    void setDataType(std::uint8_t type) override;
    void setUpColumns() override;
    std::int32_t firstInitialColumn() const override { return 3; }
    std::unique_ptr<Chromosome> newChromosome() const override;
    std::unique_ptr<Chromosome> randomChromosome() override;
    // The initial solutions are checked and the placement order built first: 2 for a value
    // that is no item or repeats, 3 for one at a position its list forbids.
    int generatePopulation(List& population, std::int32_t codingIndex,
                           std::string& errorText) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    void afterLoad(int phase) override;

protected:
    void writeOwnKeywords(ObjFileWriter& writer) override;
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword) override;
    bool accessOwnMember(MemberAccess& request, const ZYQ_TableStringEntry* name) override;

private:
    // The row of column 1 that holds the item; 0 when none.
    std::int32_t itemRow(const TransientObject& item) const;
    // The list of positions in the item row's column 2; null when there is none.
    const List* constraintList(std::int32_t row) const;
    int checkInitialSets(std::string& errorText) const;
    void buildPlacementOrder();
    void newPlan();
    void releasePlan();

    Table* plan_ = nullptr;
    bool ownPlan_ = false;
    std::int32_t operator_ = 0;
    std::int32_t counts_[4] = {1, 1, 1, 1};
    // Own-value flags: bit 0 the operator, bits 1 to 4 the counts.
    std::uint32_t ownParameters_ = 0;
    bool restricted_ = false;
    std::unique_ptr<Table> placementOrder_;
};
