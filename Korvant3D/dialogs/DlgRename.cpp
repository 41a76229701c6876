/*
 * Renames either a 3D object or a node within its scene through one small dialog. The static
 * functions bind an object or a path first and open the window afterwards, because OnInitDialog()
 * fills the edit from newName_, which the binding sets. OnOK() reads the edit, turns away bad or
 * unchanged names, and passes the rest to renameGraphic() or renameObject(); the base OnOK() is
 * reached only when nothing was refused.
 */
#include "Korvant3D/dialogs/DlgRename.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

constexpr std::uint32_t invalidNameMessage = 5788;
constexpr std::uint32_t groupExistsMessage = 5852;
constexpr std::uint32_t renamedStatus = 5752;

constexpr std::array<DialogControlRow, 4> renameRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 40, 8, u"New name:"},
    {DlgRename::nameId, DialogControlKind::edit, 0, 50, 7, 102, 14},
    {DlgRename::renameButtonId, DialogControlKind::button, 0, 45, 26, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 102, 26, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate renameLayout{DlgRename::templateId, 0, 159, 45, renameRows};

} // namespace

DlgRename::DlgRename(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(renameLayout);
    setWindowTitle(QStringLiteral("Rename"));
}

bool DlgRename::renameObjectModal(GraphObject* object) {
    if (!object)
        return false;
    DlgRename dialog;
    dialog.SetGraphObject(object);
    return dialog.DoModal() == QDialog::Accepted;
}

bool DlgRename::renameGraphicModal(const KvPath& path) {
    if (path.length() == 0)
        return false;
    // A path of length 1 leads to the object's own name; from length 2 on, the last node is
    // renamed.
    if (path.length() == 1)
        return renameObjectModal(path.graphObject());
    DlgRename dialog;
    dialog.SetScenePath(path);
    return dialog.DoModal() == QDialog::Accepted;
}

namespace {

// Owns the dialog until it is shown: when Create() fails it is deleted here, and the caller gets
// null instead of a dangling pointer.
DlgRename* shown(DlgRename* dialog) {
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

} // namespace

DlgRename* DlgRename::openRenameDialog(GraphObject* object) {
    auto* dialog = new DlgRename;
    dialog->SetGraphObject(object);
    return shown(dialog);
}

DlgRename* DlgRename::openRenameDialog(const KvPath& path) {
    auto* dialog = new DlgRename;
    dialog->SetScenePath(path);
    return shown(dialog);
}

bool DlgRename::SetGraphObject(GraphObject* object) {
    const bool bound = DlgBase::SetGraphObject(object);
    if (object) {
        newName_ = QString::fromUtf8(object->getName());
        // Equal texts let OnOK() recognise a name the user has not changed.
        oldName_ = newName_;
    }
    return bound;
}

void DlgRename::SetScenePath(const KvPath& path) {
    DlgBase::SetScenePath(path);
    if (path.length() > 0)
        newName_ = QString::fromStdString(getJtNodeNameUtf8(*path.node(path.length() - 1)));
    oldName_.clear();
}

QLineEdit* DlgRename::nameEdit() const {
    return qobject_cast<QLineEdit*>(control(nameId));
}

void DlgRename::OnInitDialog() {
    // The base goes first, so that the controls are looked up after its own set-up.
    DlgBase::OnInitDialog();
    if (QLineEdit* edit = nameEdit())
        edit->setText(newName_);
    if (auto* rename = qobject_cast<QPushButton*>(control(renameButtonId))) {
        rename->setDefault(true);
        connect(rename, &QAbstractButton::clicked, this, [this] { OnOK(); });
    }
}

void DlgRename::OnOK() {
    if (QLineEdit* edit = nameEdit())
        newName_ = edit->text();
    const std::string name = newName_.toStdString();
    // The test for empty must come first, as front() is undefined on an empty string. A leading
    // dot is refused, a later one is not: ".a" fails, "a.b" passes.
    if (name.empty() || name.front() == '.') {
        DialogMessage::notify(invalidNameMessage, {name.c_str()});
        return;
    }
    // Never true for a graphic: its oldName_ is empty, and an empty new name has already been
    // refused above.
    if (newName_ == oldName_)
        return;
    // The path decides first, so a dialog that has both a path and an object renames the graphic.
    if (scenePath().length() > 0) {
        if (!renameGraphic(name))
            return;
    } else if (GetGraphObject()) {
        renameObject(name);
    }
    DlgBase::OnOK();
}

bool DlgRename::renameGraphic(const std::string& name) {
    KvPath path = scenePath();
    const JtString newName(name.c_str());
    // Only a group directly below the object, at path length 2, has to have a name of its own;
    // deeper graphics skip the check.
    const bool groupRename = path.length() == 2 && isGraphicGroupPath(path);
    if (groupRename) {
        const KvObject* owner = findOwningKvObject(*path.node(1));
        if (owner && findGraphicGroup(*owner, newName)) {
            GraphObject* object = path.graphObject();
            DialogMessage::notify(groupExistsMessage,
                                  {name.c_str(), object ? object->getName() : ""});
            // Returning before the change scope is set up means that a taken name changes and
            // announces nothing.
            return false;
        }
    }
    // The graphics become the object's own before the rename, which its change announces.
    const GraphicChangeScope scope(path);
    // Fetched after the scope is set up, so that the rename goes to the node the path holds by
    // then.
    JtNode* last = path.node(path.length() - 1);
    if (auto* group = groupRename ? dynamic_cast<KvGroup*>(last) : nullptr)
        group->setName(newName);
    else
        setJtNodeName(*last, newName);
    return true;
}

void DlgRename::renameObject(const std::string& name) {
    GraphObject* object = GetGraphObject();
    // A copy, since the pointer from getName() may not outlast setName(), and the status line
    // needs both names.
    const std::string previous = object->getName();
    object->setName(name.c_str());
    // Comes after setName() so that the titles are refreshed with the new name.
    DlgBase::refreshDialogTitles();
    DialogMessage::status(renamedStatus, {previous.c_str(), name.c_str()});
}
