/*
 * Adds the portioner's own attribute page to the dialog handling it shares with other material
 * carriers. The shared handler runs first for every code; after that, apply stores amount,
 * predecessor and unit path, hands them on to derived objects and refills the page, while fill
 * only does the last part. The two small predicates mirror each other: owns() decides which flag a
 * field shows, inherited() decides from the field's flag whether the portioner goes back to its
 * origin.
 */
#include "KorvantCore/fluids/ui/FluidPortionerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwPortionerDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwPortionerAttr.h"

#include <QLabel>

#include <string>

namespace {

using PortionerPage = CNwPortionerAttr;

// True for a locally held setting and for any setting of a portioner without an origin, which has
// nothing to follow.
bool owns(const NwPortioner& portioner, std::uint32_t setting) {
    return (portioner.flags() & setting) || !portioner.origin();
}

// A cleared flag counts only when there is an origin. Without one the field's value is applied as
// the portioner's own.
bool inherited(const NwPortioner& portioner, EditInterface& field) {
    return !field.GetChangeFlag() && portioner.origin();
}

void fillAttributes(NwPortioner& portioner, PortionerPage& page) {
    if (EditChCtrl* amount = page.edit(PortionerPage::amountPerMUId)) {
        amount->WriteBoxNumber(portioner.amountPerMU());
        amount->SetChangeFlag(owns(portioner, NwPortioner::ownAmount));
    }
    if (EditChCtrl* predecessor = page.edit(PortionerPage::predecessorId)) {
        predecessor->WriteBoxNumber(static_cast<int>(portioner.predecessorNumber()));
        predecessor->SetChangeFlag(owns(portioner, NwPortioner::ownPredNo));
    }
    if (EditPushChCtrl* unit = page.path(PortionerPage::muId)) {
        PathFieldContext::linkToFrame(portioner, *unit);
        DialogFields::writeBoxPathVar(*unit, owns(portioner, NwPortioner::ownMUPath),
                                      portioner.muPath());
    }
    // The pointer is kept for the table below, where an empty name becomes "-".
    const char* material = portioner.currentMaterial().getText();
    // All texts are built before the loop, whether or not the page has the label. To show another
    // figure, add a row with its label id and finished text.
    const struct {
        int id;
        QString shown;
    } values[] = {
        {PortionerPage::currentFillingTimeId,
         FluidFigures::numberText(portioner.fillingTime(), "s ")},
        {PortionerPage::currentInflowRateId,
         FluidFigures::numberText(portioner.inflowRate(), "l/s")},
        {PortionerPage::currentAmountId, FluidFigures::numberText(portioner.currentAmount(), "l")},
        {PortionerPage::currentMaterialId, QString::fromUtf8(*material ? material : "-")},
    };
    for (const auto& value : values)
        if (QLabel* shown = page.value(value.id))
            shown->setText(value.shown);
}

void applyAttributes(NwPortioner& portioner, PortionerPage& page) {
    if (EditChCtrl* amount = page.edit(PortionerPage::amountPerMUId)) {
        // The result of setAmountPerMU goes to showRefusal unchecked, so zero, meaning accepted,
        // arrives there as well.
        if (inherited(portioner, *amount))
            portioner.followOrigin(NwPortioner::ownAmount);
        else
            FluidObjDialog::showRefusal(portioner.setAmountPerMU(amount->ReadBoxDouble()));
    }
    if (EditChCtrl* predecessor = page.edit(PortionerPage::predecessorId)) {
        if (inherited(portioner, *predecessor))
            portioner.followOrigin(NwPortioner::ownPredNo);
        else
            portioner.setPredecessorNumber(predecessor->ReadBoxInt());
    }
    if (EditPushChCtrl* unit = page.path(PortionerPage::muId)) {
        if (inherited(portioner, *unit)) {
            portioner.followOrigin(NwPortioner::ownMUPath);
        } else {
            // The path is stored only when typedPath returns true. It is given the present path
            // and whether that path is held locally, so it can compare the field with what the
            // portioner already has; otherwise the portioner keeps its path.
            std::string text;
            if (FluidObjDialog::typedPath(*unit, portioner.muPath(),
                                          portioner.flags() & NwPortioner::ownMUPath, text))
                portioner.setMUPath(text.c_str());
        }
    }
}

CVantrixDialog* createPortionerDialog(NwObj& object) {
    return new CNwPortionerDialog(object.getObjLink());
}

} // namespace

// The carrier handler comes first and gets the code even when the object is no portioner or the
// page is missing.
void FluidPortionerDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    MatCarrierDialog::onDialogEvent(object, code, dialog);
    auto* portioner = dynamic_cast<NwPortioner*>(&object);
    auto* portionerDialog = dynamic_cast<CNwPortionerDialog*>(dialog);
    // A dialog of another class and a portioner dialog without this page both end as a null page,
    // so one test covers them.
    PortionerPage* page = portionerDialog ? portionerDialog->GetPortionerAttrPage() : nullptr;
    if (!portioner || !page)
        return;
    if (code == FluidObjDialog::actionApply) {
        applyAttributes(*portioner, *page);
        // Follows all three settings, so derived objects get the finished state and not one
        // between two fields.
        portioner->propagateToDerivatives();
    }
    // Apply refills too: a refused amount is then replaced in the field by the value still in
    // force.
    if (code == FluidObjDialog::actionApply || code == FluidObjDialog::actionFill)
        fillAttributes(*portioner, *page);
}

void FluidPortionerDialog::install() {
    ObjectDialogs::registerClass(
        {NwPortioner::Class(), createPortionerDialog, FluidPortionerDialog::onDialogEvent, false});
}
