/*
 * Asks for the name and kind of a path and hands both back through members. The constructor
 * registers the control layout, OnInitDialog fills the list of kinds, and OnOK copies the controls
 * into the members before it checks the name. The base class closes the dialog only after that
 * check passes.
 */
#include "Korvant3D/dialogs/DlgCreateAnimationPath.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace {

// Must stay in the order of Kind, because the list index itself is stored as the kind: row 2 shows
// text 5696 and is read back as spline.
constexpr std::array<std::uint32_t, 4> kindTexts = {5694, 5695, 5696, 5697};

constexpr std::array<DialogControlRow, 6> animationPathRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 45, 8, u"Path name:"},
    {DlgCreateAnimationPath::nameId, DialogControlKind::edit, 0, 55, 7, 120, 14},
    {0, DialogControlKind::staticText, 0, 7, 27, 45, 8, u"Path type:"},
    {DlgCreateAnimationPath::kindId, DialogControlKind::comboBox, 0, 55, 25, 120, 14},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 68, 46, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 125, 46, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate animationPathLayout{DlgCreateAnimationPath::templateId, 0, 182, 67,
                                             animationPathRows};

} // namespace

DlgCreateAnimationPath::DlgCreateAnimationPath(QWidget* parent)
    : DlgBase(templateId, false, parent) {
    DialogTemplates::add(animationPathLayout);
    setWindowTitle(QStringLiteral("Create Animation Path"));
}

void DlgCreateAnimationPath::OnInitDialog() {
    DlgBase::OnInitDialog();
    if (auto* kinds = qobject_cast<QComboBox*>(control(kindId))) {
        kinds->clear();
        for (std::uint32_t text : kindTexts)
            kinds->addItem(DialogMessage::caption(text));
        kinds->setCurrentIndex(lines);
    }
}

void DlgCreateAnimationPath::OnOK() {
    // The members are written before the check, so after a refused name name() already returns the
    // refused text. Callers should read it only once the dialog was accepted.
    if (auto* edit = qobject_cast<QLineEdit*>(control(nameId)))
        name_ = edit->text();
    if (auto* kinds = qobject_cast<QComboBox*>(control(kindId)))
        kind_ = kinds->currentIndex();
    if (!GraphObject::isValidName(name_.toUtf8().constData())) {
        DialogMessage::notify(invalidNameMessage);
        return;
    }
    DlgBase::OnOK();
}
