/*
 * Runs one layout in two ways: Create opens it modeless, DoModal builds the controls and runs it
 * modally. Both call anchor once the controls exist, which connects the buttons and measures the
 * distances that resizeEvent later restores. The modal flag decides what OK and Cancel do.
 */
#include "KorvantUI/objectdialogs/CBrdsHostBaseDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QResizeEvent>

#include <array>

namespace {

using Kind = DialogControlKind;
using BrdsHost = CBrdsHostBaseDialog;

constexpr std::array<DialogControlRow, 4> brdsHostRows = {{
    {BrdsHost::objectLabelId, Kind::staticText, 0, 7, 162, 30, 10, u"Object:"},
    {BrdsHost::objectId, Kind::edit, 0, 40, 160, 150, 12},
    {BrdsHost::okId, Kind::button, 0, 196, 160, 50, 14, u"OK"},
    {BrdsHost::cancelId, Kind::button, 0, 250, 160, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate brdsHostLayout{BrdsHost::templateId, 0, 307, 181, brdsHostRows};

} // namespace

CBrdsHostBaseDialog::CBrdsHostBaseDialog(QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Brightdesk"));
    DialogTemplates::add(brdsHostLayout);
}

// Usable only once Create or DoModal has built the controls.
QLineEdit& CBrdsHostBaseDialog::objectField() const {
    return *qobject_cast<QLineEdit*>(control(objectId));
}

void CBrdsHostBaseDialog::anchor() {
    objectField().setReadOnly(true);
    connect(button(okId), &QAbstractButton::clicked, this, [this] { onOk(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { onCancel(); });
    const QSize client = size();
    labelFromBottom_ = client.height() - control(objectLabelId)->y();
    editFromBottom_ = client.height() - objectField().y();
    editFromRight_ = client.width() - objectField().geometry().right();
    okFromCorner_ = QPoint(client.width(), client.height()) - button(okId)->pos();
    cancelFromCorner_ = QPoint(client.width(), client.height()) - button(cancelId)->pos();
    // Set last, because resize events can arrive before the controls exist and must pass by until
    // then.
    anchored_ = true;
}

int CBrdsHostBaseDialog::Create() {
    if (!CBaseDialog::Create(templateId))
        return 0;
    // Set for the modeless form only; closing it then also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    anchor();
    return 1;
}

int CBrdsHostBaseDialog::DoModal() {
    modal_ = true;
    DialogTemplates::build(brdsHostLayout, *this);
    anchor();
    return CBaseDialog::DoModal();
}

// A modal OK ends the dialog without calling saveData here. Modeless, a refusal by saveData leaves
// the window open.
void CBrdsHostBaseDialog::onOk() {
    if (modal_) {
        accept();
        return;
    }
    if (saveData())
        close();
}

void CBrdsHostBaseDialog::onCancel() {
    if (modal_)
        reject();
    else
        close();
}

void CBrdsHostBaseDialog::resizeEvent(QResizeEvent* event) {
    CBaseDialog::resizeEvent(event);
    if (!anchored_)
        return;
    const QSize client = event->size();
    const QPoint corner(client.width(), client.height());
    QWidget* label = control(objectLabelId);
    // With a height of 300 and the label at 270, 30 is kept; at a height of 400 the label moves to
    // 370.
    label->move(label->x(), client.height() - labelFromBottom_);
    QRect edit = objectField().geometry();
    edit.moveTop(client.height() - editFromBottom_);
    // Moves the right edge alone, so the field grows with the window while its left edge stays.
    edit.setRight(client.width() - editFromRight_);
    objectField().setGeometry(edit);
    button(okId)->move(corner - okFromCorner_);
    button(cancelId)->move(corner - cancelFromCorner_);
}
