#include "KorvantCore/comm/ui/NwSimbrookDialog.h"

#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/comm/SimbrookItemTables.h"
#include "KorvantCore/comm/SimbrookLiveView.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwSimbrookDialog.h"
#include "KorvantUI/objectdialogs/pages/CSimbrookAttr.h"

#include <QCheckBox>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

CVantrixDialog* createSimbrookDialog(NwObj& object) {
    return new CNwSimbrookDialog(object.getObjLink());
}

void showOwn(EditChCtrl& field, const std::string& text, bool own) {
    field.SetEditFieldUtf8(text);
    field.SetChangeFlag(own);
}

void apply(NwSimbrookInterface& coupling, CSimbrookAttr& page) {
    const std::string interval = page.updateInterval.GetEditFieldUtf8();
    coupling.applySettings(page.sharedMemoryName.GetEditFieldUtf8(),
                           !page.sharedMemoryName.GetChangeFlag(), std::atoi(interval.c_str()),
                           !page.updateInterval.GetChangeFlag());
    if (Table* items = SimbrookItemTables::itemsTableOf(coupling))
        SimbrookItemTables::setItems(coupling, *items);
    if (page.active() && page.active()->isChecked())
        coupling.activate(nullptr);
    else
        coupling.deactivate();
    coupling.propagateToDerivatives();
}

} // namespace

void NwSimbrookDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* coupling = dynamic_cast<NwSimbrookInterface*>(&object);
    if (!coupling)
        return;
    auto* simbrookDialog = dynamic_cast<CNwSimbrookDialog*>(dialog);
    CSimbrookAttr* page = simbrookDialog ? simbrookDialog->GetAttrPage() : nullptr;
    const bool pageReady = page && page->isCreated();
    switch (code) {
    case actionFill:
        if (pageReady) {
            if (page->active())
                page->active()->setChecked(coupling->isConnected());
            const std::uint8_t own = coupling->ownFlags();
            showOwn(page->sharedMemoryName, coupling->sharedMemoryName(),
                    own & NwSimbrookInterface::ownName);
            showOwn(page->updateInterval, std::to_string(coupling->updateInterval()),
                    own & NwSimbrookInterface::ownInterval);
        }
        break;
    case actionApply:
        if (pageReady)
            apply(*coupling, *page);
        break;
    case CSimbrookAttr::showItems:
        SimbrookItemTables::showItemsTable(*coupling);
        break;
    case CSimbrookAttr::importItems:
        coupling->readDirectory();
        break;
    case CSimbrookAttr::showItemValues:
        SimbrookLiveView::showLiveView(*coupling);
        break;
    case actionClose:
        SimbrookItemTables::deleteItemsTable(*coupling);
        SimbrookLiveView::deleteLiveView(*coupling);
        break;
    default:
        break;
    }
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        const std::string line = coupling->statisticsLine();
        if (!line.empty())
            std::printf("%s\n", line.c_str());
    }
}

void NwSimbrookDialog::install() {
    ObjectDialogs::registerClass(
        {NwSimbrookInterface::Class(), createSimbrookDialog, onDialogEvent, false});
}
