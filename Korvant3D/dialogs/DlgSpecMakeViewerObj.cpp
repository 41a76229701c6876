/*
 * Turns a graphic inside a 3D object into an object of its own within the same owner. OnOK checks
 * the name, deselects the path in the views, creates the new object and then moves the graphic
 * into one of its groups. simulationObject_ decides between two ways of creating: a plain
 * stationary object, or one made by the core from a class path, whose 3D object is then looked up.
 * moveGraphic shares the translation out between the new object and the graphic. A failure before
 * the move leaves the dialog open.
 */
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtGroup.h"

#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

using MakeObject = DlgSpecMakeViewerObj;
using K = DialogControlKind;

// Rows lie 18 units apart: row 2 puts its label at 65 + 36 = 101 and its edit and spin control at
// 63 + 36 = 99.
constexpr DialogControlRow axisLabel(int row, const char16_t* text) {
    return {0, K::staticText, 0, 14, 65 + 18 * row, 12, 8, text};
}
constexpr DialogControlRow axisEdit(int row) {
    return {MakeObject::positionIds[static_cast<std::size_t>(row)],
            K::placeholder,
            0,
            30,
            63 + 18 * row,
            70,
            12};
}
constexpr DialogControlRow axisSpin(int row) {
    return {MakeObject::spinIds[static_cast<std::size_t>(row)],
            K::placeholder,
            0,
            100,
            63 + 18 * row,
            10,
            12};
}
constexpr DialogControlRow axisUnit(int row) {
    return {MakeObject::unitIds[static_cast<std::size_t>(row)],
            K::staticText,
            0,
            114,
            65 + 18 * row,
            30,
            8,
            u""};
}

constexpr std::array<DialogControlRow, 19> makeObjectRows = {{
    {0, K::staticText, 0, 7, 9, 30, 8, u"Name:"},
    {MakeObject::nameId, K::edit, 0, 40, 7, 110, 12},
    {MakeObject::classLabelId, K::staticText, 0, 7, 27, 30, 8, u"Class:"},
    {MakeObject::classId, K::edit, 0, 40, 25, 110, 12},
    {MakeObject::positionGroupId, K::groupBox, 0, 7, 46, 143, 70, u"Object position"},
    axisLabel(0, u"X:"),
    axisEdit(0),
    axisSpin(0),
    axisUnit(0),
    axisLabel(1, u"Y:"),
    axisEdit(1),
    axisSpin(1),
    axisUnit(1),
    axisLabel(2, u"Z:"),
    axisEdit(2),
    axisSpin(2),
    axisUnit(2),
    {DlgBase::okButtonId, K::button, 0, 43, 122, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 100, 122, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate makeObjectLayout{MakeObject::templateId, 0, 157, 141, makeObjectRows};

constexpr const char* userDefinedGroup = "userDefined";

// Elements 12 to 14 hold the shift; putTranslation writes the same three and leaves the rest of
// the matrix alone.
DCoordinate3d translationOf(const Matrix4d& matrix) {
    return {matrix[12], matrix[13], matrix[14]};
}

void putTranslation(Matrix4d& matrix, const DCoordinate3d& translation) {
    matrix[12] = translation.x;
    matrix[13] = translation.y;
    matrix[14] = translation.z;
}

// A generated default group is rebuilt from the object's settings: the graphic goes into the
// first group "userDefined", "userDefined1", ... that the object does not have yet.
KvGraphic* targetGroupOf(GraphObject& made) {
    KvObject& node = *made.sceneNode();
    KvGraphic* group = getDefaultGraphicGroup(node);
    if (group && !group->hasGraphicFlag(KvGraphic::generated))
        return group;
    std::string name = userDefinedGroup;
    // The loop ends at the first free name: with "userDefined" and "userDefined1" taken, the
    // counter reaches 2 and "userDefined2" is created.
    for (int counter = 1; findGraphicGroup(node, JtString(name.c_str())); ++counter)
        name = userDefinedGroup + std::to_string(counter);
    return getOrCreateGraphicGroup(node, JtString(name.c_str()));
}

} // namespace

DlgSpecMakeViewerObj::DlgSpecMakeViewerObj(bool simulationObject, QWidget* parent)
    : DlgBase(templateId, true, parent), simulationObject_(simulationObject) {
    DialogTemplates::add(makeObjectLayout);
    setWindowTitle(simulationObject ? DialogMessage::caption(simulationTitle)
                                    : QStringLiteral("Make Animatable Object"));
}

bool DlgSpecMakeViewerObj::openMakeObjectDialog(const KvPath& path, OptView* view,
                                                bool simulationObject) {
    if (path.length() < 2 || !path.graphObject())
        return false;
    // Without a view the dialog is modal and true means that the object was made; with one it
    // stays open on its own and true only means that it was shown.
    if (!view) {
        DlgSpecMakeViewerObj dialog(simulationObject);
        dialog.SetScenePath(path);
        return dialog.DoModal() == QDialog::Accepted;
    }
    auto* dialog = new DlgSpecMakeViewerObj(simulationObject);
    dialog->setOwnerView(view);
    dialog->SetScenePath(path);
    if (!dialog->Create()) {
        delete dialog;
        return false;
    }
    dialog->show();
    return true;
}

QLineEdit* DlgSpecMakeViewerObj::nameEdit() const {
    return qobject_cast<QLineEdit*>(control(nameId));
}

QLineEdit* DlgSpecMakeViewerObj::classEdit() const {
    return qobject_cast<QLineEdit*>(control(classId));
}

CNumEdit* DlgSpecMakeViewerObj::positionEdit(int axis) const {
    return dynamic_cast<CNumEdit*>(control(positionIds[static_cast<std::size_t>(axis)]));
}

void DlgSpecMakeViewerObj::OnInitDialog() {
    DlgBase::OnInitDialog();
    for (int axis = 0; axis < 3; ++axis) {
        const auto at = static_cast<std::size_t>(axis);
        auto* edit = placeControl(*this, positionIds[at], new CNumEdit);
        placeControl(*this, spinIds[at], new CNumSpinCtrl)->attachToEdit(*edit);
        if (auto* unit = qobject_cast<QLabel*>(control(unitIds[at])))
            unit->setText(LengthFields::unitName());
    }
    JtNode* graphic = scenePath().length() > 1 ? scenePath().last() : nullptr;
    if (QLineEdit* name = nameEdit()) {
        name->setMaxLength(maxNameLength);
        if (graphic)
            name->setText(QString::fromStdString(getJtNodeNameUtf8(*graphic)));
    }
    // The graphic's own translation is offered, without those of the parents between it and the
    // object. Left unchanged, it becomes the new object's position.
    const DCoordinate3d at = graphic ? translationOf(getNodeTransform(*graphic)) : DCoordinate3d{};
    positionEdit(0)->SetLengthValue(at.x);
    positionEdit(1)->SetLengthValue(at.y);
    positionEdit(2)->SetLengthValue(at.z);
    if (!simulationObject_)
        closeUpClassRow();
}

// Hides the class label and field and moves what lies below up by the distance from the class
// field to the position group. In template units that is 46 - 25 = 21, so the buttons go from 122
// to 101 and the height from 141 to 120.
void DlgSpecMakeViewerObj::closeUpClassRow() {
    QWidget* classField = control(classId);
    QWidget* group = control(positionGroupId);
    if (!classField || !group)
        return;
    // Both measures are taken before anything moves, as the loop below shifts the group too.
    const int top = classField->y();
    const int distance = group->y() - top;
    for (QWidget* row : {control(classLabelId), classField})
        if (row)
            row->hide();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->y() > top)
            child->move(child->x(), child->y() - distance);
    resize(width(), height() - distance);
}

void DlgSpecMakeViewerObj::OnOK() {
    const std::string name = nameEdit() ? nameEdit()->text().toStdString() : std::string();
    if (!GraphObject::isValidName(name.c_str())) {
        DialogMessage::notify(invalidNameMessage, {name.c_str()});
        return;
    }
    KvPath path = scenePath();
    GraphObject* owner = path.graphObject();
    if (!owner || path.length() < 2)
        return;
    const DCoordinate3d position{LengthFields::read(*positionEdit(0)),
                                 LengthFields::read(*positionEdit(1)),
                                 LengthFields::read(*positionEdit(2))};
    // Each view lets go of the path while it still leads to the graphic; after moveGraphic it no
    // longer does.
    for (OptView* view : OptViewList::views())
        view->deselect(path, false);
    owner->ownGraphicsForPath(path);
    // On null the dialog stays open and the graphic has not been moved.
    GraphObject* made =
        simulationObject_ ? makeSimulationObject(*owner, name) : makeObject(*owner, name);
    if (!made)
        return;
    // The group has to be settled before the visible list is set, because a simulation object then
    // shows just the one group that receives the graphic.
    KvGraphic* target = targetGroupOf(*made);
    if (simulationObject_)
        if (auto* visible = dynamic_cast<AttrStringArray*>(
                made->attribute(GraphObject::visibleGraphicsAttribute)))
            visible->set({std::string(getJtNodeNameUtf8(*target))});
    moveGraphic(path, *owner, *made, *target, position);
    OptViewList::requestFullRedraw();
    DlgBase::OnOK();
}

GraphObject* DlgSpecMakeViewerObj::makeObject(GraphObject& owner, const std::string& name) {
    auto* made = GraphObject::create<StationaryObject>(&owner, nullptr, 4);
    // The name may have to change to be unique, so the status shows getName() and not the typed
    // text.
    made->setUniqueName(name.c_str());
    DialogMessage::status(createdStatus, {made->getName()});
    return made;
}

GraphObject* DlgSpecMakeViewerObj::makeSimulationObject(GraphObject& owner,
                                                        const std::string& name) {
    const std::string classPath = classEdit() ? classEdit()->text().toStdString() : std::string();
    NwObj* objectClass = VantrixAPI3D::inqObjFromPath(classPath.c_str());
    if (!objectClass) {
        DialogMessage::notify(classNotFoundMessage, {classPath.c_str()});
        return nullptr;
    }
    NwObj* frame = owner.coreObject();
    VantrixAPI* facade = DialogIF::facade();
    // A missing facade leaves classObject null and is refused below, so facade can be used without
    // a test after that.
    GraphObject* classObject = facade ? facade->inqGraphObject(objectClass) : nullptr;
    // Four cases share one message: the frame cannot adopt the class, the class has no 3D object,
    // or that object is a movable object or a folder.
    if (!VantrixAPI3D::canAdopt(frame, objectClass) || !classObject ||
        classObject->isKindOf(MovableObject::myClass) ||
        classObject->isKindOf(NwObjFolder3D::myClass)) {
        DialogMessage::notify(notInstantiableMessage, {classPath.c_str()});
        return nullptr;
    }
    // The core gets the name as typed, not made unique, so a name already in use is turned away
    // first. Only a Network3D owner is asked for its children.
    if (owner.isKindOf(Network3D::myClass) &&
        static_cast<Network3D&>(owner).findChild(name.c_str())) {
        DialogMessage::notify(invalidNameMessage, {name.c_str()});
        return nullptr;
    }
    NwObj* coreObject = VantrixAPI3D::createObject(name.c_str(), frame, objectClass);
    if (!coreObject) {
        DialogMessage::notify(notInstantiableMessage, {classPath.c_str()});
        return nullptr;
    }
    DialogMessage::status(simulationCreatedStatus, {name.c_str(), classPath.c_str()});
    // The core told the engine of its new object: the engine made its 3D object, derived from
    // the class's, named and bound, in the owner.
    GraphObject* made = facade->inqGraphObject(coreObject);
    if (!made)
        return nullptr;
    if (Attribute* settings = made->attribute(GraphObject::graphicSettingsAttribute);
        settings && !settings->hasFlag(Attribute::owned)) {
        settings->reinherit(true, 0);
        for (int index :
             {GraphObject::internalGraphicsAttribute, GraphObject::lockedGraphicsAttribute})
            if (Attribute* list = made->attribute(index))
                list->reinherit(false, 0);
    }
    // Children without a core object are gathered first and deleted afterwards, because deleting
    // during the walk would destroy the link to the next sibling.
    std::vector<GraphObject*> unbound;
    for (GraphObject* child = made->firstChild(); child; child = child->nextSibling())
        if (!child->coreObject())
            unbound.push_back(child);
    for (GraphObject* child : unbound)
        child->deleteObject();
    return made;
}

// The graphic's own translation is set aside, the transforms of its former parents are pushed down
// into it, and the translation is then added back less the new object's position.
void DlgSpecMakeViewerObj::moveGraphic(KvPath& path, GraphObject& owner, GraphObject& made,
                                       KvGraphic& target, const DCoordinate3d& position) {
    // This reference keeps the graphic alive between leaving its former parent and joining the
    // target.
    const JtRef<JtNode> graphic(path.last());
    Matrix4d matrix = getNodeTransform(*graphic);
    const DCoordinate3d translation = translationOf(matrix);
    // Zeroed before the parents push their transforms down, or the translation would be counted
    // twice when it is added back at the end.
    putTranslation(matrix, {0, 0, 0});
    setNodeTransform(*graphic, matrix);
    // The graphic's former parents below the object's groups hand their transforms and
    // materials down, so that it looks the same outside them.
    for (int index = firstGeometryIndex(path); index < path.length() - 1; ++index)
        pushAttributesToChildren(*path.node(index));
    // Read again because the parents' transforms are now in it. For length 5 and a first geometry
    // index of 2 these came from nodes 2 and 3, outermost first; for length 2 there are none.
    matrix = getNodeTransform(*graphic);

    // Whatever the target held before is dropped, so the graphic ends up as its only child.
    target.removeAllChildren();
    if (auto* former = dynamic_cast<JtGroup*>(path.node(path.length() - 2)))
        former->removeChild(graphic.get());
    // Length 2 means that the graphic hung directly below the path's first node, so the owner's
    // graphic settings are told of the change.
    if (path.length() == 2)
        if (Attribute* settings = owner.attribute(GraphObject::graphicSettingsAttribute))
            settings->notifyAfterChange(nullptr);
    target.appendChild(graphic);

    static_cast<Attribute_Coordinate*>(made.attribute(GraphObject::positionAttribute))
        ->set(position);
    // With a graphic at x = 5 under a parent that only shifts by 1, and 2 typed as the position,
    // the matrix holds 1 here and gets 1 + (5 - 2) = 4. The object at 2 plus 4 is 6, the same
    // place as 1 + 5.
    putTranslation(matrix, VectorArithmetic::plus(translationOf(matrix),
                                                  VectorArithmetic::minus(translation, position)));
    setNodeTransform(*graphic, matrix);
    // An object made from a class may bring a scale of its own, which would change the graphic's
    // size and place; a scale that is already 1 is not written again.
    auto* scale = static_cast<Attribute_Coordinate*>(made.attribute(GraphObject::scaleAttribute));
    if (!(scale->value() == DCoordinate3d{1, 1, 1}))
        scale->set({1, 1, 1});
}
