/*
 * Finds the graphic group of an object that is to receive a new graphic, asking the user only when
 * there is a real choice. chooseGroupOf() collects the groups not flagged as generated, runs the
 * chooser for two or more, and looks the chosen text up on the object. Whichever way a group is
 * found, GraphicTarget::accept has the last word.
 */
#include "Korvant3D/dialogs/GraphicGroupChooser.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicTarget.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> chooserRows = {{
    {GraphicGroupChooser::promptId, DialogControlKind::staticText, 0, 7, 7, 130, 20,
     u"Select the graphic group to which the new graphic will be appended."},
    {0, DialogControlKind::staticText, 0, 7, 33, 25, 8, u"Name:"},
    {GraphicGroupChooser::comboId, DialogControlKind::comboBox, 0, 35, 31, 102, 14},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 30, 55, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 87, 55, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate chooserLayout{GraphicGroupChooser::templateId, 0, 144, 76, chooserRows};

// The groups of the user's geometry among the node's graphic groups.
std::vector<KvGraphic*> userGroups(const KvObject& node) {
    // The bound is inclusive: a last index of 2 examines children 0, 1 and 2. Children that are no
    // KvGraphic are passed over.
    std::vector<KvGraphic*> groups;
    for (int index = 0; index <= lastGraphicGroupIndex(node); ++index)
        if (auto* group = dynamic_cast<KvGraphic*>(node.child(index));
            group && !group->hasGraphicFlag(KvGraphic::generated))
            groups.push_back(group);
    return groups;
}

} // namespace

GraphicGroupChooser::GraphicGroupChooser(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(chooserLayout);
    setWindowTitle(QStringLiteral("Select Graphic Group"));
}

QComboBox* GraphicGroupChooser::combo() const {
    return qobject_cast<QComboBox*>(control(comboId));
}

QLabel* GraphicGroupChooser::prompt() const {
    return qobject_cast<QLabel*>(control(promptId));
}

// Keeps a copy of the text, which chooseGroupOf() reads after the modal run has ended.
void GraphicGroupChooser::ApplyValues() {
    if (QComboBox* box = combo())
        chosen_ = box->currentText();
}

KvGraphic* GraphicGroupChooser::chooseGroupOf(GraphObject* object, GraphicGroupChooser& chooser) {
    KvObject* node = object ? object->sceneNode() : nullptr;
    if (!node)
        return nullptr;
    const std::vector<KvGraphic*> groups = userGroups(*node);
    if (groups.size() <= 1)
        return !groups.empty() && GraphicTarget::accept(*object, *groups.front()) ? groups.front()
                                                                                  : nullptr;
    chooser.SetGraphObject(object);
    // The object is asked for again after the modal run; when the dialog no longer has one, the
    // choice ends before the object pointer is used again.
    if (chooser.DoModal() != QDialog::Accepted || !chooser.GetGraphObject())
        return nullptr;
    // The group is looked up afresh by its text, so the pointers collected before the dialog
    // opened are not relied on.
    KvGraphic* chosen = object->findGraphicGroupByComboText(chooser.chosenText().toStdString());
    return chosen && GraphicTarget::accept(*object, *chosen) ? chosen : nullptr;
}
