#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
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
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtGroup.h"

#include <QLabel>
#include <QLineEdit>

#include <string>

namespace {

using MakeObject = DlgSpecMakeViewerObj;
using K = DialogControlKind;

constexpr DialogControlRow axisLabel(int row, const char16_t* text) {
    return {0, K::staticText, 0, 14, 44 + 18 * row, 12, 8, text};
}
constexpr DialogControlRow axisEdit(int row) {
    return {MakeObject::positionIds[static_cast<std::size_t>(row)],
            K::placeholder,
            0,
            30,
            42 + 18 * row,
            70,
            12};
}
constexpr DialogControlRow axisSpin(int row) {
    return {MakeObject::spinIds[static_cast<std::size_t>(row)],
            K::placeholder,
            0,
            100,
            42 + 18 * row,
            10,
            12};
}
constexpr DialogControlRow axisUnit(int row) {
    return {MakeObject::unitIds[static_cast<std::size_t>(row)],
            K::staticText,
            0,
            114,
            44 + 18 * row,
            30,
            8,
            u""};
}

constexpr std::array<DialogControlRow, 17> makeObjectRows = {{
    {0, K::staticText, 0, 7, 9, 30, 8, u"Name:"},
    {MakeObject::nameId, K::edit, 0, 40, 7, 110, 12},
    {0, K::groupBox, 0, 7, 28, 143, 70, u"Object position"},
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
    {DlgBase::okButtonId, K::button, 0, 43, 104, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 100, 104, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate makeObjectLayout{MakeObject::templateId, 0, 157, 123, makeObjectRows};

DCoordinate3d translationOf(const Matrix4d& matrix) {
    return {matrix[12], matrix[13], matrix[14]};
}

void putTranslation(Matrix4d& matrix, const DCoordinate3d& translation) {
    matrix[12] = translation.x;
    matrix[13] = translation.y;
    matrix[14] = translation.z;
}

} // namespace

DlgSpecMakeViewerObj::DlgSpecMakeViewerObj(QWidget* parent) : DlgBase(templateId, true, parent) {
    DialogTemplates::add(makeObjectLayout);
    setWindowTitle(QStringLiteral("Make Animatable Object"));
}

bool DlgSpecMakeViewerObj::openMakeObjectDialog(const KvPath& path, OptView* view) {
    if (path.length() < 2 || !path.graphObject())
        return false;
    if (!view) {
        DlgSpecMakeViewerObj dialog;
        dialog.SetScenePath(path);
        return dialog.DoModal() == QDialog::Accepted;
    }
    auto* dialog = new DlgSpecMakeViewerObj;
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
    const DCoordinate3d at = graphic ? translationOf(getNodeTransform(*graphic)) : DCoordinate3d{};
    positionEdit(0)->SetLengthValue(at.x);
    positionEdit(1)->SetLengthValue(at.y);
    positionEdit(2)->SetLengthValue(at.z);
}

void DlgSpecMakeViewerObj::OnOK() {
    const QString name = nameEdit() ? nameEdit()->text() : QString();
    const std::string utf8 = name.toStdString();
    if (!GraphObject::isValidName(utf8.c_str())) {
        DialogMessage::notify(invalidNameMessage, {utf8.c_str()});
        return;
    }
    const DCoordinate3d position{LengthFields::read(*positionEdit(0)),
                                 LengthFields::read(*positionEdit(1)),
                                 LengthFields::read(*positionEdit(2))};
    if (makeObject(name, position))
        DlgBase::OnOK();
}

bool DlgSpecMakeViewerObj::makeObject(const QString& name, const DCoordinate3d& position) {
    KvPath path = scenePath();
    GraphObject* owner = path.graphObject();
    if (!owner || path.length() < 2)
        return false;
    for (OptView* view : OptViewList::views())
        view->deselect(path, false);
    owner->ownGraphicsForPath(path);
    auto* made = GraphObject::create<StationaryObject>(owner, nullptr, 4);
    made->setUniqueName(name.toStdString().c_str());
    KvGraphic* target = getDefaultGraphicGroup(*made->sceneNode());
    DialogMessage::status(createdStatus, {made->getName()});

    const JtRef<JtNode> graphic(path.last());
    Matrix4d matrix = getNodeTransform(*graphic);
    const DCoordinate3d translation = translationOf(matrix);
    putTranslation(matrix, {0, 0, 0});
    setNodeTransform(*graphic, matrix);
    // The graphic's former parents below the object's groups hand their transforms and
    // materials down, so that it looks the same outside them.
    for (int index = firstGeometryIndex(path); index < path.length() - 1; ++index)
        pushAttributesToChildren(*path.node(index));
    matrix = getNodeTransform(*graphic);

    auto* former = dynamic_cast<JtGroup*>(path.node(path.length() - 2));
    if (former)
        former->removeChild(graphic.get());
    if (path.length() == 2)
        if (Attribute* settings = owner->attribute(GraphObject::graphicSettingsAttribute))
            settings->notifyAfterChange(nullptr);
    target->removeAllChildren();
    target->appendChild(graphic);

    static_cast<Attribute_Coordinate*>(made->attribute(GraphObject::positionAttribute))
        ->set(position);
    putTranslation(matrix, VectorArithmetic::plus(translationOf(matrix),
                                                  VectorArithmetic::minus(translation, position)));
    setNodeTransform(*graphic, matrix);
    auto* scale = static_cast<Attribute_Coordinate*>(made->attribute(GraphObject::scaleAttribute));
    if (!(scale->value() == DCoordinate3d{1, 1, 1}))
        scale->set({1, 1, 1});
    OptViewList::requestFullRedraw();
    return true;
}
