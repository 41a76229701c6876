/*
 * Flies the camera along a stored path of a frame object, with play, pause and stop buttons. The
 * flights live in the shared CameraFlights engine, and the dialog remembers in flown_ the object
 * whose flight it started. onPlay starts a flight or resumes a paused one, and stopping, closing
 * or the flight's own end leads to endFlight. The global test animation is stopped once the engine
 * holds no flights.
 */
#include "Korvant3D/dialogs/DlgFlyPath.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/CameraFlights.h"
#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>

#include <array>
#include <string>
#include <utility>

namespace {

using K = DialogControlKind;

constexpr std::uint32_t onePointMessage = 5746;
constexpr std::uint32_t noCameraPathMessage = 5755;
constexpr std::uint32_t notAFrameMessage = 5841;

constexpr std::array<DialogControlRow, 6> flyPathRows = {{
    {0, K::staticText, 0, 7, 9, 40, 8, u"Path name:"},
    {DlgFlyPath::pathListId, K::comboBox, 0, 50, 7, 110, 60},
    {DlgFlyPath::backwardsId, K::checkBox, 0, 50, 25, 70, 10, u"Backwards"},
    {DlgFlyPath::playId, K::button, 0, 50, 40, 34, 16, u"Play"},
    {DlgFlyPath::pauseId, K::button, 0, 88, 40, 34, 16, u"Pause"},
    {DlgFlyPath::stopId, K::button, 0, 126, 40, 34, 16, u"Stop"},
}};
constexpr DialogTemplate flyPathLayout{DlgFlyPath::templateId, 0, 167, 63, flyPathRows};

} // namespace

DlgFlyPath::DlgFlyPath(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(flyPathLayout);
    setWindowTitle(QStringLiteral("Fly on Path"));
}

// The dialog is created on the heap and shown without waiting for it. If the object is refused or
// creation fails, it is deleted here and the caller gets null.
DlgFlyPath* DlgFlyPath::openFlyPathDialog(GraphObject* object) {
    auto* dialog = new DlgFlyPath;
    if (!dialog->SetGraphObject(object) || !dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

// Accepts only a Network3D object with at least one camera path; each of these two refusals shows
// its own message.
bool DlgFlyPath::SetGraphObject(GraphObject* object) {
    if (!DlgBase::SetGraphObject(object))
        return false;
    if (!object->isKindOf(Network3D::myClass)) {
        DialogMessage::notify(notAFrameMessage);
        return false;
    }
    const AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(object);
    if (!paths || paths->value().empty()) {
        DialogMessage::notify(noCameraPathMessage);
        return false;
    }
    return true;
}

QComboBox* DlgFlyPath::pathList() const {
    return qobject_cast<QComboBox*>(control(pathListId));
}

QCheckBox* DlgFlyPath::backwardsBox() const {
    return qobject_cast<QCheckBox*>(control(backwardsId));
}

QPushButton* DlgFlyPath::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}

void DlgFlyPath::OnInitDialog() {
    DlgBase::OnInitDialog();
    const std::array<std::pair<int, QStyle::StandardPixmap>, 3> buttons = {{
        {playId, QStyle::SP_MediaPlay},
        {pauseId, QStyle::SP_MediaPause},
        {stopId, QStyle::SP_MediaStop},
    }};
    for (const auto& [id, icon] : buttons)
        if (QPushButton* pushed = button(id)) {
            pushed->setCheckable(true);
            pushed->setIcon(style()->standardIcon(icon));
        }
    if (QComboBox* list = pathList()) {
        if (const AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(GetGraphObject()))
            for (const NamedPointList& path : paths->value())
                list->addItem(QString::fromUtf8(path.name));
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
        // The activated signal comes only from a choice by the user, so presetting the index does
        // not raise it; showIdle makes the first check of the path.
        connect(list, &QComboBox::activated, this, [this] { onPathChosen(); });
    }
    connect(button(playId), &QAbstractButton::clicked, this, [this] { onPlay(); });
    connect(button(pauseId), &QAbstractButton::clicked, this, [this] { onPause(); });
    connect(button(stopId), &QAbstractButton::clicked, this, [this] { onStop(); });
    showIdle();
}

// Looks the path up by the name shown in the list. A path with one point has nowhere to go, so at
// least two are needed.
bool DlgFlyPath::chosenPathMoves() const {
    const AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(GetGraphObject());
    const NamedPointList* path =
        paths && pathList() ? paths->getAnimation(pathList()->currentText().toUtf8().constData())
                            : nullptr;
    return path && path->points.size() > 1;
}

// The starting state, also restored after a stop or a failed start. The buttons are checkable and
// toggle when clicked, so their checked state has to be cleared explicitly.
void DlgFlyPath::showIdle() {
    backwardsBox()->setEnabled(true);
    pathList()->setEnabled(true);
    button(playId)->setEnabled(chosenPathMoves());
    button(playId)->setChecked(false);
    for (int id : {pauseId, stopId}) {
        button(id)->setEnabled(false);
        button(id)->setChecked(false);
    }
}

void DlgFlyPath::onPathChosen() {
    button(playId)->setEnabled(chosenPathMoves());
}

void DlgFlyPath::onPlay() {
    GraphObject* object = GetGraphObject();
    if (!object)
        return;
    backwardsBox()->setEnabled(false);
    pathList()->setEnabled(false);
    button(playId)->setEnabled(false);
    button(pauseId)->setEnabled(true);
    button(pauseId)->setChecked(false);
    button(stopId)->setEnabled(true);
    CameraFlights& flights = CameraFlights::engine();
    // A paused flight is still in the engine, so it continues where it was instead of starting
    // again at time 0.
    if (flights.find(object)) {
        flights.resume(object);
        return;
    }
    const std::string name = pathList()->currentText().toStdString();
    AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(object);
    AnimationData* data = paths ? paths->getAnimationData(name) : nullptr;
    const double end = data ? data->totalTime() : 0;
    // No data or no duration means nothing to fly. showIdle then takes back the button states set
    // above.
    if (end <= 0) {
        DialogMessage::show(onePointMessage, {}, buttonsOk, iconInformation);
        showIdle();
        return;
    }
    const int direction = backwardsBox()->isChecked() ? -1 : 1;
    CameraFlights::Flight& flight = flights.start(*object, 0, end, name, direction);
    flown_ = object;
    const KvPath scenePath = objectPath(*object);
    // Captures the object's path instead of this, because the dialog may be closed before the
    // flight ends. The lookup then finds no open dialog and nothing happens. It is set before
    // resume so that it is in place when the flight begins to move.
    flight.finished = [scenePath] {
        if (DlgFlyPath* open = findOpenObjectDialog<DlgFlyPath>(scenePath))
            open->onStop();
    };
    flights.resume(object);
    VantrixAPI::startTestAnimation();
}

// The flight stays in the engine for onPlay to resume. The path list and the backwards box remain
// disabled, since both were fixed when the flight started.
void DlgFlyPath::onPause() {
    button(playId)->setEnabled(true);
    button(playId)->setChecked(false);
    button(pauseId)->setEnabled(false);
    button(stopId)->setEnabled(true);
    CameraFlights::engine().pause(GetGraphObject());
}

// Reached from the Stop button and also from the finished callback of a flight that ends by
// itself.
void DlgFlyPath::onStop() {
    showIdle();
    endFlight();
}

void DlgFlyPath::OnCancel() {
    endFlight();
    DlgBase::OnCancel();
}

void DlgFlyPath::endFlight() {
    // flown_ is cleared as its value is handed over, so a repeated call removes nothing.
    if (flown_)
        CameraFlights::engine().remove(std::exchange(flown_, nullptr));
    // Other objects may still have flights in the shared engine, so the animation stops only when
    // it is empty.
    if (CameraFlights::engine().empty())
        VantrixAPI::stopTestAnimation();
}
