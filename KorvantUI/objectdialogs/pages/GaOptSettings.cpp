/*
 * Lays out the settings page and turns clicks on its two buttons into actions on the page's owner.
 * The constructor registers the layout, and OnInitDialog later makes the controls over its
 * placeholders. Both buttons go through OnCommand, which picks the action code by control
 * identifier.
 */
#include "KorvantUI/objectdialogs/pages/GaOptSettings.h"

#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CVisValidEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 6> settingsPageRows = {{
    {2441, DialogControlKind::staticText, 0, 7, 9, 90, 10, u"Generation level:"},
    {GaOptSettings::generationLevelId, DialogControlKind::placeholder, 0, 100, 7, 80, 12},
    {2442, DialogControlKind::staticText, 0, 7, 27, 90, 10, u"Number of generations:"},
    {GaOptSettings::generationsId, DialogControlKind::placeholder, 0, 100, 25, 80, 12},
    {GaOptSettings::taskId, DialogControlKind::button, 0, 7, 45, 80, 14, u"Task"},
    {GaOptSettings::taskInheritId, DialogControlKind::placeholder, 0, 89, 46, 12, 12},
}};
constexpr DialogTemplate settingsPageLayout{GaOptSettings::templateId, 0, 268, 130,
                                            settingsPageRows};

} // namespace

GaOptSettings::GaOptSettings() : CBasePropertyPage(templateId) {
    DialogTemplates::add(settingsPageLayout);
    setWindowTitle(SharedPages::tabTitle("GaOptSettings"));
}

// Fails at the first placeholder that gives no control, and also when the task button is not
// found, so a true result means that all controls exist and both buttons are connected.
bool GaOptSettings::OnInitDialog() {
    if (!generationLevel.createControl(*this, generationLevelId, 0) ||
        !generations.createControl(*this, generationsId, 0) ||
        !taskTable.createControl(*this, taskInheritId, 0))
        return false;
    generationLevel.SetCharSet(CVisValidEdit::VVEset::unsignedDecimal);
    generations.SetCharSet(CVisValidEdit::VVEset::unsignedDecimal);
    QAbstractButton* task = button(taskId);
    if (!task)
        return false;
    connect(task, &QAbstractButton::clicked, this, [this] { OnCommand(taskId); });
    // Only the user's click reaches the core, not the fill's.
    connect(&taskTable.inheritButton(), &QAbstractButton::clicked, this,
            [this] { OnCommand(taskInheritId); });
    return true;
}

// True means that the identifier was one of the two buttons and its action was sent: 2447 sends 1,
// 2448 sends 8. The result of the send itself is not looked at.
bool GaOptSettings::OnCommand(int command) {
    // Checked before the identifier, so nothing is sent for a page whose parent failed to be
    // created.
    if (parentCreationFailed(this))
        return false;
    if (command == taskId)
        invokeOwnerAttribute(this, openTaskTable, true);
    else if (command == taskInheritId)
        invokeOwnerAttribute(this, taskInheritChanged, true);
    else
        return false;
    return true;
}
