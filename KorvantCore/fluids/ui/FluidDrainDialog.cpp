/*
 * Serves the drain's dialog: the shift calendar is the one setting applied here, and the rest is
 * figures read from the drain. onDialogEvent offers each action to FluidObjDialog first and goes
 * on only if it was not handled there. Apply stores the fields and falls through to fill, so both
 * end with pages that show the drain's state. The detailed table opens in a separate window and
 * leaves the pages alone.
 */
#include "KorvantCore/fluids/ui/FluidDrainDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/fluids/NwFluidDrain.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwFluidDrainDialog.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwFluidDrainAttr.h"

#include <QLabel>

#include <memory>

namespace {

using DrainPage = CNwFluidDrainAttr;

// Period lengths in seconds for throughputPer: 60 * 60 and 24 * 3600.
constexpr double secondsPerHour = 3600;
constexpr double secondsPerDay = 86400;

void fillAttributes(NwFluidDrain& drain, DrainPage& page) {
    // The field is linked to the drain before its content is written. A page without the field
    // skips both.
    if (EditPushChCtrl* calendar = page.path(DrainPage::shiftCalendarId)) {
        PathFieldContext::linkToFrame(drain, *calendar);
        FluidObjDialog::fillShiftCalendar(drain, *calendar);
    }
    if (QLabel* current = page.value(DrainPage::currentInflowRateId))
        current->setText(FluidFigures::numberText(drain.inflowRate(), "l/s"));
}

// The four figures are read from the drain while the array is built, so they are taken together
// before the first label is written. The unit stands beside its value because the first row is a
// rate and the others are litres.
void fillStatistics(NwFluidDrain& drain, CFluidStat& page) {
    const struct {
        CFluidStat::Value row;
        double value;
        const char* unit;
    } figures[] = {
        {CFluidStat::maxFlowRate, drain.maxFlowRate(), "l/s"},
        {CFluidStat::throughput, drain.throughput(), "l"},
        {CFluidStat::throughputPerHour, drain.throughputPer(secondsPerHour), "l"},
        {CFluidStat::throughputPerDay, drain.throughputPer(secondsPerDay), "l"},
    };
    for (const auto& figure : figures)
        if (QLabel* shown = page.value(figure.row))
            shown->setText(FluidFigures::numberText(figure.value, figure.unit));
}

// A temporary table of the amounts per material, in a window of its own.
void showTypeStatistics(const NwFluidDrain& drain) {
    // The unique_ptr frees the table if filling it throws. Once it is complete, release() gives up
    // that ownership and openAlone gets the bare table.
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    drain.fillTypeStatistics(*table);
    table->setEditMode(List::readOnlyEditMode);
    ListEditor::openAlone(*table.release());
}

CVantrixDialog* createDrainDialog(NwObj& object) {
    return new CNwFluidDrainDialog(object.getObjLink());
}

} // namespace

void FluidDrainDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* drain = dynamic_cast<NwFluidDrain*>(&object);
    auto* drainDialog = dynamic_cast<CNwFluidDrainDialog*>(dialog);
    if (!drain || !drainDialog)
        return;
    // True means the action was one of the shared ones and is finished, so the switch must not see
    // it.
    if (FluidObjDialog::onAction(*drain, code, *drainDialog))
        return;
    DrainPage* attributes = drainDialog->GetFluiddrainAttrPage();
    CFluidStat* statistics = drainDialog->GetFluidStatPage();
    switch (code) {
    case FluidObjDialog::actionApply:
        // Either the page or the field on it may be absent; in both cases the calendar is left as
        // it is.
        if (EditPushChCtrl* calendar =
                attributes ? attributes->path(DrainPage::shiftCalendarId) : nullptr)
            FluidObjDialog::applyShiftCalendar(*drain, *calendar);
        FluidObjDialog::apply(*drain, *drainDialog);
        // The pages show what the drain took.
        [[fallthrough]];
    // Also reached from apply, by falling through. Each page is optional, while the shared part is
    // filled in any case.
    case FluidObjDialog::actionFill:
        if (attributes)
            fillAttributes(*drain, *attributes);
        FluidObjDialog::fill(*drain, *drainDialog);
        if (statistics)
            fillStatistics(*drain, *statistics);
        return;
    case CFluidStat::actionDetailedTable:
        showTypeStatistics(*drain);
        return;
    default:
        return;
    }
}

void FluidDrainDialog::install() {
    ObjectDialogs::registerClass(
        {NwFluidDrain::Class(), createDrainDialog, FluidDrainDialog::onDialogEvent, false});
}
