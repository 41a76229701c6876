// The unit kinds a source creates from a table: one entry per usable row (unit class,
// frequency or portion, number of units per choice, name and attribute table) and the strategy
// that picks the row of each creation, at random by the frequencies or by the portions of the
// units made so far. The entries are read again whenever the table changed or holds formulas.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/MuSelectionEntry.h"
#include "KorvantCore/events/MuSelectionStrategy.h"

#include <cstdint>
#include <memory>
#include <vector>

class EventCtl;
class List;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;

class KORVANT_CORE_API MuSelection {
public:
    // Each text begins with "Error in '%':" (the source) and names the table.
    // "The table '%' is empty."
    static constexpr std::uint32_t emptyTableMessage = 9591;
    // A frequency or portion of an invalid type.
    static constexpr std::uint32_t invalidPortionMessage = 8020;
    // A number of an invalid type.
    static constexpr std::uint32_t invalidNumberMessage = 8021;
    // A negative portion of a percentage selection.
    static constexpr std::uint32_t negativePortionMessage = 9058;
    // A negative number.
    static constexpr std::uint32_t negativeNumberMessage = 9059;

    enum StrategyKind : std::int32_t {
        noStrategy = 0,
        randomKind = 4,
        percentKind = 5,
    };
    // The change mark of a list that tells the selection to read it again.
    static constexpr std::uint8_t tableChangedMark = 16;
    // The random strategy's sub-stream of its source's seed number.
    static constexpr std::uint32_t randomSubStream = 999931;

    MuSelection() = default;
    MuSelection(const MuSelection&) = delete;
    MuSelection& operator=(const MuSelection&) = delete;
    ~MuSelection();

    // A random selection over the table: frequencies in column 2, a number column when column 3
    // holds integers or reals. Its stream is seeded from the controller (none: the state of no
    // run) with the seed number and the sub-stream. The message of the reading goes to
    // `message`.
    static void createRandomMuSelection(MuSelection& selection, const NwObj& source, List& table,
                                        const EventCtl* controller, std::uint32_t seedNumber,
                                        std::uint32_t& message);
    // A percentage selection over the table; with `batch` one choice makes all units of a row.
    static void createPercentMuSelection(MuSelection& selection, const NwObj& source, List& table,
                                         bool batch, std::uint32_t& message);

    // Whether column 3 of a random selection's table holds the number of units: integers or
    // reals.
    static bool hasNumberColumn(List& table);

    // Rebuilds the entries when the table is another one, changed, or holds formulas; 0 or the
    // message that stopped the reading (the entries read so far stay, the selection is not
    // built).
    std::uint32_t readTable(List& table, const NwObj* source);
    // The entry of the row the strategy picks; null for none and while the selection is not
    // built.
    const MuSelectionEntry* nextEntry();
    // The entry chosen last; null for none, also for an index read without its entries.
    const MuSelectionEntry* currentEntry() const {
        return current_ >= 0 && current_ < count() ? &entries_[static_cast<std::size_t>(current_)]
                                                   : nullptr;
    }

    // A saved selection whose strategy keyword is pending; false, nothing consumed, for another
    // keyword.
    bool readFrom(ObjFileReader& reader);
    // The strategy's keyword and state and the current index; `full` adds the entries and the
    // table.
    void writeTo(ObjFileWriter& writer, bool full) const;
    void writeEntry(ObjFileWriter& writer, const MuSelectionEntry& entry) const;
    // After loading: the saved numbers become links.
    void resolveLinks();
    // Frees the entries and the strategy.
    void destroy();
    // The random strategy's stream seeded again for a new run; nothing for another strategy.
    void reseed(const EventCtl* controller, std::uint32_t seedNumber);
    // The random strategy's stream seeded from the seed number alone, as a new object's stream
    // is; nothing for another strategy.
    void seedFromNumber(std::uint32_t seedNumber);

    bool built() const { return built_; }
    const std::vector<MuSelectionEntry>& entries() const { return entries_; }
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    std::int32_t strategyKind() const { return strategyKind_; }
    MuSelectionStrategy* strategy() const { return strategy_.get(); }
    List* table() const;
    std::int32_t numberColumn() const { return numberColumn_; }
    std::int32_t current() const { return current_; }
    std::size_t memUsage() const;

private:
    // MU 1, frequency or portion 2, number 3, name 4, attributes 5; without a number column
    // name 3 and attributes 4.
    void setLayout(std::int32_t kind, bool numberColumn);
    void setTable(List* table);
    // The row's entry; false with the message when the row stops the reading, true with no
    // entry when it is skipped.
    bool readRow(List& table, std::int32_t row, std::uint32_t& message);

    bool built_ = false;
    // A formula cell was met: the table is read at every call.
    bool formulas_ = false;
    std::vector<MuSelectionEntry> entries_;
    std::int32_t strategyKind_ = noStrategy;
    std::unique_ptr<MuSelectionStrategy> strategy_;
    ObjLink* table_ = nullptr;
    std::uint64_t savedTable_ = 0;
    std::int32_t muColumn_ = 1;
    std::int32_t nameColumn_ = 4;
    std::int32_t attributesColumn_ = 5;
    std::int32_t frequencyColumn_ = 2;
    std::int32_t numberColumn_ = 3;
    std::int32_t current_ = -1;
};
