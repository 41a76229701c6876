#include "KorvantCore/links/ui/NwGanttDialog.h"

#include "KorvantCore/links/NwGantt.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CNwGanttDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwGanttData.h"

namespace {

CVantrixDialog* createGanttDialog(NwObj& object) {
    return new CNwGanttDialog(object.getObjLink());
}

// The data table's controls, else the settings table's.
CInheritButton& inheritButtonOf(CNwGanttData& page, bool data) {
    return data ? page.dataInherit : page.optionsInherit;
}

bool ownsTable(const NwGantt& gantt, bool data) {
    return gantt.ownMarks() & (data ? NwGantt::ownDataTable : NwGantt::ownSettingsTable);
}

// An inherited table whose inherit button the user released becomes own before it opens.
void openTable(NwGantt& gantt, CNwGanttData& page, bool data) {
    if (!ownsTable(gantt, data) && inheritButtonOf(page, data).GetChangeFlag())
        gantt.setTableInherited(data, false);
    ListEditor::open(gantt.tableForEditor(data));
}

// Released while the inherited table is open: the editor shows the own copy from now on.
void onInheritChanged(NwGantt& gantt, CNwGanttData& page, bool data) {
    const Table* shown = data ? gantt.dataTable() : gantt.settingsTable();
    ListEditor* editor = ListEditor::findForList(shown);
    if (ownsTable(gantt, data) || !editor || !inheritButtonOf(page, data).GetChangeFlag())
        return;
    ListEditor::discard(editor);
    openTable(gantt, page, data);
}

} // namespace

void NwGanttDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* gantt = dynamic_cast<NwGantt*>(&object);
    if (gantt && code == actionShowChart) {
        gantt->openChart();
        return;
    }
    auto* ganttDialog = dynamic_cast<CNwGanttDialog*>(dialog);
    CNwGanttData* page = ganttDialog ? ganttDialog->GetNwGanttDataPage() : nullptr;
    if (!gantt || !page || !page->isCreated())
        return;
    switch (code) {
    case actionFill:
        for (bool data : {true, false})
            inheritButtonOf(*page, data).SetChangeFlag(ownsTable(*gantt, data));
        return;
    case actionApply:
        for (bool data : {true, false})
            gantt->setTableInherited(data, !inheritButtonOf(*page, data).GetChangeFlag());
        gantt->propagateToDerivatives();
        return;
    case CNwGanttData::actionOpenData:
    case CNwGanttData::actionOpenOptions:
        openTable(*gantt, *page, code == CNwGanttData::actionOpenData);
        return;
    case CNwGanttData::actionDataInheritChanged:
    case CNwGanttData::actionOptionsInheritChanged:
        onInheritChanged(*gantt, *page, code == CNwGanttData::actionDataInheritChanged);
        return;
    default:
        return;
    }
}

void NwGanttDialog::install() {
    ObjectDialogs::registerClass({NwGantt::Class(), createGanttDialog, onDialogEvent, false});
}
