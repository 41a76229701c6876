/*
 * Assembles the robot's pages on the common block dialog and rebuilds parts of two shared pages.
 * The constructor adds the pages and chooses the rows of the controls page. OnInitDialog lets the
 * base class start, then makes room on the exit page, renames a label on the controls page and
 * switches off an energy row. Each of these steps is skipped by itself if its page is absent or
 * not yet created.
 */
#include "KorvantUI/objectdialogs/CNwRoboterDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwRoboterAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include <QLabel>

namespace {

// The strategy rows that make room for the target selection.
constexpr int movedExitRows[] = {
    CExitBehavior::strategyLabelId,    CExitBehavior::blockingId,
    CExitBehavior::strategyId,         CExitBehavior::openListId,
    CExitBehavior::listInheritId,      CExitBehavior::defaultSuccessorLabelId,
    CExitBehavior::defaultSuccessorId, CExitBehavior::attributeTypeLabelId,
    CExitBehavior::attributeTypeId,    1702,
};

} // namespace

CNwRoboterDialog::CNwRoboterDialog(ObjLink* link)
    : BlockDialog(templateId, u"Robot", Locks::both, link) {
    addPages({
        {new CNwRoboterAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    // The speed label stays in the list of shown rows although the speed field is hidden: it
    // becomes the caption of the robot's target, and adjustControlsPage gives it the new text.
    adjustControlsRows(
        {CControls::beforeActionsId, CControls::speedLabelId, CControls::robotTargetId},
        {CControls::speedId});
}

CNwRoboterAttr* CNwRoboterDialog::GetNwRoboterAttrPage() const {
    return findFirstPage<CNwRoboterAttr>();
}

void CNwRoboterDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    adjustExitPage();
    adjustControlsPage();
    // A robot does not set up.
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated())
        energy->enableRow(CEnergy::settingUp, false);
}

// The rows move by an offset from where they stand, so a second run on the same page would push
// them down again. It belongs in OnInitDialog, which calls it once.
void CNwRoboterDialog::adjustExitPage() {
    CExitBehavior* exit = GetExitBehaviorPage();
    if (!exit || !exit->isCreated())
        return;
    // The shift is set in dialog units and depends on the page's own font, so it is turned into
    // pixels here. If it comes to 30 pixels, a row at y 40 moves to y 70 and keeps its x.
    const int shift = DialogTemplates::toPixels(exit->font(), 0, 0, 0, exitRowsShift).height();
    for (int id : movedExitRows)
        if (QWidget* row = DialogTemplates::findControl(*exit, id))
            row->move(row->x(), row->y() + shift);
    // The target selection takes the space that the moved rows have left; shown without the move,
    // it would lie over them.
    PageRows::show(*exit, {CExitBehavior::targetSelectionLabelId, CExitBehavior::targetSelectionId},
                   true);
}

void CNwRoboterDialog::adjustControlsPage() {
    CControls* controls = GetControlsPage();
    if (!controls || !controls->isCreated())
        return;
    // The cast gives null for a missing control as well as for one that is not a label, so one
    // test below covers both.
    auto* label =
        qobject_cast<QLabel*>(DialogTemplates::findControl(*controls, CControls::speedLabelId));
    // If the text cannot be loaded, the label keeps the one it has.
    if (const std::u16string* text = DialogIF::LoadString(targetText); label && text)
        label->setText(QString::fromStdU16String(*text));
}
