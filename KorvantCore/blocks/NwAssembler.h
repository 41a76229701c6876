// The assembly station: a main part from one chosen predecessor, mounting parts from the others
// as the assembly table asks, processed as one job. The node keeps the settings, the table and
// its look-ups, which the assembly element reads; the one-place carrier runs the station.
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

class NW_Store;
class PE_Assembly;
class Table;

class KORVANT_CORE_API NwAssembler : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::uint32_t mainPartInTableWarning = 8051;
    static constexpr std::uint32_t changeRefusedMessage = 8054;
    static constexpr std::uint32_t mainPartFromStoreWarning = 9757;
    static constexpr std::uint32_t partsFromStoreWarning = 9758;
    static constexpr std::uint32_t errorInMessage = 9679;
    static constexpr std::uint32_t definedTwiceMessage = 9740;
    static constexpr std::uint32_t notAssignableMessage = 8049;
    static constexpr std::uint32_t indexMessage = 8074;

    enum AssemblyMode : std::int32_t { attachParts = 1, deleteParts = 2 };
    enum ExitingUnit : std::int32_t { mainPartLeaves = 1, newUnitLeaves = 2 };
    enum PartListMode : std::int32_t {
        noTable = 1,
        byPredecessor = 2,
        byName = 3,
        byMainPartAndName = 4
    };
    enum MemberRow : std::int32_t {
        rowAssemblyMode = 1,
        rowExitingMU = 2,
        rowPartListMode = 3,
        rowOrderSequence = 4,
        rowNewMU = 5,
        rowAssemblyList = 6,
        rowMainMU = 7,
        rowMUsToBeDeleted = 8,
        rowMUtoBeDeleted = 9,
        rowNumMUsToBeDeleted = 10
    };
    // The own flags, one per setting.
    enum Own : std::uint8_t {
        ownAssemblyMode = 0x01,
        ownPartListMode = 0x02,
        ownMainPart = 0x04,
        ownExitingUnit = 0x08,
        ownNewUnit = 0x10,
        ownOrderSequence = 0x20,
        ownAll = 0x3f
    };

    // With a template, a copy in the mode; without one, a fresh station of part-list mode 1
    // (mode 3: an empty shell for the reader).
    NwAssembler(NwAssembler* templateObject, int mode);
    ~NwAssembler() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "NwAssembler {", the node's keys, the own settings, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    void relocate() override;
    // The node's reset, then the check of the table's first column for repeated entries.
    void simReset(EventCtl& controller) override;

    bool usesExitStrategy() const override { return true; }
    // Processing starts once the parts are complete, not when the main part enters.
    bool processesEnteredUnitsAtOnce() const override { return false; }

    // Unit traffic: the main part passes the carrier's checks, a mounting part only the
    // element's while the station is in service and passes units now.
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;
    // A predecessor connector added or removed adds or removes its waiting time; a store as
    // predecessor is warned about where it cannot serve.
    void addPredecessorArc(NwArc* arc) override;
    void insertPredecessorArc(std::int32_t position, NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;

    // A station that follows its class's table takes another station's table as its own when
    // its cells differ, or, copying along its origins, owns a copy of the table an origin on
    // the way holds; the table then stays out of the member copy.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The settings.
    std::int32_t assemblyMode() const { return assemblyMode_; }
    std::int32_t partListMode() const { return partListMode_; }
    std::int32_t mainPartPredecessor() const { return mainPart_; }
    std::int32_t exitingUnit() const { return exitingUnit_; }
    std::int32_t orderSequence() const { return orderSequence_; }
    const PathVar& newUnitPath() const { return newUnit_; }
    Table* assemblyTable() const { return table_.get(); }
    std::uint8_t ownFlags() const { return own_; }
    PE_Assembly* assemblyElement() const;

    // Each change is refused while the station or an object derived from it holds a main part
    // (for the modes and the sequence, unless its carrier waits for an action): the text of
    // 8054 is answered, and nothing changes. Derived stations that do not own the setting
    // follow.
    std::optional<std::string> setAssemblyMode(std::int32_t value);
    std::optional<std::string> setPartListMode(std::int32_t value);
    std::optional<std::string> setOrderSequence(std::int32_t value);
    std::optional<std::string> setExitingUnit(std::int32_t value);
    std::optional<std::string> setNewUnit(const PathVar& path);
    // Owned and handed down; the text of 8051 when mode 2 asks for parts from that predecessor.
    std::optional<std::string> setMainPartPredecessor(std::int32_t value);
    // The part-list mode with the table (ownPartListMode) or the main part's predecessor
    // (ownMainPart) follows the origin again, and so do the derived stations that follow this
    // one; a station without an origin keeps its own.
    void followOrigin(std::uint8_t flag);
    // Each predecessor that is a store, from the last to the first, is warned about where it
    // cannot serve, as when it was connected.
    void warnAboutStores() const;
    // The table takes the cells of the list; waiting units that may no longer enter are let
    // go, and the station starts once its parts are complete.
    void assignTable(const List& cells);

    // Columns, types, widths and headers of the table for a part-list mode (0: the current).
    void setUpTableColumns(Table& table, std::int32_t mode) const;

    // Look-ups for the assembly element. The number of parts needed (-1 in mode 4 without a
    // block for the main part); the parts needed from a predecessor; the parts needed of a
    // unit name (-1 in mode 4 without a block); the block of rows for the main part in mode 4.
    std::int32_t requiredPartCount() const;
    std::int32_t partsFromPredecessor(std::int32_t position) const;
    std::int32_t partsOfName(const char* name) const;
    bool findMainPartRows(std::int32_t& first, std::int32_t& last) const;
    // The k-th row in use, and how many parts of its name are still missing; none while
    // nothing is missing or there is no such row.
    std::optional<std::string> missingPartName(std::int32_t k, std::int32_t& missing) const;
    // How many rows mode 3 or 4 reads for the main part held; 0 in mode 4 without a block.
    std::int32_t partRowCount() const;
    // The stores among the predecessors, in predecessor order.
    template <typename Visit> void forEachStore(Visit visit);
    // Waiting units whose move step would bring them here although the element would refuse
    // them now are moved on from where they are instead.
    void revalidatePendingEntries();
    // The position of the predecessor connector through which the unit's station is reached;
    // 0 when none.
    std::int32_t predecessorPositionOf(const MatToken& unit) const;

private:
    struct Rows {
        std::int32_t first = 0;
        std::int32_t last = 0;
    };
    // The rows that mode 3 or 4 reads; none in mode 4 without a block for the main part.
    std::optional<Rows> rowsInUse() const;
    std::int32_t rowCount() const;
    std::int32_t nameColumn() const;
    std::int32_t numberColumn() const;
    // A "Number" cell: 1 when it holds no integer.
    std::int32_t numberAt(std::int32_t row) const;
    std::optional<std::string> textAt(std::int32_t column, std::int32_t row) const;
    // The name of the main part the table's blocks are chosen by.
    const char* mainPartName() const;

    // Whether the station, or one derived from it, holds a main part; with `unlessWaiting` a
    // station whose carrier waits for an action does not count.
    bool holdsMainPart(bool unlessWaiting) const;
    std::string refusal() const;
    // Sets the setting on this station and on every derived one that does not own it.
    template <class Apply> void handDown(std::uint8_t flag, const Apply& apply);
    static InheritableTable* tableOf(NwObj* block);
    void warnAboutStore(NwArc* arc, std::int32_t position) const;
    // The store behind predecessor connector i; null when it leads to no store.
    NW_Store* storeAt(std::int32_t i);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool accessModeMember(std::int32_t id, MemberAccess& request);
    void checkRepeatedEntries() const;

    std::int32_t assemblyMode_ = deleteParts;
    std::int32_t partListMode_ = noTable;
    std::int32_t mainPart_ = 1;
    std::int32_t exitingUnit_ = mainPartLeaves;
    std::int32_t orderSequence_ = 1;
    PathVar newUnit_;
    bool tableRead_ = false;
    std::uint8_t own_ = 0;
    // Owned while the part-list mode is the station's own, else the origin's; an own table
    // starts as a copy of the origin's.
    InheritableTable table_{*this, own_, ownPartListMode, InheritableTable::Start::copyOfShared,
                            &tableOf};
};

template <typename Visit> void NwAssembler::forEachStore(Visit visit) {
    for (std::int32_t i = 1; i <= predecessors().count(); ++i)
        if (NW_Store* store = storeAt(i))
            visit(*store);
}
