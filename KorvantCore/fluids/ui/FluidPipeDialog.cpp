/*
 * Moves values between a pipe and the pages of its dialog, in both directions. Each inheritable
 * value travels with a change flag: a set flag means the pipe holds the value itself, a cleared
 * one that it follows its origin. Apply writes the pages into the pipe, passes the result on to
 * the derived objects and then runs on into the fill step, so the fields end up with the pipe's
 * own state rather than the typed input. Any page or control may be absent, and its value is then
 * skipped.
 */
#include "KorvantCore/fluids/ui/FluidPipeDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CNwPipeDialog.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwPipeAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QLabel>

namespace {

using PipePage = CNwPipeAttr;

// The set-up time offers every kind but those that depend on a place.
constexpr auto prepTimeKinds = DistributedTimeField::allButPlaceDependent;

// A pipe without an origin has nothing to inherit from, so it owns every setting whatever its
// flags say. With an origin and the flag clear, the result is false and the field shows as
// inherited.
bool owns(const NwPipe& pipe, std::uint32_t setting) {
    return (pipe.pipeFlags() & setting) || !pipe.origin();
}

void fillAttributes(NwPipe& pipe, PipePage& page) {
    if (CheckChCtrl* opened = page.check(PipePage::openedId))
        opened->WriteChBox(pipe.isOpen(), owns(pipe, NwPipe::openHeldLocally));
    if (EditChCtrl* rate = page.edit(PipePage::outflowRateId)) {
        rate->WriteBoxNumber(pipe.ownOutflowRate());
        rate->SetChangeFlag(owns(pipe, NwPipe::flowRateHeldLocally));
        rate->EnableWindow(pipe.takesOwnRate());
    }
    if (QLabel* material = page.value(PipePage::currentMaterialId)) {
        // An empty name shows as "-". The test reads the first character, so the text pointer must
        // not be null here.
        const char* name = pipe.currentMaterial().getText();
        material->setText(QString::fromUtf8(*name ? name : "-"));
    }
    if (QLabel* current = page.value(PipePage::currentFlowRateId))
        current->setText(FluidFigures::numberText(pipe.currentFlowRate(), "l/s"));
}

void applyAttributes(NwPipe& pipe, PipePage& page) {
    if (CheckChCtrl* opened = page.check(PipePage::openedId)) {
        bool on = false;
        bool own = false;
        opened->ReadChBox(on, own);
        // Inheriting needs both a cleared flag and an origin. Without an origin the box state is
        // stored even when the flag is off.
        if (!own && pipe.origin())
            pipe.followOrigin(NwPipe::openHeldLocally);
        else
            pipe.setOpen(on);
    }
    if (EditChCtrl* rate = page.edit(PipePage::outflowRateId)) {
        // A nonzero result of setOutflowRate is the message to show; zero means the rate was
        // taken. Following the origin reports nothing.
        if (!rate->GetChangeFlag() && pipe.origin())
            pipe.followOrigin(NwPipe::flowRateHeldLocally);
        else if (const std::uint32_t refused = pipe.setOutflowRate(rate->ReadBoxDouble()))
            FluidObjDialog::showRefusal(refused);
    }
}

// The field is read against the present set-up time, with the pipe as context. Reading must use
// the same kinds as the fill step, hence the shared constant.
void applyPrepTime(NwPipe& pipe, CTimes& page) {
    DistributedTime wanted;
    bool own = false;
    DistributedTimeField::read(pipe.setupTime(), page.setupTime, prepTimeKinds, &pipe, wanted, own);
    // The flag is forced on for a pipe without an origin, the same rule as in owns().
    pipe.changePrepTime(wanted, own || !pipe.origin());
}

CVantrixDialog* createPipeDialog(NwObj& object) {
    return new CNwPipeDialog(object.getObjLink());
}

} // namespace

// The curve page sees every code first, even when the object or dialog turns out not to be a
// pipe's and the rest is skipped.
void FluidPipeDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(object, code, dialog);
    auto* pipe = dynamic_cast<NwPipe*>(&object);
    auto* pipeDialog = dynamic_cast<CNwPipeDialog*>(dialog);
    if (!pipe || !pipeDialog)
        return;
    PipePage* attributes = pipeDialog->GetPipeAttrPage();
    CTimes* times = pipeDialog->GetTimesPage();
    CFluidStat* statistics = pipeDialog->GetFluidStatPage();
    switch (code) {
    case FluidObjDialog::actionApply:
        if (attributes)
            applyAttributes(*pipe, *attributes);
        if (times)
            applyPrepTime(*pipe, *times);
        // Runs once after both pages are applied, so derived objects receive the attributes and
        // the set-up time together.
        pipe->propagateToDerivatives();
        // The pages show what the pipe took.
        [[fallthrough]];
    case FluidObjDialog::actionFill:
        if (attributes)
            fillAttributes(*pipe, *attributes);
        if (times)
            DistributedTimeField::write(pipe->setupTime(), times->setupTime, prepTimeKinds);
        if (statistics)
            FluidObjDialog::fillStateShares(*pipe, *statistics);
        return;
    case FluidObjDialog::actionContents:
        FluidObjDialog::showContents(*pipe, pipe->currentMaterial());
        return;
    default:
        return;
    }
}

// Ties the pipe class to its dialog factory and event handler; both have to be given in the same
// entry.
void FluidPipeDialog::install() {
    ObjectDialogs::registerClass(
        {NwPipe::Class(), createPipeDialog, FluidPipeDialog::onDialogEvent, false});
}
