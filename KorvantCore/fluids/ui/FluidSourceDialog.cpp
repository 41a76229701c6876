/*
 * Connects a fluid source with its attribute and statistics pages. Codes go first to the handler
 * shared by the fluid objects, and only those it leaves alone are treated here. Apply stores the
 * attributes, lets the shared parts apply theirs and runs on into fill, which writes the source's
 * resulting state back to the pages. A field whose change flag is off makes the source follow its
 * origin, provided it has one; otherwise the field's content becomes the source's own value.
 */
#include "KorvantCore/fluids/ui/FluidSourceDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwFluidSource.h"
#include "KorvantCore/fluids/ui/FluidFigures.h"
#include "KorvantCore/fluids/ui/FluidObjDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwFluidSourceDialog.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwFluidSourceAttr.h"

#include <QLabel>

#include <string>

namespace {

using SourcePage = CNwFluidSourceAttr;

// Without an origin every setting counts as the source's own, even with no local flag set, so its
// fields never show as inherited.
bool owns(const NwFluidSource& source, std::uint32_t setting) {
    return (source.sourceLocalFlags() & setting) || !source.origin();
}

void fillAttributes(NwFluidSource& source, SourcePage& page) {
    if (EditChCtrl* rate = page.edit(SourcePage::outflowRateId)) {
        rate->WriteBoxNumber(source.flowRate());
        rate->SetChangeFlag(owns(source, NwFluidSource::ownRate));
    }
    if (EditChCtrl* material = page.edit(SourcePage::materialId)) {
        material->WriteBoxString(source.material().c_str());
        material->SetChangeFlag(owns(source, NwFluidSource::ownMaterial));
    }
    if (EditPushChCtrl* table = page.path(SourcePage::materialsTableId)) {
        PathFieldContext::linkToFrame(source, *table);
        DialogFields::writeBoxPathVar(*table, owns(source, NwFluidSource::ownTable),
                                      source.materialsTable());
    }
    // The calendar's content and inherit state are left to the helper shared with the tank; only
    // the link to the frame is made here.
    if (EditPushChCtrl* calendar = page.path(SourcePage::shiftCalendarId)) {
        PathFieldContext::linkToFrame(source, *calendar);
        FluidObjDialog::fillShiftCalendar(source, *calendar);
    }
    if (QLabel* current = page.value(SourcePage::currentOutflowRateId))
        current->setText(FluidFigures::numberText(source.outflowRate(), "l/s"));
}

// Stores the table path or returns it to the origin. typedPath decides whether the field holds
// something to store; when it returns false the present table stays.
void applyTable(NwFluidSource& source, EditPushChCtrl& field) {
    if (!field.GetChangeFlag() && source.origin()) {
        source.followOrigin(NwFluidSource::ownTable);
    } else {
        std::string text;
        if (FluidObjDialog::typedPath(field, source.materialsTable(),
                                      source.sourceLocalFlags() & NwFluidSource::ownTable, text))
            source.setMaterialsTable(text.c_str());
    }
    // Runs after either branch, also when nothing was stored, and on the table the source now has,
    // which may be the origin's.
    MaterialsTable::format(source, source.materialsTable());
}

void applyAttributes(NwFluidSource& source, SourcePage& page) {
    // The table comes before the material, so the source already has its new table when the
    // material name is set. Keep this order.
    if (EditPushChCtrl* table = page.path(SourcePage::materialsTableId))
        applyTable(source, *table);
    if (EditChCtrl* material = page.edit(SourcePage::materialId)) {
        if (!material->GetChangeFlag() && source.origin()) {
            source.followOrigin(NwFluidSource::ownMaterial);
        } else {
            std::string name;
            // Blanks around the name are cut off before it is stored, so a name typed with a
            // trailing blank equals the plain one.
            material->ReadBoxTrimmedString(name);
            source.setMaterial(name.c_str());
        }
    }
    if (EditChCtrl* rate = page.edit(SourcePage::outflowRateId)) {
        if (!rate->GetChangeFlag() && source.origin()) {
            source.followOrigin(NwFluidSource::ownRate);
        } else if (const std::uint32_t refused = source.setOutflowRate(rate->ReadBoxDouble())) {
            // Reached only for a nonzero result, which is the message to show. The fill step after
            // apply then puts the rate still in force back into the field.
            FluidObjDialog::showRefusal(refused);
        }
    }
    if (EditPushChCtrl* calendar = page.path(SourcePage::shiftCalendarId))
        FluidObjDialog::applyShiftCalendar(source, *calendar);
}

// Fills just the delivered amount, in litres; the page class also serves other fluid objects,
// whose figures are not touched here.
void fillStatistics(NwFluidSource& source, CFluidStat& page) {
    if (QLabel* amount = page.value(CFluidStat::amount))
        amount->setText(FluidFigures::numberText(source.statAmount(), "l"));
}

CVantrixDialog* createSourceDialog(NwObj& object) {
    return new CNwFluidSourceDialog(object.getObjLink());
}

} // namespace

// Both casts must succeed, since the shared handler and the pages need the concrete types. An
// unsuitable object or dialog is ignored.
void FluidSourceDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* source = dynamic_cast<NwFluidSource*>(&object);
    auto* sourceDialog = dynamic_cast<CNwFluidSourceDialog*>(dialog);
    if (!source || !sourceDialog)
        return;
    // A code the shared handler takes ends here, so such a code never reaches the switch.
    if (FluidObjDialog::onAction(*source, code, *sourceDialog))
        return;
    SourcePage* attributes = sourceDialog->GetFluidsourceAttrPage();
    CFluidStat* statistics = sourceDialog->GetFluidStatPage();
    switch (code) {
    case FluidObjDialog::actionApply:
        if (attributes)
            applyAttributes(*source, *attributes);
        // Runs even when the attribute page is missing, because the shared parts lie on other
        // pages of the dialog.
        FluidObjDialog::apply(*source, *sourceDialog);
        // The pages show what the source took.
        [[fallthrough]];
    case FluidObjDialog::actionFill:
        if (attributes)
            fillAttributes(*source, *attributes);
        FluidObjDialog::fill(*source, *sourceDialog);
        if (statistics)
            fillStatistics(*source, *statistics);
        return;
    default:
        return;
    }
}

// Registers the factory and the handler together for the fluid source class.
void FluidSourceDialog::install() {
    ObjectDialogs::registerClass(
        {NwFluidSource::Class(), createSourceDialog, FluidSourceDialog::onDialogEvent, false});
}
