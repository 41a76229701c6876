/*
 * Moves a check box's value and control method between the object and the attributes page of its
 * dialog. Installing registers a creator and an event handler for the class; the handler looks up
 * the page and, by action code, fills it from the box's settings or reads it back into them. Each
 * of the two settings travels with a change flag, held as one bit of a shared mask.
 */
#include "KorvantCore/displays/ui/NwCheckboxDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwCheckboxDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwCheckboxData.h"

namespace {

CVantrixDialog* createCheckboxDialog(NwObj& object) {
    return new CNwCheckboxDialog(object.getObjLink());
}

void fill(NwCheckbox& box, CNwCheckboxData& page) {
    const NwCheckbox::DialogSettings settings = box.dialogSettings();
    page.value.SetCurSel(settings.checked ? CNwCheckboxData::trueEntry
                                          : CNwCheckboxData::falseEntry);
    page.value.SetChangeFlag((settings.own & NwCheckbox::ownValue) != 0);
    page.controlMethod.SetEditField(BaseDLL::toUnicodeString(settings.control.c_str()).c_str());
    page.controlMethod.SetChangeFlag((settings.own & NwCheckbox::ownControl) != 0);
}

void apply(NwCheckbox& box, CNwCheckboxData& page) {
    // Starting from the current settings keeps whatever the page does not overwrite.
    NwCheckbox::DialogSettings wanted = box.dialogSettings();
    wanted.checked = page.value.GetCurSel() == CNwCheckboxData::trueEntry;
    wanted.control = page.controlMethod.GetEditFieldUtf8();
    // The mask is rebuilt from zero, so clearing a change flag drops its bit; with only the
    // control's flag set, the result is ownControl alone.
    wanted.own = static_cast<std::uint8_t>(
        (page.value.GetChangeFlag() ? NwCheckbox::ownValue : 0) |
        (page.controlMethod.GetChangeFlag() ? NwCheckbox::ownControl : 0));
    box.applyDialogSettings(wanted);
}

} // namespace

void NwCheckboxDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* box = dynamic_cast<NwCheckbox*>(&object);
    auto* boxDialog = dynamic_cast<CNwCheckboxDialog*>(dialog);
    CNwCheckboxData* page = boxDialog ? boxDialog->GetCheckboxDataPage() : nullptr;
    // A null dialog fails the cast and leaves the page null, so the event ends here, as it does
    // for a page not yet created.
    if (!box || !page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*box, *page);
    else if (code == actionApply)
        apply(*box, *page);
}

void NwCheckboxDialog::install() {
    ObjectDialogs::registerClass({NwCheckbox::Class(), createCheckboxDialog, onDialogEvent, false});
}
