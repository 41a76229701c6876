/*
 * Links the dialog of an OPC UA client object to the client. Codes that work on tables or the
 * value view are handled first and need no dialog, while fill and apply run only with a created
 * attributes page. fill copies the client's state into the fields; apply gathers them into one
 * DialogValues, hands it over in a single call and reports what comes back.
 */
#include "KorvantCore/comm/ui/NwOPC_UADialog.h"

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPC_UA_Statistics.h"

#include <QCheckBox>
#include <QLabel>

#include <cstdio>

namespace {

CVantrixDialog* createOpcDialog(NwObj& object) {
    return new CNwOPCInterfaceDialog(object.getObjLink());
}

// One decimal is kept, so 12.34 reads "12.3 ms". A null label is skipped, so callers need not test
// for it.
void showMilliseconds(QLabel* label, double milliseconds) {
    if (!label)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", milliseconds);
    label->setText(QString::fromUtf8(text));
}

void fill(NwOPC_UA& client, CNwOPCInterfaceAttr& attributes, CNwOPC_UA_Statistics* statistics) {
    if (QCheckBox* active = attributes.activeBox())
        active->setChecked(client.isActive());
    ZYQ_String name = client.serverName();
    attributes.serverName.setTextShared(name, client.ownsServerName() ? 1 : 0);
    // The statistics page may be missing or not yet created; the name and the Active box are
    // filled before this test, so they do not depend on it.
    if (!statistics || !statistics->isCreated())
        return;
    statistics->setActive(client.statisticsActive(), client.ownsStatistics());
    const NwOPC_UA::Shares shares = client.statisticsShares();
    if (QLabel* read = statistics->label(CNwOPC_UA_Statistics::readShareId))
        DialogFields::writeBoxPercent(*read, shares.read);
    if (QLabel* write = statistics->label(CNwOPC_UA_Statistics::writeShareId))
        DialogFields::writeBoxPercent(*write, shares.write);
    showMilliseconds(statistics->label(CNwOPC_UA_Statistics::longestReadId), shares.longestRead);
    showMilliseconds(statistics->label(CNwOPC_UA_Statistics::longestWriteId), shares.longestWrite);
}

void apply(NwOPC_UA& client, CNwOPCInterfaceAttr& attributes, CNwOPC_UA_Statistics* statistics) {
    NwOPC_UA::DialogValues values;
    values.serverName = attributes.serverName.GetEditFieldUtf8();
    values.serverNameOwn = attributes.serverName.GetChangeFlag();
    // The client's present settings are the starting values, so applying without a created
    // statistics page hands them back unchanged instead of resetting them.
    values.statistics = client.statisticsActive();
    values.statisticsOwn = client.ownsStatistics();
    if (statistics && statistics->isCreated())
        statistics->active.ReadChBox(values.statistics, values.statisticsOwn);
    QCheckBox* active = attributes.activeBox();
    values.active = active && active->isChecked();
    TransientObject itemsResult;
    client.applyDialog(values, itemsResult);
    // A void result means nothing to report and leaves the box as the user set it. After an error
    // or warning it is set to the client's real state, which may differ.
    if (itemsResult.getKind() == TransientObject::kindVoid)
        return;
    const bool error = itemsResult.getKind() == TransientObject::kindError;
    showMessageUtf8(itemsResult.getString() ? itemsResult.getString() : "", buttonsOk,
                    error ? iconError : iconWarning);
    if (active)
        active->setChecked(client.isActive());
}

} // namespace

void NwOPC_UADialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* client = dynamic_cast<NwOPC_UA*>(&object);
    if (!client)
        return;
    if (code == actionClose) {
        client->dropDialogGroupsTable();
        return;
    }
    if (code == actionItems) {
        Table& table = client->dialogGroupsTable();
        table.setEditMode(List::editableEditMode);
        ListEditor::open(table);
        return;
    }
    // Both actions need an active client; otherwise the user gets the not-connected message and
    // nothing opens.
    if (code == actionShowValues || code == actionImportItems) {
        if (!client->isActive())
            showMessageUtf8(NwOPC_UA::notConnectedText, buttonsOk, iconError);
        else if (code == actionShowValues)
            client->openValueView();
        else
            client->browseImport();
        return;
    }
    // dynamic_cast gives null for a null dialog too, so one test of the page covers no dialog,
    // another dialog class and a missing page.
    auto* opcDialog = dynamic_cast<CNwOPCInterfaceDialog*>(dialog);
    CNwOPCInterfaceAttr* attributes = opcDialog ? opcDialog->attributesPage() : nullptr;
    if (!attributes || !attributes->isCreated())
        return;
    if (code == actionFill)
        fill(*client, *attributes, opcDialog->statisticsPage());
    else if (code == actionApply)
        apply(*client, *attributes, opcDialog->statisticsPage());
}

void NwOPC_UADialog::install() {
    ObjectDialogs::registerClass({NwOPC_UA::Class(), createOpcDialog, onDialogEvent, false});
}
