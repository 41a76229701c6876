/*
 * Carries a mixer's settings between the object and the attribute, times and controls pages, and
 * shows its current figures. onDialogEvent offers the action to FluidObjDialog first; apply then
 * takes the shared part and the three pages, propagates once to the derivatives and falls through
 * to fill. Ownership travels as the fields' change flags: owns decides them when filling, and
 * inherited or the time field's own flag decides when applying. Setters that can refuse return a
 * message number, which showRefusal puts up without stopping the rest of the apply.
 */
#include "KorvantCore/fluids/ui/FluidMixerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/MixerRecipe.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwMixerDialog.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwMixerAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwMixerControls.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QLabel>

#include <string>

namespace {

using MixerPage = CNwMixerAttr;
using ControlsPage = CNwMixerControls;

// The processing and recovery time offer neither the matrix nor the kinds that depend on a
// place or a type.
constexpr auto mixerTimeKinds = DistributedTimeField::allButMatrixPlaceAndTypeDependent;

// A mixer without an origin owns all its settings, whatever its flag bits say.
bool owns(const NwMixer& mixer, std::uint32_t setting) {
    return (mixer.mixerFlags() & setting) || !mixer.origin();
}

// Without an origin this is false even for a cleared change flag, so the typed value is applied.
// Taking the base EditInterface lets number, text and path fields share the one test.
bool inherited(const NwMixer& mixer, EditInterface& field) {
    return !field.GetChangeFlag() && mixer.origin();
}

void fillAttributes(NwMixer& mixer, MixerPage& page) {
    FluidObjDialog::writeNumber(page.edit(MixerPage::outflowRateId), mixer.flowRate(),
                                owns(mixer, NwMixer::flowRateLocal));
    FluidObjDialog::writeNumber(page.edit(MixerPage::volumeId), mixer.volume(),
                                owns(mixer, NwMixer::volumeLocal));
    FluidObjDialog::writeNumber(page.edit(MixerPage::productAmountId), mixer.productAmount(),
                                owns(mixer, NwMixer::productAmountLocal));
    // The text is written and then the flag set from the mixer, so the field shows who owns the
    // name, not whether the user touched it.
    if (EditChCtrl* product = page.edit(MixerPage::productId)) {
        product->WriteBoxString(mixer.product().c_str());
        product->SetChangeFlag(owns(mixer, NwMixer::productLocal));
    }
    if (EditPushChCtrl* table = page.path(MixerPage::materialsTableId)) {
        PathFieldContext::linkToFrame(mixer, *table);
        DialogFields::writeBoxPathVar(*table, owns(mixer, NwMixer::materialTableLocal),
                                      mixer.materialsTable());
    }
    // The texts are made before the labels are looked up. The amount is formatted together with
    // the volume, so a mixer filled to within the tolerance shows exactly its volume.
    const struct {
        int id;
        std::string shown;
    } values[] = {
        {MixerPage::currentAmountId,
         FluidFigures::amountText(mixer.currentAmount(), mixer.volume())},
        {MixerPage::currentInflowRateId, FluidFigures::figure(mixer.inflowRate()) + " l/s"},
        {MixerPage::currentOutflowRateId, FluidFigures::figure(mixer.outflowRate()) + " l/s"},
    };
    for (const auto& value : values)
        if (QLabel* shown = page.value(value.id))
            shown->setText(QString::fromStdString(value.shown));
    // The fraction is scaled for the label: 0.25 is written as 25 percent.
    if (QLabel* level = page.value(MixerPage::currentFillLevelId))
        DialogFields::writeBoxPercent(*level, mixer.fillFraction() * 100);
}

// Both ways of changing the volume can be refused: following the origin returns a message just as
// setting a typed volume does, since the origin's volume may not fit either.
void applyVolume(NwMixer& mixer, EditChCtrl& field) {
    // Starts as this mixer. Both calls get the pointer's address and can redirect it to the mixer
    // that actually refused.
    const NwMixer* refusing = &mixer;
    const std::uint32_t refused = inherited(mixer, field)
                                      ? mixer.followOrigin(NwMixer::volumeLocal, &refusing)
                                      : mixer.setVolume(field.ReadBoxDouble(), &refusing);
    // Only these two messages are shown with the path of the refusing mixer. For any other, null
    // is passed and the message appears without a name.
    const bool named =
        refused == NwMixer::volumeTooSmallMessage || refused == MixerRecipe::volumeTooSmallMessage;
    FluidObjDialog::showRefusal(refused, named ? refusing : nullptr);
}

// Gives the table back to the origin, or sets the typed path if typedPath finds that it differs or
// was not the mixer's own so far.
void applyTable(NwMixer& mixer, EditPushChCtrl& field) {
    if (inherited(mixer, field)) {
        mixer.followOrigin(NwMixer::materialTableLocal);
    } else {
        std::string text;
        if (FluidObjDialog::typedPath(field, mixer.materialsTable(),
                                      mixer.mixerFlags() & NwMixer::materialTableLocal, text))
            mixer.setMaterialsTable(text.c_str());
    }
    // Outside the branches on purpose of order: whichever table results, inherited, newly set or
    // unchanged, is the one that is formatted.
    MaterialsTable::format(mixer, mixer.materialsTable());
}

// The volume goes first, so the setters after it work on a mixer that already has its new volume.
// Had the volume been refused, they would meet the old one.
void applyAttributes(NwMixer& mixer, MixerPage& page) {
    if (EditChCtrl* volume = page.edit(MixerPage::volumeId))
        applyVolume(mixer, *volume);
    if (EditChCtrl* rate = page.edit(MixerPage::outflowRateId)) {
        if (inherited(mixer, *rate))
            mixer.followOrigin(NwMixer::flowRateLocal);
        else
            FluidObjDialog::showRefusal(mixer.setOutflowRate(rate->ReadBoxDouble()));
    }
    if (EditChCtrl* amount = page.edit(MixerPage::productAmountId)) {
        if (inherited(mixer, *amount))
            mixer.followOrigin(NwMixer::productAmountLocal);
        else
            FluidObjDialog::showRefusal(mixer.setProductAmount(amount->ReadBoxDouble()));
    }
    // The name is trimmed, so blanks around it do not become part of the product. The setter gives
    // no message, and an emptied field is passed on as an empty name.
    if (EditChCtrl* product = page.edit(MixerPage::productId)) {
        if (inherited(mixer, *product)) {
            mixer.followOrigin(NwMixer::productLocal);
        } else {
            std::string name;
            product->ReadBoxTrimmedString(name);
            mixer.setProduct(name.c_str());
        }
    }
    if (EditPushChCtrl* table = page.path(MixerPage::materialsTableId))
        applyTable(mixer, *table);
}

// Both fields are linked to the mixer before they are written. The control's flag is decided here
// by owns, whereas the calendar's inherit state is left to the shared helper.
void fillControls(NwMixer& mixer, ControlsPage& page) {
    if (EditPushChCtrl* control = page.path(ControlsPage::ingredientCompleteId)) {
        PathFieldContext::linkToFrame(mixer, *control);
        DialogFields::writeBoxPathVar(*control, owns(mixer, NwMixer::ingredientCtrlLocal),
                                      mixer.ingredientCompleteControl());
    }
    if (EditPushChCtrl* calendar = page.path(ControlsPage::shiftCalendarId)) {
        PathFieldContext::linkToFrame(mixer, *calendar);
        FluidObjDialog::fillShiftCalendar(mixer, *calendar);
    }
}

void applyControls(NwMixer& mixer, ControlsPage& page) {
    if (EditPushChCtrl* control = page.path(ControlsPage::ingredientCompleteId)) {
        if (inherited(mixer, *control)) {
            mixer.followOrigin(NwMixer::ingredientCtrlLocal);
        } else {
            // Unlike the materials table's path, this text is set on every apply that does not
            // inherit, without comparing it with the one held.
            std::string text;
            control->ReadBoxTrimmedString(text);
            mixer.setIngredientCompleteControl(text.c_str());
        }
    }
    if (EditPushChCtrl* calendar = page.path(ControlsPage::shiftCalendarId))
        FluidObjDialog::applyShiftCalendar(mixer, *calendar);
}

// Passes the same mixerTimeKinds that applyTime uses for reading. The two must stay equal, so that
// the field is read with the kinds it was offered with.
void fillTimes(NwMixer& mixer, CTimes& page) {
    DistributedTimeField::write(mixer.procTime(), page.processingTime, mixerTimeKinds);
    DistributedTimeField::write(mixer.relaxTime(), page.recoveryTime, mixerTimeKinds);
}

// Shared by both times: the field is read against the mixer's present time into a separate copy,
// and the member passed in then takes that copy. The mixer's time is therefore not changed while
// the field is being read.
void applyTime(NwMixer& mixer, DistributedTime& time, ComboEditChCtrl& field,
               void (NwMixer::*apply)(const DistributedTime&, bool)) {
    DistributedTime wanted;
    // Set by the read. The call below turns it to true for a mixer without an origin, which cannot
    // inherit.
    bool own = false;
    DistributedTimeField::read(time, field, mixerTimeKinds, &mixer, wanted, own);
    (mixer.*apply)(wanted, own || !mixer.origin());
}

void applyTimes(NwMixer& mixer, CTimes& page) {
    applyTime(mixer, mixer.procTime(), page.processingTime, &NwMixer::applyProcTime);
    applyTime(mixer, mixer.relaxTime(), page.recoveryTime, &NwMixer::applyRelaxTime);
}

void fillStatistics(NwMixer& mixer, CFluidStat& page) {
    if (QLabel* throughput = page.value(CFluidStat::throughput))
        throughput->setText(
            QString::fromStdString(FluidFigures::throughputText(mixer.throughput())));
}

CVantrixDialog* createMixerDialog(NwObj& object) {
    return new CNwMixerDialog(object.getObjLink());
}

} // namespace

void FluidMixerDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* mixer = dynamic_cast<NwMixer*>(&object);
    auto* mixerDialog = dynamic_cast<CNwMixerDialog*>(dialog);
    if (!mixer || !mixerDialog)
        return;
    // The shared actions end here. Apply and fill are to come back as false, because the switch
    // below does the mixer's part of them.
    if (FluidObjDialog::onAction(*mixer, code, *mixerDialog))
        return;
    MixerPage* attributes = mixerDialog->GetMixerAttrPage();
    ControlsPage* controls = mixerDialog->GetMixerControlsPage();
    CTimes* times = mixerDialog->GetTimesPage();
    CFluidStat* statistics = mixerDialog->GetFluidStatPage();
    switch (code) {
    case FluidObjDialog::actionApply:
        // The shared settings are taken before the mixer's own pages; a page the dialog does not
        // give is skipped and its settings stay as they are.
        FluidObjDialog::apply(*mixer, *mixerDialog);
        if (attributes)
            applyAttributes(*mixer, *attributes);
        if (times)
            applyTimes(*mixer, *times);
        if (controls)
            applyControls(*mixer, *controls);
        // Must follow all the apply steps, or the derivatives would miss the settings taken after
        // it.
        mixer->propagateToDerivatives();
        // The pages show what the mixer took.
        [[fallthrough]];
    // Reached for a plain fill and at the end of an apply. In the second case a refused volume or
    // rate gives way on the page to the value the mixer still has.
    case FluidObjDialog::actionFill:
        if (attributes)
            fillAttributes(*mixer, *attributes);
        FluidObjDialog::fill(*mixer, *mixerDialog);
        if (times)
            fillTimes(*mixer, *times);
        if (controls)
            fillControls(*mixer, *controls);
        if (statistics)
            fillStatistics(*mixer, *statistics);
        return;
    default:
        return;
    }
}

void FluidMixerDialog::install() {
    ObjectDialogs::registerClass(
        {NwMixer::Class(), createMixerDialog, FluidMixerDialog::onDialogEvent, false});
}
