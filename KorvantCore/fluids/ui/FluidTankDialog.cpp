/*
 * Connects a tank with its attribute and statistics pages and opens its level sensor list. The
 * handler shared by the fluid objects sees each code first. Apply lets the shared parts store
 * their values, then stores volume, outflow rate and calendar, and runs on into fill so that the
 * pages show what the tank really holds. The sensor list has its own editor, which reports back
 * with an event code of its own to refresh the number on the button.
 */
#include "KorvantCore/fluids/ui/FluidTankDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwTankDialog.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwTankAttr.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

using TankPage = CNwTankAttr;

// Resource number of the button text to which the sensor count is added.
constexpr std::uint32_t sensorsText = 9142;

// A tank without an origin owns all its settings; one with an origin owns those whose local flag
// is set.
bool owns(const NwTank& tank, std::uint32_t setting) {
    return (tank.tankFlags() & setting) || !tank.origin();
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Adds the number in brackets to the loaded text, so three sensors give the text followed by "
// (3)". It is separate from fillAttributes because the sensors can change while the dialog is
// open.
void showSensorCount(NwTank& tank, TankPage& page) {
    if (QAbstractButton* sensors = page.button(TankPage::sensorsId))
        sensors->setText(QString::fromUtf8(loadResourceStringUtf8(sensorsText)) +
                         QStringLiteral(" (%1)").arg(tank.sensors().count()));
}

void fillAttributes(NwTank& tank, TankPage& page) {
    if (EditChCtrl* rate = page.edit(TankPage::outflowRateId)) {
        rate->WriteBoxNumber(tank.flowRate());
        rate->SetChangeFlag(owns(tank, NwTank::flowRateLocal));
    }
    if (EditChCtrl* volume = page.edit(TankPage::volumeId)) {
        volume->WriteBoxNumber(tank.volume());
        volume->SetChangeFlag(owns(tank, NwTank::volumeLocal));
    }
    if (EditPushChCtrl* calendar = page.path(TankPage::shiftCalendarId)) {
        PathFieldContext::linkToFrame(tank, *calendar);
        FluidObjDialog::fillShiftCalendar(tank, *calendar);
    }
    if (QLabel* material = page.value(TankPage::currentMaterialId)) {
        const char* name = tank.currentMaterial().getText();
        material->setText(QString::fromUtf8(*name ? name : "-"));
    }
    // The amount is formatted together with the volume, while the two rates get their unit here.
    // Missing labels are skipped in the loop.
    const struct {
        int id;
        std::string shown;
    } values[] = {
        {TankPage::currentAmountId, FluidFigures::amountText(tank.currentAmount(), tank.volume())},
        {TankPage::currentInflowRateId, FluidFigures::figure(tank.inflowRate()) + " l/s"},
        {TankPage::currentOutflowRateId, FluidFigures::figure(tank.outflowRate()) + " l/s"},
    };
    for (const auto& value : values)
        if (QLabel* shown = page.value(value.id))
            shown->setText(text(value.shown));
    // The fraction is scaled to percent: 0.25 is written as 25.
    if (QLabel* level = page.value(TankPage::currentFillLevelId))
        DialogFields::writeBoxPercent(*level, tank.fillFraction() * 100);
    showSensorCount(tank, page);
}

// Applies one field and reports a refusal. Any setting other than volumeLocal is stored as the
// outflow rate, so a further flag needs its own branch before it may be passed here.
void applySetting(NwTank& tank, EditChCtrl* field, std::uint32_t setting) {
    if (!field)
        return;
    // Starts as the tank itself. followOrigin and setVolume get its address and may point it at
    // another tank, the one the message is about.
    const NwTank* holding = &tank;
    std::uint32_t refused = 0;
    // Going back to the origin can be refused as well, since it may change the volume, so its
    // result is kept like those of the setters.
    if (!field->GetChangeFlag() && tank.origin())
        refused = tank.followOrigin(setting, &holding);
    else if (setting == NwTank::volumeLocal)
        refused = tank.setVolume(field->ReadBoxDouble(), &holding);
    else
        refused = tank.setOutflowRate(field->ReadBoxDouble());
    // The tank is passed along only with the volume message; other results get null. Zero, meaning
    // accepted, is passed on too.
    FluidObjDialog::showRefusal(refused,
                                refused == NwTank::volumeTooSmallMessage ? holding : nullptr);
}

void applyAttributes(NwTank& tank, TankPage& page) {
    // The volume is applied before the outflow rate. A refusal of the first does not stop the
    // second, so one apply can take one value and refuse the other.
    applySetting(tank, page.edit(TankPage::volumeId), NwTank::volumeLocal);
    applySetting(tank, page.edit(TankPage::outflowRateId), NwTank::flowRateLocal);
    if (EditPushChCtrl* calendar = page.path(TankPage::shiftCalendarId))
        FluidObjDialog::applyShiftCalendar(tank, *calendar);
}

// Occupation arrives as a fraction and is written as a percentage, so 0.5 becomes 50; throughput
// comes as finished text.
void fillStatistics(NwTank& tank, CFluidStat& page) {
    if (QLabel* occupation = page.value(CFluidStat::relOccupation))
        DialogFields::writeBoxPercent(*occupation, tank.relativeOccupation() * 100);
    if (QLabel* throughput = page.value(CFluidStat::throughput))
        throughput->setText(text(FluidFigures::throughputText(tank.throughput())));
}

CVantrixDialog* createTankDialog(NwObj& object) {
    return new CNwTankDialog(object.getObjLink());
}

} // namespace

void FluidTankDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* tank = dynamic_cast<NwTank*>(&object);
    auto* tankDialog = dynamic_cast<CNwTankDialog*>(dialog);
    if (!tank || !tankDialog)
        return;
    // Codes taken by the shared handler end here, before the pages are even fetched.
    if (FluidObjDialog::onAction(*tank, code, *tankDialog))
        return;
    TankPage* attributes = tankDialog->GetTankAttrPage();
    CFluidStat* statistics = tankDialog->GetFluidStatPage();
    switch (code) {
    case FluidObjDialog::actionApply:
        // The shared parts are applied first and do not depend on the attribute page being there.
        FluidObjDialog::apply(*tank, *tankDialog);
        if (attributes)
            applyAttributes(*tank, *attributes);
        // The pages show what the tank took.
        [[fallthrough]];
    case FluidObjDialog::actionFill:
        if (attributes)
            fillAttributes(*tank, *attributes);
        FluidObjDialog::fill(*tank, *tankDialog);
        if (statistics)
            fillStatistics(*tank, *statistics);
        return;
    case TankPage::actionSensors:
        FluidSensorListEditor::open(tank->sensors());
        return;
    // Only the button text is renewed. A full fill here would overwrite input in the other fields
    // that has not been applied yet.
    case FluidSensorListEditor::tankDialogSensorsChanged:
        if (attributes)
            showSensorCount(*tank, *attributes);
        return;
    default:
        return;
    }
}

// Registers the factory and the handler together for the tank class.
void FluidTankDialog::install() {
    ObjectDialogs::registerClass(
        {NwTank::Class(), createTankDialog, FluidTankDialog::onDialogEvent, false});
}
