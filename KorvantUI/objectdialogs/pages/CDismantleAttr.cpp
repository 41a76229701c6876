/*
 * Lays out the dismantle page, creates its controls and shows some of them only for certain
 * choices. Choosing a sequence decides whether the table button and its inherit button are visible
 * and also notifies the owner dialog; choosing what happens to the exiting MU only switches the
 * "MU:" row. The table button and its inherit button send their own actions the same way.
 */
#include "KorvantUI/objectdialogs/pages/CDismantleAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace {

constexpr std::string_view dismantlePageClass = "CDismantleAttr";

using DismantlePage = CDismantleAttr;
constexpr std::array<DialogControlRow, 12> dismantleRows = {{
    {DismantlePage::sequenceLabelId, DialogControlKind::staticText, 0, 7, 9, 85, 10, u"Sequence:"},
    {DismantlePage::sequenceId, DialogControlKind::placeholder, 0, 95, 7, 90, 12},
    {DismantlePage::tableId, DialogControlKind::button, 0, 190, 6, 55, 14, u"Dismantle Table"},
    {DismantlePage::tableInheritId, DialogControlKind::placeholder, 0, 247, 8, 10, 10},
    {DismantlePage::modeLabelId, DialogControlKind::staticText, 0, 7, 27, 85, 10,
     u"Dismantle mode:"},
    {DismantlePage::modeId, DialogControlKind::placeholder, 0, 95, 25, 90, 12},
    {DismantlePage::mainToSuccessorLabelId, DialogControlKind::staticText, 0, 7, 45, 85, 10,
     u"Main MU to successor:"},
    {DismantlePage::mainToSuccessorId, DialogControlKind::placeholder, 0, 95, 43, 50, 12},
    {DismantlePage::exitingLabelId, DialogControlKind::staticText, 0, 7, 63, 85, 10,
     u"Exiting MU:"},
    {DismantlePage::exitingId, DialogControlKind::placeholder, 0, 95, 61, 90, 12},
    {DismantlePage::unitLabelId, DialogControlKind::staticText, 0, 7, 81, 85, 10, u"MU:"},
    {DismantlePage::unitId, DialogControlKind::placeholder, 0, 95, 79, 160, 12},
}};
constexpr DialogTemplate dismantleLayout{DismantlePage::templateId, 0, 260, 100, dismantleRows};

} // namespace

CDismantleAttr::CDismantleAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(dismantleLayout);
    setWindowTitle(SharedPages::tabTitle(dismantlePageClass));
}

std::optional<QColor> CDismantleAttr::getTabColor() const {
    return SharedPages::tabColor(dismantlePageClass);
}

QAbstractButton* CDismantleAttr::tableButton() const {
    return button(tableId);
}

bool CDismantleAttr::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CDismantleAttr::OnInitDialog() {
    struct Created {
        // A reference to the common base lets controls of different types share one creation loop.
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {sequence, sequenceId}, {mode, modeId}, {mainToSuccessor, mainToSuccessorId},
        {exiting, exitingId},   {unit, unitId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    // tableInherit is a button and not a ChangeCtrl row of the table above, so it is placed
    // separately; a failure here ends the setup as well.
    if (!PageRows::takePlace(*this, tableInherit, tableInheritId))
        return false;
    // Set once the control has been created by the loop above.
    mainToSuccessor.SetCharSet(ValidSyntax::unsignedDecimal);
    if (QAbstractButton* table = tableButton())
        connect(table, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionOpenTable, false); });
    connect(&tableInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionTableInherit, false); });
    // Qt emits activated only when the user picks an entry, not when code sets the index, so
    // filling in the page sends no actionSequence. Code that changes either choice has to update
    // the visibility itself.
    connect(&sequence.list(), &QComboBox::activated, this, [this] { OnSequenceChanged(); });
    connect(&exiting.list(), &QComboBox::activated, this, [this] { OnExitingUnitChanged(); });
    return true;
}

void CDismantleAttr::OnExitingUnitChanged() {
    // The first entry has index 0 and hides the unit with its caption; entries from index 1 on
    // show them.
    PageRows::show(*this, {unitLabelId, unitId}, exiting.GetCurSel() > 0);
}

void CDismantleAttr::OnSequenceChanged() {
    // Hidden first and shown again only for an index above 0, so the first entry leaves both
    // buttons hidden.
    PageRows::show(*this, {tableId, tableInheritId}, false);
    if (sequence.GetCurSel() > 0)
        PageRows::show(*this, {tableId, tableInheritId}, true);
    // Sent for every choice, the first entry included, after the visibility has been settled.
    invokeOwnerAttribute(this, actionSequence, false);
}
