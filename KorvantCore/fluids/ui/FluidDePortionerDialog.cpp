/*
 * Carries a de-portioner's settings between the object and its attribute page, in both directions.
 * onDialogEvent first hands the event to MatCarrierDialog; on apply it then writes the fields into
 * the object, propagates to the derivatives and refills the page, and on fill it does the refill
 * alone. Ownership travels as each field's change flag: owns sets it when filling, and inherited
 * reads it when applying. The row tables pair a field id with its ownership bit, getter and
 * setter, so that fill and apply loop over the same rows. install connects all this to the class.
 */
#include "KorvantCore/fluids/ui/FluidDePortionerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantCore/util/ui/EnumTableCombo.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwDePortionerDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwDePortionerAttr.h"

#include <QLabel>

#include <string>

namespace {

using DePortionerPage = CNwDePortionerAttr;
using D = NwDePortioner;

// An object without an origin has nothing to inherit from, so its settings count as its own even
// when the flag bit is clear.
bool owns(const D& dePortioner, std::uint32_t setting) {
    return (dePortioner.flags() & setting) || !dePortioner.origin();
}

// The test for applying: a cleared change flag means "inherit" only when there is an origin to
// follow. Without one this is false whatever the flag says, and the field's value is applied. It
// is a template because the fields passed here are of different control types.
template <class Field> bool inherited(const D& dePortioner, Field& field) {
    return !field.GetChangeFlag() && dePortioner.origin();
}

// A plain text setting. The setter returns nothing, so unlike the numbers and the mode these rows
// have no refusal to show.
struct TextRow {
    int id;
    // The bit that flags() is tested against, and that followOrigin takes to give the setting back
    // to the origin.
    std::uint32_t own;
    const std::string& (D::*value)() const;
    void (D::*set)(const char*);
};

constexpr TextRow textRows[] = {
    {DePortionerPage::materialId, D::ownMaterial, &D::material, &D::setMaterial},
    {DePortionerPage::materialAttributeId, D::ownAttrNameMaterial, &D::attrNameMaterial,
     &D::setAttrNameMaterial},
    {DePortionerPage::amountAttributeId, D::ownAttrNameAmount, &D::attrNameAmount,
     &D::setAttrNameAmount},
};

// A setting that holds a path. The getter gives a PathVar, which typedPath compares with what was
// typed, while the setter takes the typed text.
struct FluidSourceRow {
    int id;
    std::uint32_t own;
    const PathVar* (D::*value)() const;
    void (D::*set)(const char*);
};

constexpr FluidSourceRow fluidSourceRows[] = {
    {DePortionerPage::materialsTableId, D::ownMaterialsTable, &D::materialsTable,
     &D::setMaterialsTable},
    {DePortionerPage::mappingTableId, D::ownMappingTable, &D::mappingTablePath,
     &D::setMappingTable},
};

// Selects the mode and then tells the page about it. A page without the list skips both steps.
void fillModes(D& dePortioner, DePortionerPage& page) {
    ComboChCtrl* modes = page.list(DePortionerPage::fluidDependsOnId);
    if (!modes)
        return;
    EnumTableCombo::selectInCombo(D::modes, *modes, dePortioner.mode(),
                                  owns(dePortioner, D::ownMode));
    // The page takes the mode counted from ownSettings, so a mode equal to ownSettings arrives as
    // 0.
    page.OnFluidDefinitionCtrl(dePortioner.mode() - D::ownSettings);
}

// The time the unit's fluid still needs at the rate that flows now.
double remainingEmptyingTime(const D& dePortioner) {
    // The test for a positive rate also keeps zero out of the division. With 12 l left and 3 l/s
    // flowing the answer is 4 s; with nothing flowing, or without an event controller,
    // emptyingTime() is shown instead.
    if (dePortioner.getEventCtl() && dePortioner.outflowRate() > 0)
        return dePortioner.currentAmount() / dePortioner.outflowRate();
    return dePortioner.emptyingTime();
}

void fillAttributes(D& dePortioner, DePortionerPage& page) {
    fillModes(dePortioner, page);
    // The field shows the rate as set. The rate flowing now is a different figure, and goes into a
    // label further down.
    FluidObjDialog::writeNumber(page.edit(DePortionerPage::outflowRateId),
                                dePortioner.outflowRateSetting(),
                                owns(dePortioner, D::ownOutflowRate));
    FluidObjDialog::writeNumber(page.edit(DePortionerPage::amountPerMUId),
                                dePortioner.amountPerMU(), owns(dePortioner, D::ownAmount));
    for (const TextRow& row : textRows)
        if (EditChCtrl* field = page.edit(row.id)) {
            field->WriteBoxString((dePortioner.*row.value)().c_str());
            field->SetChangeFlag(owns(dePortioner, row.own));
        }
    for (const FluidSourceRow& row : fluidSourceRows)
        if (EditPushChCtrl* field = page.path(row.id)) {
            PathFieldContext::linkToFrame(dePortioner, *field);
            DialogFields::writeBoxPathVar(*field, owns(dePortioner, row.own),
                                          (dePortioner.*row.value)());
        }
    // The three figures for display only. They are read from the object and turned into text
    // before the labels are looked up, and a label the page lacks is skipped.
    const struct {
        int id;
        QString shown;
    } values[] = {
        {DePortionerPage::currentEmptyingTimeId,
         FluidFigures::numberText(remainingEmptyingTime(dePortioner), "s")},
        {DePortionerPage::currentOutflowRateId,
         FluidFigures::numberText(dePortioner.outflowRate(), "l/s")},
        {DePortionerPage::currentAmountId,
         FluidFigures::numberText(dePortioner.currentAmount(), "l")},
    };
    for (const auto& value : values)
        if (QLabel* shown = page.value(value.id))
            shown->setText(value.shown);
}

// Maps the selected index back through D::modes, the table that fillModes selected from, so both
// directions must keep using the same one. An inherited mode returns before the list is read.
void applyMode(D& dePortioner, ComboChCtrl& modes) {
    if (inherited(dePortioner, modes)) {
        dePortioner.followOrigin(D::ownMode);
        return;
    }
    FluidObjDialog::showRefusal(
        dePortioner.setMode(EnumTableCombo::valueAtComboIndex(D::modes, modes)));
}

// Takes the fields one by one: each is either given back to the origin or set from what was typed.
// A refusal shows its message and does not stop the fields after it, so one apply can take some
// values and refuse others.
void applyAttributes(D& dePortioner, DePortionerPage& page) {
    if (EditChCtrl* rate = page.edit(DePortionerPage::outflowRateId)) {
        if (inherited(dePortioner, *rate))
            dePortioner.followOrigin(D::ownOutflowRate);
        else
            FluidObjDialog::showRefusal(dePortioner.setOutflowRate(rate->ReadBoxDouble()));
    }
    if (ComboChCtrl* modes = page.list(DePortionerPage::fluidDependsOnId))
        applyMode(dePortioner, *modes);
    // typedPath fills the text and also decides whether to set it. A path that is already the
    // object's own and was not changed is left alone; one inherited until now is set even if the
    // text is the same, because the user has turned inheritance off.
    for (const FluidSourceRow& row : fluidSourceRows)
        if (EditPushChCtrl* field = page.path(row.id)) {
            std::string text;
            if (inherited(dePortioner, *field))
                dePortioner.followOrigin(row.own);
            else if (FluidObjDialog::typedPath(*field, (dePortioner.*row.value)(),
                                               dePortioner.flags() & row.own, text))
                (dePortioner.*row.set)(text.c_str());
        }
    if (EditChCtrl* amount = page.edit(DePortionerPage::amountPerMUId)) {
        if (inherited(dePortioner, *amount))
            dePortioner.followOrigin(D::ownAmount);
        else
            FluidObjDialog::showRefusal(dePortioner.setAmountPerMU(amount->ReadBoxDouble()));
    }
    for (const TextRow& row : textRows)
        if (EditChCtrl* field = page.edit(row.id)) {
            if (inherited(dePortioner, *field)) {
                dePortioner.followOrigin(row.own);
            } else {
                std::string text;
                field->ReadBoxTrimmedString(text);
                (dePortioner.*row.set)(text.c_str());
            }
        }
    // Asks the object and not the list, after the mode was applied, so a mode that was refused or
    // inherited is judged by what the object really holds.
    if (dePortioner.mode() == D::mappingTable)
        dePortioner.formatMappingTable();
    // Runs on every apply, after the table's path was taken, so it gets the table that is valid
    // from now on.
    MaterialsTable::format(dePortioner, dePortioner.materialsTable());
}

CVantrixDialog* createDePortionerDialog(NwObj& object) {
    return new CNwDePortionerDialog(object.getObjLink());
}

} // namespace

void FluidDePortionerDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    // Runs before the casts below, so the carrier's part of the dialog is served even when they
    // fail and this method returns early.
    MatCarrierDialog::onDialogEvent(object, code, dialog);
    auto* dePortioner = dynamic_cast<D*>(&object);
    auto* dePortionerDialog = dynamic_cast<CNwDePortionerDialog*>(dialog);
    // Null both for another kind of dialog and for a dialog that has no attribute page; either way
    // nothing below runs.
    DePortionerPage* page =
        dePortionerDialog ? dePortionerDialog->GetDePortionerAttrPage() : nullptr;
    if (!dePortioner || !page)
        return;
    if (code == FluidObjDialog::actionApply) {
        applyAttributes(*dePortioner, *page);
        // Comes after all fields are applied, so the derivatives are updated once per apply and
        // from the final settings.
        dePortioner->propagateToDerivatives();
    }
    // Apply refills too: a value that was refused is replaced on the page by the one the object
    // kept.
    if (code == FluidObjDialog::actionApply || code == FluidObjDialog::actionFill)
        fillAttributes(*dePortioner, *page);
}

void FluidDePortionerDialog::install() {
    ObjectDialogs::registerClass({NwDePortioner::Class(), createDePortionerDialog,
                                  FluidDePortionerDialog::onDialogEvent, false});
}
