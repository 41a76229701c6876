#include "KorvantUI/objectdialogs/pages/CTriggerActions.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> actionsPageRows = {{
    {CTriggerActions::attributesId, DialogControlKind::button, 0, 7, 7, 110, 14,
     u"Triggered Attributes..."},
    {CTriggerActions::attributesInheritId, DialogControlKind::placeholder, 0, 119, 8, 12, 12},
    {CTriggerActions::methodsId, DialogControlKind::button, 0, 7, 25, 110, 14,
     u"Triggered Methods..."},
    {CTriggerActions::methodsInheritId, DialogControlKind::placeholder, 0, 119, 26, 12, 12},
    {CTriggerActions::objectsId, DialogControlKind::button, 0, 7, 43, 110, 14,
     u"Triggered Objects..."},
}};
constexpr DialogTemplate actionsPageLayout{CTriggerActions::templateId, 0, 268, 130,
                                           actionsPageRows};

struct ButtonAction {
    int id;
    int action;
};
constexpr ButtonAction buttonActions[] = {
    {CTriggerActions::attributesId, CTriggerActions::openAttributes},
    {CTriggerActions::methodsId, CTriggerActions::openMethods},
    {CTriggerActions::objectsId, CTriggerActions::openObjects},
};

} // namespace

CTriggerActions::CTriggerActions() : CBasePropertyPage(templateId) {
    DialogTemplates::add(actionsPageLayout);
    setWindowTitle(QStringLiteral("Actions"));
}

QAbstractButton* CTriggerActions::objectsButton() const {
    return button(objectsId);
}

void CTriggerActions::showObjects(bool shown) {
    if (QAbstractButton* button = objectsButton()) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

bool CTriggerActions::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    for (const ButtonAction& row : buttonActions)
        if (row.id == command) {
            invokeOwnerAttribute(this, row.action, true);
            return true;
        }
    return false;
}

bool CTriggerActions::OnInitDialog() {
    if (!attributes.createControl(*this, attributesInheritId, 0) ||
        !methods.createControl(*this, methodsInheritId, 0))
        return false;
    for (const ButtonAction& row : buttonActions)
        if (auto* pressed = button(row.id)) {
            const int id = row.id;
            connect(pressed, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        }
    return true;
}
