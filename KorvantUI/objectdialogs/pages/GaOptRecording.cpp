/*
 * Connects six buttons to actions of the owner and creates the number field beside them. One table
 * of button ids and actions serves both ends: OnInitDialog goes through it to connect the clicks,
 * and OnCommand searches it for the action to invoke. The check box that records the evolution
 * isn't in the table, as it opens nothing.
 */
#include "KorvantUI/objectdialogs/pages/GaOptRecording.h"

#include "KorvantUI/framework/CVisValidEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <array>

namespace {

using Recording = GaOptRecording;

// The check box has no text of its own; it sits next to the Evolution button, which serves as its
// label.
constexpr std::array<DialogControlRow, 9> recordingPageRows = {{
    {Recording::adultsId, DialogControlKind::button, 0, 7, 7, 80, 14, u"Adults"},
    {Recording::childrenId, DialogControlKind::button, 0, 7, 25, 80, 14, u"Children"},
    {Recording::familiesId, DialogControlKind::button, 0, 7, 43, 80, 14, u"Families"},
    {Recording::evolutionId, DialogControlKind::button, 0, 7, 61, 80, 14, u"Evolution"},
    {Recording::recordEvolutionId, DialogControlKind::checkBox, 0, 92, 63, 12, 10},
    {Recording::bestSolutionsId, DialogControlKind::button, 0, 130, 7, 80, 14, u"Best Solutions"},
    {2469, DialogControlKind::staticText, 0, 130, 27, 40, 10, u"Number:"},
    {Recording::numberId, DialogControlKind::placeholder, 0, 172, 25, 60, 12},
    {Recording::statisticsId, DialogControlKind::button, 0, 130, 43, 80, 14, u"Statistics"},
}};
constexpr DialogTemplate recordingPageLayout{Recording::templateId, 0, 268, 130, recordingPageRows};

struct ButtonAction {
    int id;
    int action;
};
// A button added here is both connected and handled. Its id must also have a button row in
// recordingPageRows, or OnInitDialog fails.
constexpr ButtonAction buttonActions[] = {
    {Recording::adultsId, Recording::openAdults},
    {Recording::childrenId, Recording::openChildren},
    {Recording::familiesId, Recording::openFamilies},
    {Recording::bestSolutionsId, Recording::openBestSolutions},
    {Recording::statisticsId, Recording::openStatistics},
    {Recording::evolutionId, Recording::openEvolution},
};

} // namespace

GaOptRecording::GaOptRecording() : CBasePropertyPage(templateId) {
    DialogTemplates::add(recordingPageLayout);
    setWindowTitle(SharedPages::tabTitle("GaOptRecording"));
}

// Null when the control is absent or isn't a check box; OnInitDialog treats that as a failure.
QCheckBox* GaOptRecording::recordEvolution() const {
    return qobject_cast<QCheckBox*>(control(recordEvolutionId));
}

QAbstractButton* GaOptRecording::evolutionButton() const {
    return button(evolutionId);
}

// Translates a button id into its action: statisticsId (2468), for example, invokes openStatistics
// (6). Returns false for an id outside the table, such as numberId, and whenever
// parentCreationFailed holds.
bool GaOptRecording::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    for (const ButtonAction& row : buttonActions)
        if (row.id == command) {
            invokeOwnerAttribute(this, row.action, true);
            return true;
        }
    return false;
}

bool GaOptRecording::OnInitDialog() {
    if (!number.createControl(*this, numberId, 0) || !recordEvolution())
        return false;
    // Only digits make sense for a count, so the field gets the unsigned decimal set.
    number.SetCharSet(CVisValidEdit::VVEset::unsignedDecimal);
    // Unlike the check for a single optional control, each button in the table is required: the
    // first one missing makes the page fail.
    for (const ButtonAction& row : buttonActions) {
        QAbstractButton* pressed = button(row.id);
        if (!pressed)
            return false;
        const int id = row.id;
        connect(pressed, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    return true;
}
