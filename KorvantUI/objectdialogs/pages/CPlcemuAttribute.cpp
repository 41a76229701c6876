#include "KorvantUI/objectdialogs/pages/CPlcemuAttribute.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 10> plcemuAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 90, 10, u"Instance name:"},
    {CPlcemuAttribute::instanceNameId, DialogControlKind::edit, 0, 100, 7, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 90, 10, u"Remote runtime manager:"},
    {CPlcemuAttribute::remoteId, DialogControlKind::edit, 0, 100, 25, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 45, 90, 10, u"Data exchange interval:"},
    {CPlcemuAttribute::intervalId, DialogControlKind::edit, 0, 100, 43, 60, 12},
    {0, DialogControlKind::staticText, 0, 164, 45, 20, 10, u"ms"},
    {CPlcemuAttribute::itemsId, DialogControlKind::button, 0, 7, 63, 80, 14, u"Items"},
    {CPlcemuAttribute::importItemsId, DialogControlKind::button, 0, 92, 63, 80, 14,
     u"Import Items..."},
    {CPlcemuAttribute::showValuesId, DialogControlKind::button, 0, 177, 63, 80, 14,
     u"Show Item Values"},
}};
constexpr DialogTemplate plcemuAttributeLayout{CPlcemuAttribute::templateId, 0, 270, 85,
                                               plcemuAttributeRows};

// The fields take the lengths that the object keeps.
constexpr int maxTextLength = 79;

} // namespace

CPlcemuAttribute::CPlcemuAttribute() : CBasePropertyPage(templateId) {
    DialogTemplates::add(plcemuAttributeLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

bool CPlcemuAttribute::OnCommand(int command) {
    int action = 0;
    if (command == itemsId)
        action = openItems;
    else if (command == importItemsId)
        action = importItems;
    else if (command == showValuesId)
        action = showValues;
    if (parentCreationFailed(this) || action == 0)
        return false;
    // The values table has no address columns.
    if (action != showValues && QGuiApplication::keyboardModifiers() & Qt::AltModifier)
        action |= withAddresses;
    invokeOwnerAttribute(this, action, true);
    return true;
}

QLineEdit* CPlcemuAttribute::instanceName() const {
    return qobject_cast<QLineEdit*>(control(instanceNameId));
}

QLineEdit* CPlcemuAttribute::remote() const {
    return qobject_cast<QLineEdit*>(control(remoteId));
}

QLineEdit* CPlcemuAttribute::interval() const {
    return qobject_cast<QLineEdit*>(control(intervalId));
}

bool CPlcemuAttribute::OnInitDialog() {
    if (!instanceName() || !remote() || !interval())
        return false;
    instanceName()->setMaxLength(maxTextLength);
    remote()->setMaxLength(maxTextLength);
    interval()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    return true;
}
