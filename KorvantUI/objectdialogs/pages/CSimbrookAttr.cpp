/*
 * Registers the page's layout, sets its title and turns its three push buttons into numbered
 * actions on the dialog's owner. The constructor adds the template first; OnInitDialog then
 * creates the two inheritable fields on their placeholders, and OnCommand handles the button ids
 * later.
 */
#include "KorvantUI/objectdialogs/pages/CSimbrookAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>

#include <array>

namespace {

// Rows with id 0 are labels this page never looks up. The array size is explicit: a ninth row
// won't compile until it is raised, and removing a row without lowering it leaves a zeroed row at
// the end.
constexpr std::array<DialogControlRow, 8> simbrookAttrRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 10, u"Shared memory name:"},
    {CSimbrookAttr::sharedMemoryNameId, DialogControlKind::placeholder, 0, 90, 7, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 80, 10, u"Update interval:"},
    {CSimbrookAttr::updateIntervalId, DialogControlKind::placeholder, 0, 90, 25, 80, 12},
    {CSimbrookAttr::activeId, DialogControlKind::checkBox, 0, 7, 45, 80, 12, u"Active"},
    {CSimbrookAttr::itemsId, DialogControlKind::button, 0, 7, 65, 70, 14, u"Items"},
    {CSimbrookAttr::importItemsId, DialogControlKind::button, 0, 82, 65, 80, 14,
     u"Import Items..."},
    {CSimbrookAttr::showValuesId, DialogControlKind::button, 0, 167, 65, 90, 14,
     u"Show Item Values"},
}};
constexpr DialogTemplate simbrookAttrLayout{CSimbrookAttr::templateId, 0, 270, 90,
                                            simbrookAttrRows};

} // namespace

CSimbrookAttr::CSimbrookAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(simbrookAttrLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

// True means the command was one of the three buttons; other ids return false, as does any command
// after the parent's creation failed.
bool CSimbrookAttr::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    switch (command) {
    case itemsId:
        invokeOwnerAttribute(this, showItems, true);
        return true;
    case importItemsId:
        invokeOwnerAttribute(this, importItems, true);
        return true;
    case showValuesId:
        invokeOwnerAttribute(this, showItemValues, true);
        return true;
    default:
        return false;
    }
}

// Null if the control is absent or isn't a check box.
QCheckBox* CSimbrookAttr::active() const {
    return qobject_cast<QCheckBox*>(control(activeId));
}

bool CSimbrookAttr::OnInitDialog() {
    return sharedMemoryName.createControl(*this, sharedMemoryNameId, 0) &&
           updateInterval.createControl(*this, updateIntervalId, 0);
}
