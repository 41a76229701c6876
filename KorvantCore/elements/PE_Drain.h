// The place of a drain: a single place whose units do not go on. Each unit is booked and
// deleted as soon as it has arrived, so the place is free again at once. While type statistics
// are on, the place books every unit it deletes under its name and among all units; whether
// they are on is the drain's own setting or follows its origin.
#pragma once

#include "KorvantCore/elements/PE_Point.h"

#include <cstdint>
#include <memory>

class DrainTypeStatistics;
class TypeStatistics;

class KORVANT_CORE_API PE_Drain : public PE_Point {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    // "The object % does not gather the statistical value '%'."

    enum Flag : std::uint32_t {
        dynamicThroughput = 1,
        // The on/off state of the type statistics is set here, not taken from the origin.
        gatherTypeStatisticsChanged = 2,
        dynamicThroughputChanged = 4,
    };

    // The statistics-table kind of the rows of the part types.
    static constexpr int perTypeStatisticsKind = 7;
    // Columns of that table which the reports read: the part type's name, its throughput, mean
    // life time, throughput per hour and the time its units' statistics covered; and the first
    // of the six state columns (working, set-up, waiting, stopped, failed, paused) of each
    // category (production, transport, storage), the states four columns apart.
    static constexpr std::int32_t typeNameColumn = 1;
    static constexpr std::int32_t typeThroughputColumn = 3;
    static constexpr std::int32_t typeMeanLifeTimeColumn = 5;
    static constexpr std::int32_t typeThroughputPerHourColumn = 9;
    static constexpr std::int32_t typeCoveredColumn = 117;
    static constexpr std::int32_t typeCategoryColumns[3] = {45, 69, 93};
    static constexpr std::int32_t typeStatesPerCategory = 6;
    static constexpr std::int32_t typeStateColumnStep = 4;

    // A new drain gathers type statistics, set here.
    explicit PE_Drain(MatCarrier* carrier);
    // Without a template, mode 3 gives a drain for the reader: no type statistics, nothing set
    // here. With one, an independent copy (mode 2) sets the switch here, a duplicate (mode 4)
    // keeps the template's marks and a derived drain follows; each gathers afresh when the
    // template gathers.
    PE_Drain(MatCarrier* carrier, const PE_Drain* templateDrain, int mode);
    ~PE_Drain() override;

    // The drain of a station whose place is one; null for any other object.
    static const PE_Drain* ofStation(const NwObj& object);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    std::uint32_t flags() const { return flags_; }
    DrainTypeStatistics* typeStatistics() const { return typeStatistics_.get(); }
    // Switches this drain, then every derived drain that does not set the switch itself.
    void toggleTypeStatistics();
    // The dialog's choice: whether the switch is set here and whether the drain gathers, for
    // this drain alone.
    void takeTypeStatisticsChoice(bool on, bool setHere);
    // A copy of the record with its running hour and day counted up to now (without a
    // controller as it stands).
    void bringToNow(const TypeStatistics& record, TypeStatistics& copy) const;
    // Takes the switch from the origin's drain unless it is set here.
    void copySettingsFrom(const ProdElement& origin) override;

    // Books the unit while type statistics are on, then the unit leaves the place and deletes
    // itself.
    void unitReachedEnd(MatToken& unit, EventCtl* controller) override;
    // The drain's exit, whatever the station's switches say: a unit that steps here (one put
    // in as a whole, finished at once) is booked and deleted as at its entry. True, as for a
    // control that took the unit.
    bool callExitControl(MatToken& unit, TolvaneObject* from, bool backwards) override;
    // A run reset empties the statistics from 0, a statistics reset from now.
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;

    // Type-statistics rows from the row on: with `perType` one a unit name, the row advancing
    // past them; else one row of all units, the row staying. Nothing without totals.
    void fillTypeStatisticsTable(List& table, std::int32_t& row, bool perType) const;
    // Deleted units, mean life span and the state portions of all units.
    bool writeStatistics(List& table, std::int32_t row) override;

    // The statistics members, then the place's.
    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "pe_drain" block: the place's keys, the switch when set here and the statistics.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    // The entry of a unit that nothing but the statistics follows (PlainSingleEntry): taken
    // in as a place takes such a unit, then deleted at once.
    void enterPlainly(MatToken& unit, EventCtl& controller);

protected:
    // The unit that enters is deleted before its move on from here could come, and gets no
    // move event while nothing may ask for its processing time left meanwhile.
    void takeEnteringUnit(MatToken& unit, EventCtl* controller) override;
    // None for the entering unit, unless its time is one the controller refuses, which stops
    // the run with its message.
    bool needsMoveEvent(const MatToken& unit, double delay) const override;

private:
    // Neither failures of the station nor its active processing importer nor observers of the
    // station, the place or the unit.
    bool nothingAsksForTimeLeft(const MatToken& unit) const;
    // How the unit leaves the place: by the general removal, or after a plain entry by its
    // plain release (PE_Point::releaseAtInstant), which takes the entry's hold of the work as
    // it was asked when nobody heard of the entry (PE_Point::releaseAfterHeldEntry).
    enum class Leaving : std::uint8_t { removed, released, releasedUnheard };
    // unitReachedEnd's booking and deletion.
    void deleteArrived(MatToken& unit, EventCtl* controller, Leaving leaving);
    void startTypeStatistics();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The totals brought to now on a copy, for the throughput members; false without totals
    // or controller.
    bool totalsNow(TypeStatistics& copy) const;
    // "typeStatistics" and "typeStatisticsCumulated": into the given table, or a new one that
    // becomes the result.
    void fillTableMember(MemberAccess& request, bool perType) const;

    std::unique_ptr<DrainTypeStatistics> typeStatistics_;
    std::uint32_t flags_ = 0;
    // While it is being taken in, the entering unit that needs no move event, and the
    // controller of its entry, which plans its move events.
    const MatToken* deletedOnEntry_ = nullptr;
    const EventCtl* entryController_ = nullptr;
};
