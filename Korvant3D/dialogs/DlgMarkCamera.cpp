/*
 * Edits one name, either for a new camera mark or for an existing one. The constructor settles
 * which by checking the index and prepares the name and scene path before any control exists;
 * OnInitDialog shows them, and ApplyValues sends the edited name to the engine. isRename makes the
 * same choice in all three places.
 */
#include "Korvant3D/dialogs/DlgMarkCamera.h"

#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

constexpr std::uint32_t renameCaption = 5708;

constexpr std::array<DialogControlRow, 6> markRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 45, 8, u"Name:"},
    {DlgMarkCamera::nameId, DialogControlKind::edit, 0, 55, 7, 160, 14},
    {0, DialogControlKind::staticText, 0, 7, 27, 45, 8, u"Scene path:"},
    {DlgMarkCamera::scenePathId, DialogControlKind::edit, 0, 55, 25, 160, 14},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 108, 46, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 165, 46, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate markLayout{DlgMarkCamera::templateId, 0, 222, 67, markRows};

} // namespace

// The index is checked once here, so a non-negative index_ can be used on the entries directly.
// With three marks, 0 to 2 rename and 3 becomes -1, a new mark.
DlgMarkCamera::DlgMarkCamera(int index, QWidget* parent)
    : DlgBase(templateId, false, parent),
      index_(index >= 0 && index < CameraMarks::engine().count() ? index : -1) {
    DialogTemplates::add(markLayout);
    setWindowTitle(QStringLiteral("Mark Current Camera Settings"));
    setRedrawsViews(false);
    if (isRename()) {
        const CameraMarks::Entry& mark =
            CameraMarks::engine().entries()[static_cast<std::size_t>(index_)];
        name_ = QString::fromStdString(mark.name);
        scenePath_ = QString::fromStdString(mark.camera.scenePath);
        return;
    }
    const OptView* view = OptViewList::currentView();
    // Without a view, or with a view that has no object, name and path stay empty.
    if (GraphObject* frame = view ? view->object() : nullptr) {
        name_ = QString::fromStdString(CameraMarks::engine().uniqueName(frame->getName()));
        scenePath_ = QString::fromUtf8(frame->getPath());
    }
}

QLineEdit* DlgMarkCamera::nameEdit() const {
    return qobject_cast<QLineEdit*>(control(nameId));
}

void DlgMarkCamera::OnInitDialog() {
    DlgBase::OnInitDialog();
    // The constructor set the title for a new mark, so only renaming replaces it.
    if (isRename())
        setWindowTitle(DialogMessage::caption(renameCaption));
    if (QLineEdit* edit = nameEdit())
        edit->setText(name_);
    if (auto* path = qobject_cast<QLineEdit*>(control(scenePathId))) {
        path->setText(scenePath_);
        // The path is shown for information only; ApplyValues does not read it back.
        path->setEnabled(false);
    }
    // A new mark takes the camera of the active view: without one there is nothing to mark.
    if (auto* ok = qobject_cast<QPushButton*>(control(okButtonId)))
        ok->setEnabled(isRename() || OptViewList::currentView());
}

void DlgMarkCamera::ApplyValues() {
    // If the edit field is missing, the name prepared by the constructor is used.
    if (QLineEdit* edit = nameEdit())
        name_ = edit->text();
    const std::string name = name_.toStdString();
    if (isRename())
        CameraMarks::engine().renameMark(index_, name);
    else
        CameraMarks::engine().addMark(name);
}
