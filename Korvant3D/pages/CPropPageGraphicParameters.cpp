#include "Korvant3D/pages/CPropPageGraphicParameters.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/pages/MaterialDialog.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/jt/JtShape.h"

#include <QComboBox>
#include <QLabel>

#include <cstdio>

namespace {

using Kind = DialogControlKind;
using G = CPropPageGraphicParameters;

// The extent's rows: size, minimum and maximum, each an edit and its unit.
struct ExtentRow {
    int sizeId, sizeUnitId, minId, minUnitId, maxId, maxUnitId;
};
constexpr ExtentRow extentRows[] = {
    {5595, 5596, 5604, 5605, 5606, 5607},
    {5597, 5598, 5608, 5609, 5610, 5611},
    {5599, 5600, 5612, 5613, 5614, 5615},
};

constexpr DialogControlRow sizeLabel(int row, const char16_t* text) {
    return {0, Kind::staticText, 0, 14, 44 + 18 * row, 34, 8, text};
}
constexpr DialogControlRow extentEdit(int id, int column, int row) {
    return {id, Kind::edit, 0, 50 + 88 * column, 42 + 18 * row, 44, 12};
}
constexpr DialogControlRow extentUnit(int id, int column, int row) {
    return {id, Kind::staticText, 0, 96 + 88 * column, 44 + 18 * row, 14, 8, u""};
}

constexpr std::array<DialogControlRow, 30> genericRows = {{
    {G::obstacleLabelId, Kind::staticText, 0, 7, 9, 80, 8, u"Obstacle for worker:"},
    {G::obstacleListId, Kind::comboBox, 0, 90, 7, 100, 14},
    {G::dimensionsGroupId, Kind::groupBox, 0, 7, 28, 290, 84, u"Dimensions"},
    sizeLabel(0, u"Width:"),
    sizeLabel(1, u"Depth:"),
    sizeLabel(2, u"Height:"),
    {0, Kind::staticText, 0, 114, 44, 24, 8, u"X min:"},
    {0, Kind::staticText, 0, 114, 62, 24, 8, u"Y min:"},
    {0, Kind::staticText, 0, 114, 80, 24, 8, u"Z min:"},
    {0, Kind::staticText, 0, 202, 44, 24, 8, u"X max:"},
    {0, Kind::staticText, 0, 202, 62, 24, 8, u"Y max:"},
    {0, Kind::staticText, 0, 202, 80, 24, 8, u"Z max:"},
    extentEdit(5595, 0, 0),
    extentUnit(5596, 0, 0),
    extentEdit(5604, 1, 0),
    extentUnit(5605, 1, 0),
    extentEdit(5606, 2, 0),
    extentUnit(5607, 2, 0),
    extentEdit(5597, 0, 1),
    extentUnit(5598, 0, 1),
    extentEdit(5608, 1, 1),
    extentUnit(5609, 1, 1),
    extentEdit(5610, 2, 1),
    extentUnit(5611, 2, 1),
    extentEdit(5599, 0, 2),
    extentUnit(5600, 0, 2),
    extentEdit(5612, 1, 2),
    extentUnit(5613, 1, 2),
    extentEdit(5614, 2, 2),
    extentUnit(5615, 2, 2),
}};
constexpr DialogTemplate genericLayout{G::templateId, 0, 304, 120, genericRows};

void setShown(QWidget* control, const QString& text) {
    if (auto* edit = dynamic_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = dynamic_cast<QLabel*>(control))
        label->setText(text);
}

QString fourPlaces(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return QString::fromLatin1(text);
}

} // namespace

CPropPageGraphicParameters::CPropPageGraphicParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Graphic Settings", host, dimensionsGroupId,
                                 dimensionsGroupId) {
    DialogTemplates::add(genericLayout);
}

CPropPageGraphicParameters::CPropPageGraphicParameters(int templateId, const char16_t* title,
                                                       DlgObjProperties& host, int rightEdgeId,
                                                       int bottomEdgeId)
    : PropPageNodeBase(templateId, host), rightEdgeId_(rightEdgeId), bottomEdgeId_(bottomEdgeId) {
    setWindowTitle(QString::fromUtf16(title));
}

CPropPageGraphicParameters::~CPropPageGraphicParameters() = default;

bool CPropPageGraphicParameters::OnInitDialog() {
    for (const ExtentRow& row : extentRows)
        for (int id : {row.sizeId, row.minId, row.maxId})
            if (auto* edit = dynamic_cast<QLineEdit*>(control(id)))
                edit->setReadOnly(true);
    return true;
}

QComboBox* CPropPageGraphicParameters::obstacleList() const {
    return dynamic_cast<QComboBox*>(control(obstacleListId));
}

int CPropPageGraphicParameters::obstacleListNumber() const {
    const JtNode* graphic = host().scenePath().last();
    if (!graphic)
        return graphicObstacleList;
    if (dynamic_cast<const StairsCreationParameters*>(getGraphicCreationParameters(*graphic).get()))
        return stairsObstacleList;
    return graphic->isA(JtShape::classType()) ? shapeObstacleList : graphicObstacleList;
}

void CPropPageGraphicParameters::LoadValues() {
    const JtNode* graphic = host().scenePath().last();
    if (hasObstacleSetting())
        if (QComboBox* list = obstacleList())
            VantrixAPI::PopUpMenu_fill(obstacleListNumber(), *list,
                                       graphic ? getObstacleClass(*graphic)
                                               : inheritedObstacleClass);
    if (pageKind() == Kind::graphicParameters) {
        showExtent();
        return;
    }
    current_ =
        graphic ? getGraphicCreationParameters(*graphic) : JtRef<GraphicCreationParameters>();
    if (current_)
        showParameters(*current_);
}

void CPropPageGraphicParameters::showExtent() {
    const KvPath& path = host().scenePath();
    KvPath objectPath;
    if (path.length() > 0)
        objectPath.append(JtRef<JtNode>(path.node(0)));
    const JtBBox box = getPathBox(objectPath, path);
    const double perUnit = 1 / PhysLength::calcPropFactor;
    const QString unit = LengthFields::unitName();
    for (int axis = 0; axis < 3; ++axis) {
        const ExtentRow& row = extentRows[axis];
        const double low = box.min[axis] * perUnit;
        const double high = box.max[axis] * perUnit;
        setShown(control(row.sizeId), fourPlaces(high - low));
        setShown(control(row.minId), fourPlaces(low));
        setShown(control(row.maxId), fourPlaces(high));
        for (int id : {row.sizeUnitId, row.minUnitId, row.maxUnitId})
            setShown(control(id), unit);
    }
}

void CPropPageGraphicParameters::CommitValues() {
    if (pageKind() != Kind::graphicParameters) {
        const JtRef<GraphicCreationParameters> made = readParameters();
        if (!made) {
            showMessage(EngineStrings::text(positiveMeasurementsText).c_str(), buttonsOk,
                        iconError);
            return;
        }
        if (!current_ || !sameParameters(*made, *current_)) {
            if (JtNode* node = OwnEditedNode()) {
                setGraphicCreationParameters(*node, made.get());
                rebuildGraphicFromCreationParameters(*node);
                if (GraphObject* object = GetEditedObject())
                    if (Attribute* graphics =
                            object->attribute(GraphObject::graphicSettingsAttribute))
                        graphics->notifyAfterChange(nullptr);
                OptViewList::requestFullRedraw();
                current_ = made;
            }
        }
    }
    if (hasObstacleSetting())
        applyObstacleSetting();
}

void CPropPageGraphicParameters::applyObstacleSetting() {
    QComboBox* list = obstacleList();
    const JtNode* graphic = host().scenePath().last();
    if (!list || !graphic)
        return;
    const int chosen = VantrixAPI::PopUpMenu_inqActiveToken(obstacleListNumber(), *list);
    if (chosen == getObstacleClass(*graphic))
        return;
    JtNode* node = OwnEditedNode();
    if (!node)
        return;
    removeObstacleClass(*node);
    if (chosen != inheritedObstacleClass)
        setObstacleClass(*node, chosen);
    if (GraphObject* object = GetEditedObject())
        if (Attribute* graphics = object->attribute(GraphObject::graphicSettingsAttribute))
            graphics->notifyAfterChange(nullptr);
    OptViewList::requestFullRedraw();
}

QSize CPropPageGraphicParameters::GetMinimumSize() const {
    const QWidget* right = control(rightEdgeId_);
    const QWidget* bottom = control(bottomEdgeId_);
    return {right ? right->geometry().right() + 1 : 0,
            bottom ? bottom->geometry().bottom() + 1 : 0};
}

CBaseEdit* CPropPageGraphicParameters::lengthEdit(int id) const {
    return dynamic_cast<CBaseEdit*>(control(id));
}

void CPropPageGraphicParameters::showLength(int editId, int unitId, double metres) {
    if (CBaseEdit* edit = lengthEdit(editId))
        LengthFields::show(*edit, dynamic_cast<QLabel*>(control(unitId)), metres);
}

double CPropPageGraphicParameters::length(int editId) const {
    const CBaseEdit* edit = lengthEdit(editId);
    return edit ? LengthFields::read(*edit) : 0;
}

GraphicCreationParameters::MaterialSlot
CPropPageGraphicParameters::slotOf(const CMaterialButton* button) {
    if (!button || !button->material())
        return std::nullopt;
    MaterialParameters material;
    readJtMaterial(button->material(), material);
    return material;
}

void CPropPageGraphicParameters::showSlot(CMaterialButton* button,
                                          const GraphicCreationParameters::MaterialSlot& slot) {
    if (button)
        button->setMaterial(slot ? createJtMaterial(*slot).get() : nullptr);
}

CMaterialButton* CPropPageGraphicParameters::materialButton(int id) const {
    return dynamic_cast<CMaterialButton*>(control(id));
}

void CPropPageGraphicParameters::makeLengthEdits(std::initializer_list<int> ids) {
    for (int id : ids)
        replacePlaceholder<CBaseEdit>(*this, id)->setCharSet(ValidSyntax::nonNegativeFloat);
}

void CPropPageGraphicParameters::makeCountEdits(std::initializer_list<int> ids) {
    for (int id : ids)
        replacePlaceholder<CBaseEdit>(*this, id)->setCharSet(ValidSyntax::unsignedDecimal);
}

void CPropPageGraphicParameters::makeMaterialButtons(std::initializer_list<int> ids) {
    for (int id : ids) {
        auto* button = replacePlaceholder<CMaterialButton>(*this, id);
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, button] { MaterialDialog::editButtonMaterial(*button, this); });
    }
}

void CPropPageGraphicParameters::fillChoices(int listId) {
    auto* list = dynamic_cast<QComboBox*>(control(listId));
    if (!list)
        return;
    const QString choices = QString::fromStdU16String(EngineStrings::text(listId));
    for (const QString& choice : choices.split(u';'))
        list->addItem(choice);
}
