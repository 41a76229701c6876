/*
 * Lets the user pick the group for new graphics and proposes the previous pick again.
 * ApplyValues() stores the chosen text in rememberedChoice(), and the next OnInitDialog() looks
 * for it among the groups, whichever object they belong to.
 */
#include "Korvant3D/dialogs/DlgSelectGraphicGroupForNewGraphics.h"

#include "Korvant3D/model/GraphObject.h"

#include <QComboBox>

KvGraphic* DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(GraphObject* object) {
    DlgSelectGraphicGroupForNewGraphics chooser;
    return chooseGroupOf(object, chooser);
}

QString& DlgSelectGraphicGroupForNewGraphics::rememberedChoice() {
    static QString choice;
    return choice;
}

void DlgSelectGraphicGroupForNewGraphics::OnInitDialog() {
    GraphicGroupChooser::OnInitDialog();
    QComboBox* box = combo();
    GraphObject* object = GetGraphObject();
    if (!box || !object)
        return;
    std::vector<std::string> entries;
    int selected = -1;
    // One call both fills the list and tells whether the user may choose from it.
    box->setEnabled(object->fillGraphicGroupCombo(entries, selected, false));
    for (const std::string& entry : entries)
        box->addItem(QString::fromStdString(entry));
    if (selected >= 0)
        box->setCurrentIndex(selected);
    const QString& previous = rememberedChoice();
    // Every text starts with the empty string, so without this return the first entry would
    // replace the suggested one.
    if (previous.isEmpty())
        return;
    // The first match wins in any letter case: "walls" finds "Walls" and also "Walls 2".
    for (int index = 0; index < box->count(); ++index)
        if (box->itemText(index).startsWith(previous, Qt::CaseInsensitive)) {
            box->setCurrentIndex(index);
            return;
        }
}

void DlgSelectGraphicGroupForNewGraphics::ApplyValues() {
    GraphicGroupChooser::ApplyValues();
    rememberedChoice() = chosenText();
}
