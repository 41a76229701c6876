/*
 * Ties a value table to its coupling as owner and ends the timed refresh before the base class
 * closes the editor.
 */
#include "KorvantCore/comm/SimbrookItemVisTable.h"

#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/comm/SimbrookLiveView.h"

SimbrookItemVisTable::SimbrookItemVisTable(NwSimbrookInterface& coupling)
    : Table(nullptr, List::copyMode), coupling_(coupling) {
    setOwner(&coupling);
}

bool SimbrookItemVisTable::closeGridDialog() {
    SimbrookLiveView::stopRefresh(coupling_);
    return Table::closeGridDialog();
}
