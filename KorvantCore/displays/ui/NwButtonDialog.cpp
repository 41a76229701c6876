/*
 * Carries a button's settings to its dialog page and back. Lengths are held in metres and shown in
 * the length unit in effect, so both directions go through that unit's factor. Which settings are
 * the button's own is kept as one bit each in a mask, which filling spreads over the page's
 * controls and applying builds anew.
 */
#include "KorvantCore/displays/ui/NwButtonDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CNwButtonDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwButtonData.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

CVantrixDialog* createButtonDialog(NwObj& object) {
    return new CNwButtonDialog(object.getObjLink());
}

// Divides by the unit's factor: 0.5 m at 0.01 m per unit shows 50. Fifteen significant digits hide
// binary rounding noise, and the longest such text, 22 characters, fits the buffer.
void writeLength(EditChCtrl& field, double metres, double metresPerUnit, bool own) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", metres / metresPerUnit);
    field.SetEditField(BaseDLL::toUnicodeString(text).c_str());
    field.SetChangeFlag(own);
}

// The field's length in metres; 0, which the button does not take, when it holds no number.
double lengthIn(EditChCtrl& field, double metresPerUnit) {
    // The text must outlive the parsing, since end points into it. An end that has not moved means
    // no number was read; "12 abc" still gives 12.
    const std::string text = field.GetEditFieldUtf8();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() ? value * metresPerUnit : 0;
}

} // namespace

void NwButtonDialog::fill(NwButton& button, CNwButtonData& page) {
    const NwButton::DialogSettings settings = button.dialogSettings();
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    const auto own = [&settings](std::uint8_t mark) { return (settings.own & mark) != 0; };
    page.useIcon.WriteChBox(settings.useIcon, own(NwButton::ownUseIcon));
    writeLength(page.width, settings.width, unit.factor, own(NwButton::ownWidth));
    writeLength(page.height, settings.height, unit.factor, own(NwButton::ownHeight));
    page.showLengthUnit(QString::fromUtf8(unit.name));
    page.controlMethod.SetEditField(BaseDLL::toUnicodeString(settings.control.c_str()).c_str());
    page.controlMethod.SetChangeFlag(own(NwButton::ownControl));
    // Runs after the check box and the size fields are filled, so it finds the new state.
    page.onUseIcon();
}

void NwButtonDialog::apply(NwButton& button, CNwButtonData& page) {
    // The present settings are the base, and the fields below are then overwritten from the page.
    NwButton::DialogSettings wanted = button.dialogSettings();
    // The typed numbers are scaled by the unit in effect now, so it has to be the unit the page
    // was filled with.
    const double metresPerUnit = PredestSettings::lengthUnitInEffect().factor;
    // Built from zero, so a setting switched back to inherited loses its bit.
    std::uint8_t own = 0;
    bool ownIcon = false;
    page.useIcon.ReadChBox(wanted.useIcon, ownIcon);
    own |= ownIcon ? NwButton::ownUseIcon : 0;
    wanted.width = lengthIn(page.width, metresPerUnit);
    own |= page.width.GetChangeFlag() ? NwButton::ownWidth : 0;
    wanted.height = lengthIn(page.height, metresPerUnit);
    own |= page.height.GetChangeFlag() ? NwButton::ownHeight : 0;
    wanted.control = page.controlMethod.GetEditFieldUtf8();
    own |= page.controlMethod.GetChangeFlag() ? NwButton::ownControl : 0;
    wanted.own = own;
    button.applyDialogSettings(wanted);
}

void NwButtonDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* button = dynamic_cast<NwButton*>(&object);
    auto* buttonDialog = dynamic_cast<CNwButtonDialog*>(dialog);
    CNwButtonData* page = buttonDialog ? buttonDialog->GetButtonDataPage() : nullptr;
    // Without a created page there are no controls to fill or read.
    if (!button || !page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*button, *page);
    else if (code == actionApply)
        apply(*button, *page);
}

void NwButtonDialog::install() {
    ObjectDialogs::registerClass({NwButton::Class(), createButtonDialog, onDialogEvent, false});
}
