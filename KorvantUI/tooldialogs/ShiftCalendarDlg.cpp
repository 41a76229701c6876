/*
 * Carries a path and a flag from the caller into the calendar field and back. The constructor
 * builds the controls, the first showEvent() copies path and changed into the field, and OnOK()
 * copies them out before accept(). The caller therefore sets both before the dialog is shown and
 * reads them after it closes.
 */
#include "KorvantUI/tooldialogs/ShiftCalendarDlg.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Dlg = ShiftCalendarDlg;

constexpr std::array<DialogControlRow, 4> shiftCalendarRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 8, u"Shift calendar"},
    {Dlg::calendarId, Kind::placeholder, 0, 70, 7, 170, 12},
    {Dlg::okId, Kind::button, 0, 136, 28, 50, 14, u"OK"},
    {Dlg::cancelId, Kind::button, 0, 190, 28, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate shiftCalendarLayout{Dlg::templateId, 0, 247, 49, shiftCalendarRows};

} // namespace

ShiftCalendarDlg::ShiftCalendarDlg(QWidget* parent, ObjLink* frame) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("Select Shift Calendar"));
    DialogTemplates::add(shiftCalendarLayout);
    DialogTemplates::build(shiftCalendarLayout, *this);
    // The template must have been built first, because the field is created at the id of one of
    // its placeholders.
    calendarField_.createControl(*this, calendarId, 0);
    calendarField_.field().setObjFilter("NwShift");
    calendarField_.setObjLink(frame);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

// The caller sets the path and the flag after making the dialog: they are shown once it opens.
void ShiftCalendarDlg::showEvent(QShowEvent* event) {
    // A dialog hidden and shown again gets another show event; the flag keeps that from
    // overwriting what the user entered.
    if (!filled_) {
        filled_ = true;
        calendarField_.SetEditField(path.c_str());
        calendarField_.SetChangeFlag(changed);
        calendarField_.field().setFocus();
    }
    CBaseDialog::showEvent(event);
}

void ShiftCalendarDlg::OnOK() {
    path = calendarField_.GetEditField();
    changed = calendarField_.GetChangeFlag();
    accept();
}
