#include "KorvantCore/comm/ui/NwPlcemuDialog.h"

#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwPlcemuDialog.h"
#include "KorvantUI/objectdialogs/pages/CPlcemuAttribute.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

static_assert(CPlcemuAttribute::openItems == NwPlcemu::openItemsCommand &&
              CPlcemuAttribute::importItems == NwPlcemu::importItemsCommand &&
              CPlcemuAttribute::showValues == NwPlcemu::showValuesCommand &&
              CPlcemuAttribute::withAddresses == NwPlcemu::withAddresses);

namespace {

CVantrixDialog* createPlcemuDialog(NwObj& object) {
    return new CNwPlcemuDialog(object.getObjLink());
}

} // namespace

void NwPlcemuDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* coupling = dynamic_cast<NwPlcemu*>(&object);
    // The items table lives as long as the dialog.
    if (coupling && code == ObjectDialogs::actionClose) {
        coupling->dropItemsTable();
        return;
    }
    if (coupling && (code & ~CPlcemuAttribute::withAddresses) >= CPlcemuAttribute::openItems) {
        coupling->dialogCommand(code);
        return;
    }
    auto* plcemuDialog = dynamic_cast<CNwPlcemuDialog*>(dialog);
    CPlcemuAttribute* page = plcemuDialog ? plcemuDialog->GetAttributePage() : nullptr;
    QAbstractButton* active = plcemuDialog ? plcemuDialog->activeButton() : nullptr;
    if (!coupling || !page || !page->isCreated() || !active)
        return;
    if (code == actionFill) {
        const NwPlcemu::DialogState state = coupling->dialogState();
        active->setChecked(state.active);
        active->setEnabled(state.activeEnabled);
        page->instanceName()->setText(QString::fromStdString(state.instanceName));
        page->remote()->setText(QString::fromStdString(state.remote));
        page->interval()->setText(QString::number(state.interval));
    } else if (code == actionApply) {
        coupling->applyDialog({page->instanceName()->text().toStdString(),
                               page->remote()->text().toStdString(),
                               page->interval()->text().toUInt(), active->isChecked(), true});
    }
}

void NwPlcemuDialog::install() {
    ObjectDialogs::registerClass({NwPlcemu::Class(), createPlcemuDialog, onDialogEvent, false});
}
