/*
 * Lets the user pick a camera path of one frame and append the current view's camera to it.
 * openAddToCameraPath reuses the frame's open dialog or binds and creates a new one, whose list is
 * filled from the bound object. Each press of the button runs addCurrentView, which first checks
 * the view, the frame and the path, then turns the camera into a row, stores it and notifies. A
 * refused press leaves the paths unchanged.
 */
#include "Korvant3D/dialogs/DlgAddToCameraPath.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>
#include <string>

namespace {

constexpr std::uint32_t noViewMessage = 5740;
constexpr std::uint32_t wrongObjectMessage = 5744;
constexpr std::uint32_t planningViewMessage = 5745;
constexpr std::uint32_t invalidPathMessage = 5735;
constexpr std::uint32_t cutInheritanceQuestion = 5796;
constexpr double noTime = -99.99;
// What a new camera path holds until its first real row.
const std::vector<double> defaultRow = {0, 0, 0, 0, 0, 0, -1, noTime};

constexpr std::array<DialogControlRow, 3> addToCameraPathRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 45, 8, u"Path name:"},
    {DlgAddToCameraPath::pathNameId, DialogControlKind::comboBox, 0, 55, 7, 120, 60},
    {DlgAddToCameraPath::addId, DialogControlKind::button, 0, 95, 26, 80, 14, u"Add Current View"},
}};
constexpr DialogTemplate addToCameraPathLayout{DlgAddToCameraPath::templateId, 0, 182, 47,
                                               addToCameraPathRows};

// Judges the path by its first row alone: 8 values, as cameraRow makes them. A path without rows
// gives false, so callers that accept one test for it separately.
bool hasLinesRows(const NamedPointList& path) {
    return !path.points.empty() && path.points.front().size() == 8;
}

} // namespace

DlgAddToCameraPath::DlgAddToCameraPath(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(addToCameraPathLayout);
    setWindowTitle(QStringLiteral("Add to Camera Path"));
}

DlgAddToCameraPath* DlgAddToCameraPath::openAddToCameraPath(GraphObject* object) {
    if (!object)
        return nullptr;
    if (auto* open = findOpenObjectDialog<DlgAddToCameraPath>(objectPath(*object))) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new DlgAddToCameraPath;
    // The object is bound before Create because OnInitDialog fills the list from it. If a step
    // fails, the dialog is deleted here; once created, it deletes itself on closing.
    if (VantrixAPI::checkTooManyPropertyDialogs() || !dialog->SetGraphObject(object) ||
        !dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

std::vector<double> DlgAddToCameraPath::cameraRow(const Matrix4d& camera) {
    DCoordinate3d translation;
    DCoordinate3d scale;
    Matrix4d rotation;
    // If the matrix cannot be decomposed, the row gets no turn: angle 0 about (0, 0, -1), as in
    // defaultRow.
    DCoordinate3d axis{0, 0, -1};
    double angle = 0;
    if (decomposeMatrix(camera, translation, rotation, scale))
        getMatrixAxisAngle(rotation, axis, angle);
    return {translation.x, translation.y, translation.z, angle, axis.x, axis.y, axis.z, noTime};
}

QComboBox* DlgAddToCameraPath::pathList() const {
    return qobject_cast<QComboBox*>(control(pathNameId));
}

void DlgAddToCameraPath::OnInitDialog() {
    DlgBase::OnInitDialog();
    fillPathList(false);
    if (auto* add = button(addId))
        connect(add, &QAbstractButton::clicked, this, [this] { addCurrentView(); });
}

// Paths with rows of another length are left out. Refilling drops the user's choice and selects
// the first name, or nothing (-1) when the list is empty.
void DlgAddToCameraPath::fillPathList(bool withEmpty) {
    QComboBox* list = pathList();
    if (!list)
        return;
    list->clear();
    if (const AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(GetGraphObject()))
        for (const NamedPointList& path : paths->value())
            if (hasLinesRows(path) || (withEmpty && path.points.empty()))
                list->addItem(QString::fromUtf8(path.name));
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void DlgAddToCameraPath::addCurrentView() {
    const OptView* view = OptViewList::currentView();
    const auto tell = [](std::uint32_t number, int icon) {
        DialogMessage::show(number, {}, buttonsOk, icon);
    };
    if (!view) {
        tell(noViewMessage, iconInformation);
        return;
    }
    if (view->projection() == OptView::planning) {
        tell(planningViewMessage, iconInformation);
        return;
    }
    GraphObject* object = GetGraphObject();
    if (!object || view->object() != object) {
        tell(wrongObjectMessage, iconInformation);
        return;
    }
    AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(object);
    const std::string name = pathList() ? pathList()->currentText().toStdString() : std::string();
    int index = paths ? paths->animationIndex(name.c_str()) : -1;
    // A missing path gives -1 and is refused before paths is dereferenced. A path without rows
    // passes, since its first row can be of the right length.
    if (index < 0 ||
        (!paths->value()[index].points.empty() && !hasLinesRows(paths->value()[index]))) {
        tell(invalidPathMessage, iconError);
        // The list may be out of date, so it is read again, now offering paths without rows too.
        // OnCancel defers the deletion, so returning through this object still works.
        fillPathList(true);
        if (pathList() && pathList()->count() == 0)
            OnCancel();
        return;
    }
    // An inherited attribute is made the frame's own before it is changed, and only after a Yes.
    // The index was taken before that, so it is looked up again by name.
    if (!paths->hasFlag(Attribute::owned)) {
        if (DialogMessage::show(cutInheritanceQuestion, {}, buttonsYesNo, iconQuestion) !=
            answerYes)
            return;
        paths->makeOwn(false);
        index = paths->animationIndex(name.c_str());
    }
    // Works on a copy and writes it back whole. A sole default row is replaced: the first press on
    // such a path leaves one row, the second two.
    PolylinePoints points = paths->value()[index].points;
    if (points.size() == 1 && points.front() == defaultRow)
        points.clear();
    points.push_back(cameraRow(view->getCameraMatrix()));
    paths->setAnimationPoints(index, points);
    paths->notifyAfterChange(nullptr);
}
