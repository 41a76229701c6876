/*
 * Replaces the object's name with that of the last node on the scene path, read and written
 * directly on the node, while the pages, menus and closing come from the base class. Both name
 * methods do nothing once the path has no last node or the name field does not exist.
 */
#include "Korvant3D/dialogs/DlgNodeProperties.h"

#include "Korvant3D/scene/NodeNames.h"
#include "KorvantUI/framework/EditChCtrl.h"

// Passes true for watchesPath, where the dialog of a whole object passes false.
DlgNodeProperties::DlgNodeProperties(int menuId, QWidget* parent)
    : DlgObjProperties(true, menuId, parent) {}

GraphObject* DlgNodeProperties::GetLocationObject() const {
    return scenePath().graphObject();
}

void DlgNodeProperties::LoadName() {
    JtNode* node = scenePath().last();
    if (!node || !nameField())
        return;
    nameField()->SetEditField(getJtNodeName(*node).getConstPtr());
}

void DlgNodeProperties::ApplyName() {
    JtNode* node = scenePath().last();
    // A hidden name field is not written back, so the node keeps its name.
    if (!node || !nameField() || !showsName())
        return;
    setJtNodeName(*node, JtString(nameField()->GetEditFieldUtf8().c_str()));
}

void DlgNodeProperties::setNameCharacters() {
    nameField()->SetCharSet(ValidSyntax::allCharacters);
}
