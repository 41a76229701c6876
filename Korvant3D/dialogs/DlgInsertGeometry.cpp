/*
 * Runs a modal dialog in which the user turns an imported node to Z-up or Y-up and picks the
 * graphic group it goes into. OnInitDialog puts radio buttons over the placeholders and fills the
 * list from the bound object; a click on a button turns the node itself, so the views act as the
 * preview. ApplyValues keeps the chosen text in a member, and the static entry point resolves that
 * text to a group once the modal loop has ended.
 */
#include "Korvant3D/dialogs/DlgInsertGeometry.h"

#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicTarget.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtShape.h"

#include <QComboBox>

#include <array>
#include <string>
#include <vector>

namespace {

using Insert = DlgInsertGeometry;
using K = DialogControlKind;

constexpr std::array<DialogControlRow, 7> insertRows = {{
    {0, K::groupBox, 0, 7, 7, 151, 44, u"Orientation of the coordinate system"},
    {Insert::zUpId, K::placeholder, 0, 14, 20, 130, 10, u"Z-axis points up"},
    {Insert::yUpId, K::placeholder, 0, 14, 34, 130, 10, u"Y-Axis points up"},
    {0, K::groupBox, 0, 7, 57, 151, 40, u"Destination graphic group"},
    {0, K::staticText, 0, 14, 74, 25, 8, u"Name:"},
    {Insert::groupId, K::comboBox, 0, 42, 72, 108, 60},
    {DlgBase::okButtonId, K::button, 0, 57, 106, 50, 14, u"OK"},
}};
constexpr DialogTemplate insertLayout{Insert::templateId, 0, 165, 127, insertRows};

} // namespace

DlgInsertGeometry::DlgInsertGeometry(GraphObject* object, JtNode& imported, bool preferInternal,
                                     QWidget* parent)
    : DlgBase(templateId, false, parent), imported_(&imported), preferInternal_(preferInternal) {
    DialogTemplates::add(insertLayout);
    setWindowTitle(QStringLiteral("Insert Graphic"));
    if (object)
        SetGraphObject(object);
}

DlgInsertGeometry::~DlgInsertGeometry() = default;

KvGraphic* DlgInsertGeometry::chooseInsertOrientationAndGroup(GraphObject* object, JtNode& imported,
                                                              bool preferInternal) {
    DlgInsertGeometry dialog(object, imported, preferInternal);
    if (dialog.DoModal() != QDialog::Accepted)
        return nullptr;
    // The object is read back from the dialog after the modal loop, and the lookup allows for none
    // being bound by then.
    GraphObject* bound = dialog.GetGraphObject();
    KvGraphic* group =
        bound ? bound->findGraphicGroupByComboText(dialog.chosenText().toStdString()) : nullptr;
    return group && GraphicTarget::accept(*bound, *group) ? group : nullptr;
}

QComboBox* DlgInsertGeometry::groupList() const {
    return qobject_cast<QComboBox*>(control(groupId));
}

void DlgInsertGeometry::OnInitDialog() {
    DlgBase::OnInitDialog();
    zUp_ = placeRadioButton(*this, zUpId);
    yUp_ = placeRadioButton(*this, yUpId);
    // A checked state set by code emits no clicked signal, so preselecting the Z axis leaves the
    // node as it was read.
    zUp_->setChecked(true);
    for (QRadioButton* button : {zUp_, yUp_})
        connect(button, &QAbstractButton::clicked, this, [this] { orientationChosen(); });
    QComboBox* list = groupList();
    if (!list)
        return;
    std::vector<std::string> entries;
    // With -1 no index is set below. A combo box makes its first entry current when it is filled
    // from empty, so that entry is then the one ApplyValues reads.
    int selected = -1;
    bool choice = false;
    if (const GraphObject* object = GetGraphObject())
        choice = object->fillGraphicGroupCombo(entries, selected, preferInternal_);
    for (const std::string& entry : entries)
        list->addItem(QString::fromStdString(entry));
    if (selected >= 0)
        list->setCurrentIndex(selected);
    // A list without a choice, or without an object, is greyed out, yet its current text is still
    // read by ApplyValues.
    list->setEnabled(choice);
}

void DlgInsertGeometry::orientationChosen() {
    OptViewList::requestRedraw();
    // Before OnInitDialog has made the buttons, yUp_ is null and the orientation counts as Z-up.
    setYAxisUpPreview(*imported_, yUp_ && yUp_->isChecked());
}

void DlgInsertGeometry::ApplyValues() {
    if (QComboBox* list = groupList())
        chosen_ = list->currentText();
}

void DlgInsertGeometry::OnDestroyDialog() {
    if (!dynamic_cast<JtShape*>(imported_.get()))
        applyTransformToChildren(*imported_,
                                 findTransformAttribute(*imported_, NodeKey::TemporaryTransform));
    DlgBase::OnDestroyDialog();
}
