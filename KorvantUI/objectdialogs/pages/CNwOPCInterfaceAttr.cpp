#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/COPCImportDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 10> opcAttrRows = {{
    {CNwOPCInterfaceAttr::hostNameLabelId, DialogControlKind::staticText, 0, 7, 9, 60, 10,
     u"Host name:"},
    {CNwOPCInterfaceAttr::hostNameId, DialogControlKind::placeholder, 0, 70, 7, 176, 12},
    {0, DialogControlKind::staticText, 0, 7, 24, 60, 10, u"Server name:"},
    {CNwOPCInterfaceAttr::serverNameId, DialogControlKind::placeholder, 0, 70, 22, 176, 12},
    {CNwOPCInterfaceAttr::serverListId, DialogControlKind::comboBox, 0, 70, 22, 176, 12},
    {CNwOPCInterfaceAttr::browseServersId, DialogControlKind::button, 0, 248, 22, 14, 12, u"..."},
    {CNwOPCInterfaceAttr::activeId, DialogControlKind::checkBox, 0, 70, 40, 80, 12, u"Active"},
    {CNwOPCInterfaceAttr::itemsId, DialogControlKind::button, 0, 7, 60, 80, 14, u"Items"},
    {CNwOPCInterfaceAttr::importItemsId, DialogControlKind::button, 0, 92, 60, 80, 14,
     u"Import Items..."},
    {CNwOPCInterfaceAttr::showValuesId, DialogControlKind::button, 0, 177, 60, 84, 14,
     u"Show Item Values"},
}};
constexpr DialogTemplate opcAttrLayout{CNwOPCInterfaceAttr::templateId, 0, 270, 85, opcAttrRows};

// Ends a choice in the server list that closes without a selection: Escape, or the focus
// leaving for another control.
class ServerChoiceCancel : public QObject {
public:
    explicit ServerChoiceCancel(CNwOPCInterfaceAttr& page) : QObject(&page), page_(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        const bool left = event->type() == QEvent::FocusOut &&
                          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        if ((escape || left) && static_cast<QWidget*>(watched)->isVisible())
            page_.onServerListSelectionEnd(false);
        return false;
    }

private:
    CNwOPCInterfaceAttr& page_;
};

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

QAbstractButton* CNwOPCInterfaceAttr::browseServersButton() const {
    return button(browseServersId);
}

QComboBox* CNwOPCInterfaceAttr::serverList() const {
    return qobject_cast<QComboBox*>(control(serverListId));
}

void CNwOPCInterfaceAttr::showClassicControls(bool classic) {
    control(hostNameLabelId)->setVisible(classic);
    hostName.setVisible(classic);
    browseServersButton()->setVisible(classic);
}

void CNwOPCInterfaceAttr::offerServers() {
    QComboBox* list = serverList();
    if (list->count() == 0)
        return;
    serverName.hide();
    list->setAttribute(Qt::WA_ShowWithoutActivating);
    list->show();
    list->setFocus();
}

void CNwOPCInterfaceAttr::onServerListSelectionEnd(bool chosen) {
    QComboBox* list = serverList();
    if (!list->isVisible())
        return;
    if (chosen && list->currentIndex() >= 0) {
        serverName.SetChangeFlag(true);
        serverName.SetEditField(list->currentText().toStdU16String().c_str());
    }
    list->hide();
    if (!chosen)
        list->clear();
    serverName.show();
    if (!chosen)
        serverName.setFocus();
}

bool CNwOPCInterfaceAttr::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    if (command == browseServersId) {
        serverList()->clear();
        invokeOwnerAttribute(this, browseServers, false);
        offerServers();
        return true;
    }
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
    if (!hostName.createControl(*this, hostNameId, 0) ||
        !serverName.createControl(*this, serverNameId, 0))
        return false;
    QComboBox* list = serverList();
    list->hide();
    browseServersButton()->hide();
    for (int id : {itemsId, importItemsId, showValuesId, browseServersId})
        connect(button(id), &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    connect(list, &QComboBox::activated, this, [this] { onServerListSelectionEnd(true); });
    list->installEventFilter(new ServerChoiceCancel(*this));
    return true;
}
