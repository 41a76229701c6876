/*
 * Creates three drop-down choices and a check box on the placeholders of a static table. The check
 * box gets its caption from the string resources, so its name is set only after the control
 * exists.
 */
#include "KorvantUI/objectdialogs/pages/GaOptSelection.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>
#include <string>

namespace {

// The check box row has no caption beside it and no text, because OnInitDialog supplies the name.
constexpr std::array<DialogControlRow, 7> selectionPageRows = {{
    {2474, DialogControlKind::staticText, 0, 7, 9, 90, 10, u"Fitness reference:"},
    {GaOptSelection::fitnessReferenceId, DialogControlKind::placeholder, 0, 100, 7, 140, 12},
    {2475, DialogControlKind::staticText, 0, 7, 27, 90, 10, u"Parent selection:"},
    {GaOptSelection::parentSelectionId, DialogControlKind::placeholder, 0, 100, 25, 140, 12},
    {2476, DialogControlKind::staticText, 0, 7, 45, 90, 10, u"Offspring selection:"},
    {GaOptSelection::offspringSelectionId, DialogControlKind::placeholder, 0, 100, 43, 140, 12},
    {GaOptSelection::cloneBestId, DialogControlKind::placeholder, 0, 7, 63, 140, 12},
}};
constexpr DialogTemplate selectionPageLayout{GaOptSelection::templateId, 0, 268, 130,
                                             selectionPageRows};

} // namespace

GaOptSelection::GaOptSelection() : CBasePropertyPage(templateId) {
    DialogTemplates::add(selectionPageLayout);
    setWindowTitle(SharedPages::tabTitle("GaOptSelection"));
}

bool GaOptSelection::OnInitDialog() {
    // The chain stops at the first control that fails, and the caption is then not loaded.
    if (!fitnessReference.createDropDownControl(*this, fitnessReferenceId, 0) ||
        !parentSelection.createDropDownControl(*this, parentSelectionId, 0) ||
        !offspringSelection.createDropDownControl(*this, offspringSelectionId, 0) ||
        !cloneBest.createControl(*this, cloneBestId, 0))
        return false;
    // LoadString may give null. The page still initialises in that case, and the check box simply
    // isn't renamed: a missing caption counts as less serious than a missing control.
    const std::u16string* caption = DialogIF::LoadString(cloneBestCaption);
    if (caption)
        cloneBest.SetCheckBoxName(QString::fromStdU16String(*caption));
    return true;
}
