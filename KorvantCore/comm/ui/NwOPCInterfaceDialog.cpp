/*
 * Connects the dialog of an OPC DA client object with the client itself. install registers the
 * class with a function that makes the dialog and with onDialogEvent, which receives the action
 * codes. Actions on tables need only the client and are served first; filling, applying and the
 * server search need the attributes page and go to helpers once it exists. The editing table is
 * reached through the client, so item edits do not depend on an open editor, and the close action
 * drops it.
 */
#include "KorvantCore/comm/ui/NwOPCInterfaceDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/ui/OPCItemListImportCommand.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceIOStatistics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Statistics = CNwOPCInterfaceIOStatistics;

CVantrixDialog* createOpcDaDialog(NwObj& object) {
    auto* dialog = new CNwOPCInterfaceDialog(object.getObjLink());
    dialog->classicOpc = true;
    return dialog;
}

// The mark arrives as a bool, so a mask bit of any position becomes true and the field gets 1, not
// the raw bit.
void writeName(EditChCtrl& field, const std::u16string& name, bool own) {
    ZYQ_String text(BaseDLL::toUtf8String(name).c_str());
    field.setTextShared(text, own ? 1 : 0);
}

void showCount(Statistics& page, int id, std::uint32_t count) {
    if (QLabel* field = page.value(id))
        field->setText(QString::number(count));
}

// Dividing as double keeps fractions: half of ticksPerSecond shows as 0.5, and one and a half
// times as 1.5. With 15 significant digits the text stays within the 32 characters.
void showSeconds(Statistics& page, int id, std::int64_t ticks) {
    QLabel* field = page.value(id);
    if (!field)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.15g",
                  static_cast<double>(ticks) / static_cast<double>(OPCTraffic::ticksPerSecond));
    field->setText(QString::fromUtf8(text));
}

void fillStatistics(const OPCTraffic& traffic, Statistics& page) {
    showCount(page, Statistics::valueChangesId, traffic.valueChanges);
    showCount(page, Statistics::writesId, traffic.writes);
    showCount(page, Statistics::readsId, traffic.reads);
    showSeconds(page, Statistics::singleReadTimeId, traffic.readTicks);
    showSeconds(page, Statistics::singleWriteTimeId, traffic.writeTicks);
    showSeconds(page, Statistics::multipleWriteTimeId, traffic.timedWriteTicks);
    showSeconds(page, Statistics::multipleReadTimeId, traffic.callbackTicks);
}

// The attributes page is used unchecked, so the caller must have made sure it exists. The
// statistics page may not have been created yet and is then left out.
void fill(NwOPCInterface& client, CNwOPCInterfaceDialog& dialog) {
    CNwOPCInterfaceAttr& attributes = *dialog.attributesPage();
    if (QCheckBox* active = attributes.activeBox())
        active->setChecked(client.isConnected());
    writeName(attributes.hostName, client.hostName(),
              client.ownMarks() & NwOPCInterface::ownHostName);
    writeName(attributes.serverName, client.serverName(),
              client.ownMarks() & NwOPCInterface::ownServerName);
    Statistics* statistics = dialog.ioStatisticsPage();
    if (statistics && statistics->isCreated())
        fillStatistics(client.traffic(), *statistics);
}

// The order matters: names and edited items are taken before the connection is made, so it is
// built with the new settings, and the derivatives receive them last. With no Active box, or an
// unticked one, the client is disconnected.
void apply(NwOPCInterface& client, CNwOPCInterfaceAttr& attributes) {
    const auto* origin = dynamic_cast<const NwOPCInterface*>(client.origin());
    NwOPCInterface::DialogNames names;
    names.hostOwn = DialogFields::readBoxInheritedWideString(
        attributes.hostName, names.host, origin ? &origin->hostName() : nullptr);
    names.serverOwn = DialogFields::readBoxInheritedWideString(
        attributes.serverName, names.server, origin ? &origin->serverName() : nullptr);
    client.takeDialogNames(names);
    if (client.hasEditingTable())
        client.readItemsFrom(client.editingTable());
    QCheckBox* active = attributes.activeBox();
    if (active && active->isChecked())
        client.connectWithMessages();
    else
        client.disconnect();
    // Connecting can fail, so the box is set to the state reached, not the one asked for.
    if (active)
        active->setChecked(client.isConnected());
    client.passOnToDerivatives();
}

// A failed search shows its reason and leaves the list as it was.
void offerServers(NwOPCInterface& client, CNwOPCInterfaceAttr& attributes) {
    std::vector<std::u16string> servers;
    if (!client.findServers(servers)) {
        showMessageUtf8(client.findServersFailure().c_str(), buttonsOk, iconError);
        return;
    }
    for (const std::u16string& server : servers)
        attributes.serverList()->addItem(QString::fromStdU16String(server));
}

void importOpcDaItems(NwOPCInterface& client) {
    Table& table = client.editingTable();
    // The editor shows the table anew once the import has changed it.
    if (ListEditor* editor = ListEditor::findForList(&table))
        editor->close();
    // A successful import reaches the client at once, without waiting for apply; when run returns
    // false, the items are not read from the table.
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
    case actionShowValues:
        ListEditor::open(client->liveValueTable());
        return;
    default:
        break;
    }
    // A null dialog, or one of another class, casts to null and ends here, so the codes below need
    // an open dialog with a created attributes page.
    auto* opcDialog = dynamic_cast<CNwOPCInterfaceDialog*>(dialog);
    CNwOPCInterfaceAttr* attributes = opcDialog ? opcDialog->attributesPage() : nullptr;
    if (!attributes || !attributes->isCreated())
        return;
    if (code == actionFill)
        fill(*client, *opcDialog);
    else if (code == actionApply)
        apply(*client, *attributes);
    else if (code == actionFindServers)
        offerServers(*client, *attributes);
}

void NwOPCInterfaceDialog::install() {
    ObjectDialogs::registerClass(
        {NwOPCInterface::Class(), createOpcDaDialog, onDialogEvent, false});
}
