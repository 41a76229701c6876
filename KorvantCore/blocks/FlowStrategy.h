// One side of a flow control: how it chooses among its predecessors (the entry) or its
// successors (the exit). The kind and its settings, each the object's own or shared with its
// origin, and the per-connector state of a selection: shares and counts, an order of use, the
// rows tried in the current selection.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Node;
class PathVar;

// The state of one connector. For the kinds that order their connectors (by property, least and
// most recently used) the counter is the connector number at this position of the order.
struct StrategyRow {
    double value = 0;
    double deficit = 0;
    std::int32_t counter = 0;
    bool tried = false;
};

class KORVANT_CORE_API FlowStrategy {
public:
    enum Kind : std::int32_t {
        firstFree = 1,
        cyclic = 2,
        byProperty = 3,
        percentage = 4,
        byDistribution = 5,
        sequence = 6,
        allSuccessors = 7,
        methodThenFirst = 8,
        byAttributeValue = 9,
        byMethod = 10,
        byUnitName = 11,
        inWaitingOrder = 12,
        leastRecentlyUsed = 13,
        mostRecentlyUsed = 14,
    };
    static constexpr std::int32_t lastKind = mostRecentlyUsed;
    // The settings the side holds itself rather than through its origin. The distribution's bit
    // is never stored: the generator it owns tells.
    enum OwnFlag : std::uint8_t {
        ownKind = 0x01,
        ownBlocking = 0x02,
        ownMethod = 0x04,
        ownDistribution = 0x08,
        ownPercentages = 0x10,
        ownSequence = 0x20,
        ownProperty = 0x40,
        ownAll = 0x77,
    };
    static constexpr std::uint8_t defaultProperty = 3;

    using Percentages = std::vector<double>;
    using Sequence = std::vector<std::int32_t>;

    FlowStrategy();
    ~FlowStrategy();
    FlowStrategy(const FlowStrategy&) = delete;
    FlowStrategy& operator=(const FlowStrategy&) = delete;

    // The blocking that the kind and the property impose; none when the side may choose.
    static std::optional<bool> forcedBlocking(std::int32_t kind, std::uint8_t property);
    // Whether the kind keeps per-connector rows.
    static bool keepsTable(std::int32_t kind);

    bool owns(OwnFlag flag) const;
    void setOwn(OwnFlag flag, bool own);
    std::uint8_t storedOwnFlags() const { return own_ & ~ownDistribution; }
    void setStoredOwnFlags(std::uint8_t flags) { own_ = flags & ~ownDistribution; }

    // A new side: kind 2, non-blocking, property 3, cursor 1; with `ownsAll` a void method,
    // empty percentages and sequence and the constant distribution 1 of its own.
    void initFresh(bool ownsAll);
    // Kind, blocking and property from the origin's side, sharing or copying what `own_` says.
    void initFrom(const FlowStrategy& origin);

    // Rows 0 to n; row 0 stands for no connector. Existing rows keep their state, new rows are
    // zero; kind 4 then takes its shares from the percentages.
    void resizeTable(std::int32_t connectors);
    // After a change of kind: a table for the kinds that keep one, none for the others.
    void rebuildTable(std::int32_t connectors);
    // The shares of kind 4 sum to 1; when none is positive connector 1 takes it all.
    void normalise();
    // Cursor 1, counts and flags cleared; the orders of kinds 13 and 14 in connector order.
    void resetState();

    // The bookkeeping after a unit passed to (from) connector c.
    void bookExit(std::int32_t chosen);
    void bookEntry(std::int32_t delivering);
    // The cursor moves to the position after the first one at or behind it that holds the
    // number; a number not in the sequence leaves it.
    void advanceSequencePast(std::int32_t number);

    std::int32_t kind() const { return kind_; }
    void setKindValue(std::int32_t kind) { kind_ = kind; }
    bool blocking() const { return blocking_; }
    void setBlockingValue(bool on) { blocking_ = on; }
    std::uint8_t property() const { return property_; }
    void setPropertyValue(std::uint8_t property) { property_ = property; }
    std::int32_t cursor() const { return cursor_; }
    void setCursor(std::int32_t cursor) { cursor_ = cursor; }
    std::int32_t rowCount() const { return rowCount_; }
    bool hasTable() const { return !table_.empty(); }
    StrategyRow& row(std::int32_t index) { return table_[static_cast<std::size_t>(index)]; }
    const StrategyRow& row(std::int32_t index) const {
        return table_[static_cast<std::size_t>(index)];
    }
    // A table read from a file: rows 1 to n, row 0 zero.
    void setTable(std::vector<StrategyRow> rows);

    // The exit's chosen target and number; the entry's number of the predecessor that asked.
    Node* chosenNode = nullptr;
    std::int32_t chosenNumber = 0;

    const PathVar* method() const { return method_.get(); }
    std::shared_ptr<PathVar>& methodSlot() { return method_; }
    DistributedTime& distribution() { return distribution_; }
    const DistributedTime& distribution() const { return distribution_; }
    const Percentages& percentages() const;
    const Sequence& sequenceNumbers() const;
    std::shared_ptr<Percentages>& percentagesSlot() { return percentages_; }
    std::shared_ptr<Sequence>& sequenceSlot() { return sequence_; }
    std::size_t memUsage() const;

private:
    std::int32_t kind_ = cyclic;
    bool blocking_ = false;
    std::uint8_t own_ = 0;
    std::uint8_t property_ = defaultProperty;
    std::int32_t cursor_ = 1;
    std::int32_t rowCount_ = 0;
    std::vector<StrategyRow> table_;
    std::shared_ptr<PathVar> method_;
    DistributedTime distribution_;
    std::shared_ptr<Percentages> percentages_;
    std::shared_ptr<Sequence> sequence_;
};
