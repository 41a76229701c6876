/*
 * Edits the grid origin and plane of one OptView directly in that view. The view holds lengths in
 * metres and the edits show them in the length unit in effect: showOrigin converts on the way in,
 * apply on the way back. Writing an edit raises the same textChanged signal as typing does, so
 * initialised_ acts as a gate. Code that fills the controls closes it, puts the former value back,
 * and calls apply itself where the view must follow.
 */
#include "Korvant3D/dialogs/DlgGridOrientation.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <limits>
#include <utility>

namespace {

using Grid = DlgGridOrientation;
using K = DialogControlKind;

constexpr std::uint32_t noSingleObjectMessage = 5826;

// The planes appear on screen as XY, XZ, YZ while planeIds is indexed by plane code, hence the
// indices 2, 1, 0. A placeholder row only reserves an id and a rectangle, which OnInitDialog fills
// with the real control.
constexpr DialogControlRow gridRows[] = {
    {0, K::groupBox, 0, 7, 7, 120, 62, u"Position"},
    {0, K::staticText, 0, 14, 20, 12, 8, u"X:"},
    {Grid::originIds[0], K::placeholder, 0, 28, 18, 60, 13},
    {Grid::spinIds[0], K::placeholder, 0, 88, 18, 10, 13},
    {Grid::unitIds[0], K::staticText, 0, 101, 20, 22, 8},
    {0, K::staticText, 0, 14, 36, 12, 8, u"Y:"},
    {Grid::originIds[1], K::placeholder, 0, 28, 34, 60, 13},
    {Grid::spinIds[1], K::placeholder, 0, 88, 34, 10, 13},
    {Grid::unitIds[1], K::staticText, 0, 101, 36, 22, 8},
    {0, K::staticText, 0, 14, 52, 12, 8, u"Z:"},
    {Grid::originIds[2], K::placeholder, 0, 28, 50, 60, 13},
    {Grid::spinIds[2], K::placeholder, 0, 88, 50, 10, 13},
    {Grid::unitIds[2], K::staticText, 0, 101, 52, 22, 8},
    {Grid::sceneOriginId, K::button, 0, 134, 11, 64, 14, u"Scene Origin"},
    {Grid::objectOriginId, K::button, 0, 134, 29, 64, 14, u"Object Origin"},
    {0, K::groupBox, 0, 7, 74, 191, 26, u"Orientation"},
    {Grid::planeIds[2], K::placeholder, 0, 14, 86, 55, 10, u"XY plane"},
    {Grid::planeIds[1], K::placeholder, 0, 74, 86, 55, 10, u"XZ plane"},
    {Grid::planeIds[0], K::placeholder, 0, 134, 86, 55, 10, u"YZ plane"},
};
constexpr DialogTemplate gridLayout{Grid::templateId, 0, 205, 107, gridRows};

} // namespace

DlgGridOrientation::DlgGridOrientation(OptView& view, QWidget* parent)
    : DlgBase(templateId, false, parent), view_(view) {
    DialogTemplates::add(gridLayout);
    setWindowTitle(QStringLiteral("Grid Position and Orientation"));
    setOwnerView(&view);
}

// Compares the address of the view, so two views with equal grids still have separate dialogs.
DlgGridOrientation* DlgGridOrientation::findFor(const OptView& view) {
    for (DlgBase* dialog : openDialogs())
        if (auto* grid = dynamic_cast<DlgGridOrientation*>(dialog); grid && &grid->view_ == &view)
            return grid;
    return nullptr;
}

DlgGridOrientation* DlgGridOrientation::openGridOrientationDialog(OptView& view) {
    if (DlgGridOrientation* open = findFor(view)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new DlgGridOrientation(view);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

// initialised_ stays false until the last line, so signals raised while the controls are placed
// and filled stop at the first test in apply. That matters inside the loop: when the first edit is
// wired, origin_[1] and origin_[2] are still null and apply would dereference them.
void DlgGridOrientation::OnInitDialog() {
    DlgBase::OnInitDialog();
    for (std::size_t axis = 0; axis < origin_.size(); ++axis) {
        origin_[axis] = placeControl(*this, originIds[axis], new CNumEdit);
        auto* spin = placeControl(*this, spinIds[axis], new CNumSpinCtrl);
        spin->attachToEdit(*origin_[axis]);
        // lowest() and not min(), which for a double is the smallest positive value and would shut
        // out negative coordinates.
        spin->SetValueRange(std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::max());
        spin->SetStep(0.1);
        connect(origin_[axis], &QLineEdit::textChanged, this, [this] { apply(); });
    }
    for (std::size_t code = 0; code < planes_.size(); ++code) {
        planes_[code] = placeRadioButton(*this, planeIds[code]);
        connect(planes_[code], &QAbstractButton::clicked, this, [this] { apply(); });
    }
    if (auto* scene = qobject_cast<QPushButton*>(control(sceneOriginId)))
        connect(scene, &QAbstractButton::clicked, this, [this] { onSceneOrigin(); });
    if (auto* object = qobject_cast<QPushButton*>(control(objectOriginId)))
        connect(object, &QAbstractButton::clicked, this, [this] { onObjectOrigin(); });
    LoadValues();
    initialised_ = true;
}

// The former flag is restored rather than set to true, because the first call comes from
// OnInitDialog, before the gate may open.
void DlgGridOrientation::LoadValues() {
    const bool wasInitialised = std::exchange(initialised_, false);
    const ViewGrid::Point& origin = view_.grid().origin();
    showOrigin({origin[0], origin[1], origin[2]});
    const int code = view_.grid().gridPlaneAxis();
    // A plane code outside 0 to 2 leaves the buttons as they are.
    if (code >= 0 && code < static_cast<int>(planes_.size()) && planes_[code])
        planes_[static_cast<std::size_t>(code)]->setChecked(true);
    initialised_ = wasInitialised;
}

void DlgGridOrientation::showOrigin(const DCoordinate3d& metres) {
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    const double values[] = {metres.x, metres.y, metres.z};
    for (std::size_t axis = 0; axis < origin_.size(); ++axis) {
        if (origin_[axis])
            origin_[axis]->SetLengthValue(values[axis]);
        if (auto* label = qobject_cast<QLabel*>(control(unitIds[axis])))
            label->setText(unit);
    }
}

// Reads all three edits, so a change to one coordinate still sends a complete placement. The
// factor turns the shown unit into metres: with a factor of 0.01 a shown 250 becomes 2.5.
void DlgGridOrientation::apply() {
    if (!initialised_)
        return;
    const double factor = PhysLength::getCalcPropFactor();
    const DCoordinate3d origin{origin_[0]->GetValue() * factor, origin_[1]->GetValue() * factor,
                               origin_[2]->GetValue() * factor};
    // The XY plane is the starting value. It stays for the planning view whichever button is
    // checked, and for other views when neither YZ nor XZ is checked.
    int code = 2;
    if (view_.projection() != OptView::planning) {
        if (planes_[0]->isChecked())
            code = 0;
        else if (planes_[1]->isChecked())
            code = 1;
    }
    view_.setGridPlacement(origin, code);
}

// With the gate open each edit would apply as it is written: from (1, 2, 3) the view would first
// get (0, 2, 3), then (0, 0, 3). Closed, it gets one placement, from the call to apply. The flag
// must be restored before that call, or apply returns at once.
void DlgGridOrientation::onSceneOrigin() {
    const bool wasInitialised = std::exchange(initialised_, false);
    showOrigin({});
    initialised_ = wasInitialised;
    apply();
}

void DlgGridOrientation::onObjectOrigin() {
    // The count is tested first, so path(0) is read only when it exists. An empty or multiple
    // selection, or a path of more than one node, ends in the message and leaves the grid alone.
    const ViewSelection& selection = view_.selection();
    const auto* node = selection.size() == 1 && selection.path(0).length() == 1
                           ? dynamic_cast<KvObject*>(selection.path(0).node(0))
                           : nullptr;
    GraphObject* object = node ? node->getGraphObject() : nullptr;
    if (!object) {
        DialogMessage::notify(noSingleObjectMessage);
        return;
    }
    // In the coordinates of the shown object; the shown object itself at its own position.
    const GraphObject* shown = view_.object();
    const GraphObject* frame = object == shown ? object->parent() : shown;
    const bool wasInitialised = std::exchange(initialised_, false);
    showOrigin(GraphObject::getPositionInFrameOf(frame, object));
    initialised_ = wasInitialised;
    apply();
}
