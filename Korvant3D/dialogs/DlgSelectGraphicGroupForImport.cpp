/*
 * Lists an object's graphic groups in a combo box and preselects the one suggested for an import;
 * running the dialog and returning the chosen group is left to the base class's chooseGroupOf().
 */
#include "Korvant3D/dialogs/DlgSelectGraphicGroupForImport.h"

#include "Korvant3D/model/GraphObject.h"

#include <QComboBox>

KvGraphic* DlgSelectGraphicGroupForImport::chooseGroupForImport(GraphObject* object) {
    DlgSelectGraphicGroupForImport chooser;
    return chooseGroupOf(object, chooser);
}

void DlgSelectGraphicGroupForImport::OnInitDialog() {
    GraphicGroupChooser::OnInitDialog();
    QComboBox* box = combo();
    GraphObject* object = GetGraphObject();
    if (!box || !object)
        return;
    std::vector<std::string> entries;
    int selected = -1;
    // An import goes into the first visible internal group, where there is one.
    object->fillGraphicGroupCombo(entries, selected, true);
    for (const std::string& entry : entries)
        box->addItem(QString::fromStdString(entry));
    // selected counts within entries, so it fits the box only while the box holds nothing else. At
    // -1 the first entry stays current, as QComboBox selects the first item added.
    if (selected >= 0)
        box->setCurrentIndex(selected);
}
