#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/COPCImportDialog.h"

#include <QCheckBox>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 6> opcAttrRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"Server name:"},
    {CNwOPCInterfaceAttr::serverNameId, DialogControlKind::placeholder, 0, 70, 7, 190, 12},
    {CNwOPCInterfaceAttr::activeId, DialogControlKind::checkBox, 0, 70, 25, 80, 12, u"Active"},
    {CNwOPCInterfaceAttr::itemsId, DialogControlKind::button, 0, 7, 45, 80, 14, u"Items"},
    {CNwOPCInterfaceAttr::importItemsId, DialogControlKind::button, 0, 92, 45, 80, 14,
     u"Import Items..."},
    {CNwOPCInterfaceAttr::showValuesId, DialogControlKind::button, 0, 177, 45, 84, 14,
     u"Show Item Values"},
}};
constexpr DialogTemplate opcAttrLayout{CNwOPCInterfaceAttr::templateId, 0, 270, 70, opcAttrRows};

} // namespace

CNwOPCInterfaceAttr::CNwOPCInterfaceAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(opcAttrLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

QCheckBox* CNwOPCInterfaceAttr::activeBox() const {
    return qobject_cast<QCheckBox*>(control(activeId));
}

bool CNwOPCInterfaceAttr::importClassicItems(std::string& connection, std::string& callback) {
    COPCImportDialog dialog;
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    connection = BaseDLL::toUtf8String(dialog.connection());
    callback = BaseDLL::toUtf8String(dialog.callback());
    return true;
}

bool CNwOPCInterfaceAttr::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    const int action = command == itemsId         ? items
                       : command == importItemsId ? importItems
                       : command == showValuesId  ? showValues
                                                  : 0;
    if (action == 0)
        return false;
    invokeOwnerAttribute(this, action, false);
    return true;
}

bool CNwOPCInterfaceAttr::OnInitDialog() {
    return serverName.createControl(*this, serverNameId, 0);
}
