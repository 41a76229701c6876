/*
 * Proposes a free name for a graphic group, lets the user edit it with three flags, and either
 * keeps the result for the caller or creates the group. Members and controls mirror each other
 * through readControls and fillControls. Both the end of editing and ApplyValues go through
 * checkName, so a clash is settled before a group is made. Whether a list of names was given
 * decides where clashes are looked for and whether a group is created.
 */
#include "Korvant3D/dialogs/DlgCreateGraphic.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicGroupCreation.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t groupExistsMessage = 5852;
constexpr const char* proposedName = "graphic";

constexpr std::array<DialogControlRow, 7> createGraphicRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 30, 8, u"Name:"},
    {DlgCreateGraphic::nameId, DialogControlKind::edit, 0, 40, 7, 120, 14},
    {DlgCreateGraphic::internalId, DialogControlKind::checkBox, 0, 40, 26, 80, 10, u"Internal"},
    {DlgCreateGraphic::lockedId, DialogControlKind::checkBox, 0, 40, 39, 80, 10, u"Locked"},
    {DlgCreateGraphic::visibleId, DialogControlKind::checkBox, 0, 40, 52, 80, 10, u"Visible"},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 53, 70, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 110, 70, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate createGraphicLayout{DlgCreateGraphic::templateId, 0, 167, 91,
                                             createGraphicRows};

} // namespace

DlgCreateGraphic::DlgCreateGraphic(QWidget* parent, GraphObject* object,
                                   const std::vector<std::string>* names)
    : DlgBase(templateId, false, parent), names_(names) {
    DialogTemplates::add(createGraphicLayout);
    setWindowTitle(QStringLiteral("Create Graphic Group"));
    SetGraphObject(object);
}

QLineEdit* DlgCreateGraphic::nameEdit() const {
    return qobject_cast<QLineEdit*>(control(nameId));
}

QCheckBox* DlgCreateGraphic::checkBox(int id) const {
    return qobject_cast<QCheckBox*>(control(id));
}

// A non-empty scene path wins even when its first node is not a KvObject: the cast then gives
// null, and the object's own node is not tried instead.
KvObject* DlgCreateGraphic::targetNode() const {
    if (scenePath().length() > 0)
        return dynamic_cast<KvObject*>(scenePath().node(0));
    GraphObject* object = GetGraphObject();
    return object ? object->sceneNode() : nullptr;
}

bool DlgCreateGraphic::isNameTaken(const std::string& name) const {
    // A given list decides alone, even when it is empty; the scene is not searched then. Without a
    // list and without a node no name counts as taken.
    if (names_)
        return std::find(names_->begin(), names_->end(), name) != names_->end();
    const KvObject* node = targetNode();
    return node && findGraphicGroup(*node, JtString(name.c_str()));
}

// Numbers are appended to the whole base, from 1 up. With "graphic" and "graphic1" taken the
// result is "graphic2"; with "graphic1" as the base and taken, the first try is "graphic11".
std::string DlgCreateGraphic::uniqueGraphicGroupName(const std::string& base) const {
    std::string candidate = base;
    for (int number = 1; isNameTaken(candidate); ++number)
        candidate = base + std::to_string(number);
    return candidate;
}

void DlgCreateGraphic::OnInitDialog() {
    DlgBase::OnInitDialog();
    name_ = QString::fromStdString(uniqueGraphicGroupName(proposedName));
    GraphObject* object = GetGraphObject();
    // The Internal box starts checked for objects of the Network3D class and unchecked for others
    // or without an object.
    internal_ = object && object->isKindOf(Network3D::myClass);
    visible_ = true;
    locked_ = false;
    fillControls();
    // Connected after the controls are filled, so the check answers to the user's editing and not
    // to the setup.
    if (QLineEdit* edit = nameEdit())
        connect(edit, &QLineEdit::editingFinished, this, [this] { checkName(); });
}

void DlgCreateGraphic::fillControls() {
    if (QLineEdit* edit = nameEdit())
        edit->setText(name_);
    const std::array<std::pair<int, bool>, 3> checks = {
        {{internalId, internal_}, {lockedId, locked_}, {visibleId, visible_}}};
    for (const auto& [id, on] : checks)
        if (QCheckBox* box = checkBox(id))
            box->setChecked(on);
}

void DlgCreateGraphic::readControls() {
    if (QLineEdit* edit = nameEdit())
        name_ = edit->text();
    // Pointers to the members let one loop write all three flags; a box that is absent leaves its
    // flag unchanged.
    const std::array<std::pair<int, bool*>, 3> checks = {
        {{internalId, &internal_}, {lockedId, &locked_}, {visibleId, &visible_}}};
    for (const auto& [id, on] : checks)
        if (QCheckBox* box = checkBox(id))
            *on = box->isChecked();
}

void DlgCreateGraphic::checkName() {
    // Reads the check boxes as well as the name, because fillControls below writes all of them
    // back. Without this, replacing a taken name would also undo flags the user had just changed.
    readControls();
    const std::string typed = name_.toStdString();
    if (!isNameTaken(typed))
        return;
    GraphObject* object = GetGraphObject();
    DialogMessage::notify(groupExistsMessage, {typed.c_str(), object ? object->getName() : ""});
    name_ = QString::fromStdString(uniqueGraphicGroupName(typed));
    fillControls();
}

void DlgCreateGraphic::ApplyValues() {
    // The name is checked again here since the list or the scene decides at this moment; a name
    // already replaced by a free one passes without a message.
    checkName();
    if (!names_)
        createGroup();
}

void DlgCreateGraphic::createGroup() {
    GraphObject* object = GetGraphObject();
    KvObject* node = targetNode();
    // Without an object or a node nothing is created and no message is shown.
    if (!object || !node)
        return;
    createFlaggedGraphicGroup(*object, *node, JtString(name_.toStdString().c_str()), visible_,
                              internal_, locked_);
    // The views of the object show its new group.
    for (OptView* view : OptViewList::views())
        if (view->object() == object)
            view->rebuildViewContent(false);
}
