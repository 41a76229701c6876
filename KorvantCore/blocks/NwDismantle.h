// The dismantling station: a unit enters, is processed, and is taken apart; each part and the
// main part leave to the successor the station assigns them. The node keeps the settings, the
// dismantle table and its look-ups, which the dismantling element reads.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/blocks/InheritableTable.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <optional>
#include <string>

class PE_Dismantle;
class Table;

class KORVANT_CORE_API NwDismantle : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::uint32_t changeRefusedMessage = 8054;
    static constexpr std::uint32_t newUnitPathMessage = 8052;
    static constexpr std::uint32_t incompleteTableMessage = 9197;
    static constexpr std::uint32_t notAssignableMessage = 8049;

    enum DismantleMode : std::int32_t { unloadParts = 1, createParts = 2 };
    enum ExitingUnit : std::int32_t { mainPartLeaves = 1, newUnitLeaves = 2 };
    enum Sequence : std::int32_t { inTurn = 1, byTable = 2, mainPartLast = 3 };
    enum Own : std::uint8_t {
        ownDismantleMode = 0x01,
        ownTable = 0x02,
        ownMainPart = 0x04,
        ownExitingUnit = 0x08,
        ownNewUnit = 0x10,
        ownSequence = 0x20,
        ownAll = 0x3f
    };
    enum MemberRow : std::int32_t {
        rowDismantleMode = 1,
        rowExitingMUMode = 2,
        rowNewMU = 3,
        rowDismantleList = 4,
        rowMainMU = 5,
        rowSequence = 6
    };

    // With a template, a copy in the mode; without one, a fresh station that owns every setting
    // but the sequence (mode 3: an empty shell for the reader).
    NwDismantle(NwDismantle* templateObject, int mode);
    ~NwDismantle() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "NwDismantle {", the node's keys, the own settings, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    void relocate() override;

    // A unit held leaves only to the successor assigned to it.
    Node* routedSuccessor(MatToken& unit) override;
    BaseNode* assignedExitNode(MatToken& unit) override;
    // The frame interface behind the exit connectors that led the unit to the successor records
    // it.
    void noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) override;
    BaseNode* getSuccessor(std::int32_t index, NwObj* unit) override;
    // Each successor connector has its blocking time.
    void addSuccessorArc(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;

    // As the assembly station's, for the dismantling table.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    std::int32_t dismantleMode() const { return dismantleMode_; }
    std::int32_t exitingUnit() const { return exitingUnit_; }
    std::int32_t mainPartSuccessor() const { return mainPart_; }
    std::int32_t sequence() const { return sequence_; }
    std::uint8_t ownFlags() const { return own_; }
    Table* dismantleTable() const { return table_.get(); }
    PE_Dismantle* dismantleElement() const;
    // The class the new unit is made of; null when the path names no class of moving units.
    MatToken* newUnitClass() const;

    // Refused with the text of 8054 while the station or a derived one holds units.
    std::optional<std::string> setSequence(std::int32_t value);
    void setDismantleMode(std::int32_t value);
    void setExitingUnit(std::int32_t value);
    void setMainPartSuccessor(std::int32_t value);
    void setNewUnit(const PathVar& path);
    // The table takes the cells of the list and becomes the station's own.
    void assignTable(const List& cells);

    // A row's class (none for an empty or unusable cell; an unusable one is reported with
    // 8052), with its number and successor (1 for a cell that holds no number).
    MatToken* tableRow(std::int32_t row, std::int32_t& successor, std::int32_t& number) const;
    // The successor of the k-th (from 0) unit of the unit's class; 0 when no row covers it, -1
    // when the report of an incomplete row stops the run.
    std::int32_t successorForUnit(const MatToken& unit, std::int32_t k) const;

private:
    // The successor connector assigned to the unit; null for none.
    NwArc* assignedExit(const MatToken& unit) const;
    // Whether the station or one derived from it holds units.
    bool holdsUnits() const;
    template <class Apply> void handDown(std::uint8_t flag, const Apply& apply);
    // A number cell: an integer, or a real-valued quantity within 32 bits cut to an integer.
    static std::optional<std::int32_t> integerIn(const TransientObject& cell);
    static InheritableTable* tableOf(NwObj* block);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool accessModeMember(std::int32_t id, MemberAccess& request);

    std::int32_t dismantleMode_ = createParts;
    std::int32_t exitingUnit_ = mainPartLeaves;
    std::int32_t mainPart_ = 1;
    std::int32_t sequence_ = inTurn;
    PathVar newUnit_;
    std::uint8_t own_ = 0;
    // Owned while the table is the station's own, else the origin's; an own table starts
    // empty.
    InheritableTable table_{*this, own_, ownTable, InheritableTable::Start::empty, &tableOf};
};
