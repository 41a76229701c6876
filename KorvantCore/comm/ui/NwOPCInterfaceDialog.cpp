#include "KorvantCore/comm/ui/NwOPCInterfaceDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/ui/OPCItemListImportCommand.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"

#include <QCheckBox>

namespace {

CVantrixDialog* createOpcDaDialog(NwObj& object) {
    return new CNwOPCInterfaceDialog(object.getObjLink());
}

void fillOpcDaPage(NwOPCInterface& client, CNwOPCInterfaceAttr& attributes) {
    if (QCheckBox* active = attributes.activeBox())
        active->setChecked(client.isConnected());
    ZYQ_String name(BaseDLL::toUtf8String(client.serverName()).c_str());
    attributes.serverName.setTextShared(
        name, (client.ownMarks() & NwOPCInterface::ownServerName) ? 1 : 0);
}

void applyOpcDaPage(NwOPCInterface& client, CNwOPCInterfaceAttr& attributes) {
    auto* origin = dynamic_cast<NwOPCInterface*>(client.origin());
    const bool own = attributes.serverName.GetChangeFlag() || !origin;
    const std::u16string name =
        own ? BaseDLL::toUnicodeString(attributes.serverName.GetEditFieldUtf8().c_str())
            : origin->serverName();
    if (name != client.serverName())
        client.disconnect();
    client.takeServerName(name, own);
    if (client.hasEditingTable())
        client.readItemsFrom(client.editingTable());
    QCheckBox* active = attributes.activeBox();
    if (active && active->isChecked())
        client.connectWithMessages();
    else
        client.disconnect();
    if (active)
        active->setChecked(client.isConnected());
    client.passOnToDerivatives();
}

void importOpcDaItems(NwOPCInterface& client) {
    Table& table = client.editingTable();
    // The editor shows the table anew once the import has changed it.
    if (ListEditor* editor = ListEditor::findForList(&table))
        editor->close();
    if (OPCItemListImportCommand::run(table))
        client.readItemsFrom(table);
}

} // namespace

void NwOPCInterfaceDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* client = dynamic_cast<NwOPCInterface*>(&object);
    if (!client)
        return;
    switch (code) {
    case actionClose:
        client->dropEditingTable();
        return;
    case actionItems: {
        Table& table = client->editingTable();
        table.setEditMode(List::editableEditMode);
        ListEditor::open(table);
        return;
    }
    case actionImportItems:
        importOpcDaItems(*client);
        return;
    default:
        break;
    }
    auto* opcDialog = dynamic_cast<CNwOPCInterfaceDialog*>(dialog);
    CNwOPCInterfaceAttr* attributes = opcDialog ? opcDialog->attributesPage() : nullptr;
    if (!attributes || !attributes->isCreated())
        return;
    if (code == actionFill)
        fillOpcDaPage(*client, *attributes);
    else if (code == actionApply)
        applyOpcDaPage(*client, *attributes);
}

void NwOPCInterfaceDialog::install() {
    ObjectDialogs::registerClass(
        {NwOPCInterface::Class(), createOpcDaDialog, onDialogEvent, false});
}
