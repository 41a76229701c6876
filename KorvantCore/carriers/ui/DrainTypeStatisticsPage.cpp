/*
 * Exchanges a drain's type statistics setting and figures with its dialog page. Filling shows the
 * setting and, while records exist, figures computed from a copy of the totals brought up to now;
 * applying settles whether the choice is the drain's own or its origin's and hands both answers to
 * the drain. The detailed view writes the drain's rows into a shared table and opens that. A
 * carrier whose element is not a drain makes each of the three entry points return without effect.
 */
#include "KorvantCore/carriers/ui/DrainTypeStatisticsPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/DrainTypeStatistics.h"
#include "KorvantCore/units/TypeStatistics.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"

#include <QLabel>
#include <QString>

namespace {

// The columns of the per-type table without the last.
constexpr std::int32_t perTypeColumns = 116;

// Pairs a field of the page with the accumulator whose mean it shows as a percentage.
struct StatePortion {
    CTypeStat::Value value;
    int accumulator;
};

constexpr StatePortion statePortions[] = {
    {CTypeStat::working, TypeStatistics::totalWorkTimes},
    {CTypeStat::settingUp, TypeStatistics::totalSetUpTimes},
    {CTypeStat::waiting, TypeStatistics::totalWaitTimes},
    {CTypeStat::stopped, TypeStatistics::totalStoppedTimes},
    {CTypeStat::failed, TypeStatistics::totalFailTimes},
    {CTypeStat::paused, TypeStatistics::totalPauseTimes},
    {CTypeStat::unplanned, TypeStatistics::totalUnplannedTimes},
};

PE_Drain* drainOf(MatCarrier& carrier) {
    return dynamic_cast<PE_Drain*>(carrier.getElement());
}

// A page may lack the label for a value; this helper and the two below then skip it.
void show(CTypeStat& page, CTypeStat::Value id, const QString& text) {
    if (QLabel* shown = page.value(id))
        shown->setText(text);
}

void showPercent(CTypeStat& page, CTypeStat::Value id, double percent) {
    if (QLabel* shown = page.value(id))
        DialogFields::writeBoxPercent(*shown, percent);
}

void showTime(CTypeStat& page, CTypeStat::Value id, double seconds) {
    if (QLabel* shown = page.value(id))
        DialogFields::writeBoxTimeSeconds(*shown, seconds, true);
}

void fillValues(const PE_Drain& drain, CTypeStat& page) {
    // The figures are brought up to now in this local record, so the drain's stored one stays as
    // it is. Without a totals record the local one remains empty.
    TypeStatistics totals;
    if (const TypeStatistics* record = drain.typeStatistics()->totals())
        drain.bringToNow(*record, totals);
    const double covered = totals.coverage().mean();
    // Each portion is taken relative to the mean coverage: a mean of 12 with a coverage of 48
    // shows 25 percent. Zero coverage shows 0 instead of dividing by it.
    for (const StatePortion& portion : statePortions)
        showPercent(page, portion.value,
                    covered != 0 ? totals.of(portion.accumulator).mean() / covered * 100 : 0.0);
    show(page, CTypeStat::totalThroughput,
         QString::number(static_cast<long long>(totals.throughputTimes().counter)));
    showTime(page, CTypeStat::averageLifespan, totals.throughputTimes().mean());
    showTime(page, CTypeStat::averageExitInterval, totals.of(TypeStatistics::cycleTimes).mean());
    const double perHour = totals.throughputPerHour();
    show(page, CTypeStat::throughputPerMinute, QString::asprintf("%5.2f", perHour / 60));
    show(page, CTypeStat::throughputPerHour, QString::asprintf("%5.2f", perHour));
    show(page, CTypeStat::throughputPerDay, QString::asprintf("%5.2f", totals.throughputPerDay()));
}

} // namespace

void DrainTypeStatisticsPage::fill(MatCarrier& carrier, CTypeStat& page) {
    PE_Drain* drain = drainOf(carrier);
    if (!drain)
        return;
    // The existence of the records is itself the setting; there is no separate switch to read.
    const bool on = drain->typeStatistics() != nullptr;
    page.typeStatistics.WriteChBox(on, drain->flags() & PE_Drain::gatherTypeStatisticsChanged);
    page.SetStatValuesVisible(on);
    // `fillValues` dereferences the records, so it may run only while they exist.
    if (on)
        fillValues(*drain, page);
}

void DrainTypeStatisticsPage::apply(MatCarrier& carrier, CTypeStat& page) {
    PE_Drain* drain = drainOf(carrier);
    if (!drain)
        return;
    const MatCarrier* origin = carrier.originCarrier();
    const auto* originDrain =
        origin ? dynamic_cast<const PE_Drain*>(origin->getElement()) : nullptr;
    // With no origin drain there is nothing to inherit from, so the choice counts as set here
    // whatever the button says.
    const bool setHere = !originDrain || page.typeStatistics.GetChangeFlag();
    // While inheriting, the origin's present state decides and the check box is ignored.
    const bool on =
        setHere ? page.typeStatistics.GetCheckBox() : originDrain->typeStatistics() != nullptr;
    drain->takeTypeStatisticsChoice(on, setHere);
}

void DrainTypeStatisticsPage::showDetailedTable(MatCarrier& carrier) {
    const PE_Drain* drain = drainOf(carrier);
    const DrainTypeStatistics* records = drain ? drain->typeStatistics() : nullptr;
    // Beside the record of all units at least one of a unit type.
    if (!records || records->entries().size() <= 1)
        return;
    List* table = List::prepareStatisticsTable(nullptr, PE_Drain::perTypeStatisticsKind);
    if (!table)
        return;
    std::int32_t row = table->lastUsedRow() + 1;
    drain->fillTypeStatisticsTable(*table, row, true);
    // Column 117 is removed before the width is set to 116. A table that is no List2D keeps its
    // columns.
    if (auto* grid = dynamic_cast<List2D*>(table)) {
        grid->removeColumn(perTypeColumns + 1);
        grid->setDimensions(perTypeColumns, -1);
    }
    ListEditor::open(*table);
}
