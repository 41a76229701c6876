/*
 * Carries one breakpoint between the core's edit form and the controls, through a single record
 * that is passed with every operation. fill opens the exchange and shows the dialog; OK and Cancel
 * both end in finish, which answers the core, hides the dialog and tells the owner. The open flag
 * says whether the core still waits for an answer: fill sets it, finish and dismiss clear it.
 */
#include "KorvantUI/objectdialogs/CBreakPtDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <string>
#include <utility>

namespace {

using Kind = DialogControlKind;
using Edit = CBreakPtDialog;

// The core's edit operations.
constexpr int breakpointFill = -3;
constexpr int breakpointAccept = -2;
constexpr int breakpointCancel = -1;

constexpr std::array<DialogControlRow, 16> breakpointEditRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 8, u"Receiver:"},
    {Edit::receiverId, Kind::edit, 0, 70, 7, 180, 12},
    {0, Kind::staticText, 0, 7, 25, 60, 8, u"Sender:"},
    {Edit::senderId, Kind::edit, 0, 70, 23, 180, 12},
    {0, Kind::staticText, 0, 7, 41, 60, 8, u"Start time:"},
    {Edit::startTimeId, Kind::edit, 0, 70, 39, 70, 12},
    {0, Kind::staticText, 0, 7, 57, 60, 8, u"Stop time:"},
    {Edit::stopTimeId, Kind::edit, 0, 70, 55, 70, 12},
    {0, Kind::staticText, 0, 7, 73, 60, 8, u"Event type:"},
    {Edit::typeId, Kind::comboBox, 0, 70, 71, 180, 12},
    {0, Kind::staticText, 0, 7, 89, 60, 8, u"Condition:"},
    {Edit::conditionId, Kind::edit, 0, 70, 87, 180, 12},
    {0, Kind::staticText, 0, 7, 105, 60, 8, u"Trace file:"},
    {Edit::traceFileId, Kind::edit, 0, 70, 103, 180, 12},
    {Edit::okId, Kind::button, 0, 146, 124, 50, 14, u"OK"},
    {Edit::cancelId, Kind::button, 0, 200, 124, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate breakpointEditLayout{Edit::templateId, 0, 257, 145, breakpointEditRows};

// The text fields and where the fields record keeps each.
constexpr std::array<std::pair<int, std::string BreakpointFields::*>, 6> breakpointTextFields = {{
    {Edit::receiverId, &BreakpointFields::receiver},
    {Edit::senderId, &BreakpointFields::sender},
    {Edit::startTimeId, &BreakpointFields::startTime},
    {Edit::stopTimeId, &BreakpointFields::stopTime},
    {Edit::conditionId, &BreakpointFields::condition},
    {Edit::traceFileId, &BreakpointFields::traceFile},
}};

} // namespace

// The controls are built right here and not on showing, so field and typeBox work before the first
// fill.
CBreakPtDialog::CBreakPtDialog(ObjLink* link, std::function<void()> closed, QWidget* parent)
    : CBaseDialog(parent), link_(link), closed_(std::move(closed)) {
    setWindowTitle(QStringLiteral("Breakpoint"));
    DialogTemplates::add(breakpointEditLayout);
    DialogTemplates::build(breakpointEditLayout, *this);
    type_ = static_cast<QComboBox*>(control(typeId));
    auto* ok = static_cast<QPushButton*>(control(okId));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    ok->setDefault(true);
}

CBreakPtDialog::~CBreakPtDialog() {
    // A dialog going away unanswered leaves no edit form open in the core.
    if (open_) {
        // Dropped first, so that the owner is not called back by a dialog in destruction.
        closed_ = nullptr;
        OnCancel();
    }
}

QLineEdit& CBreakPtDialog::field(int id) const {
    return *static_cast<QLineEdit*>(control(id));
}

// The record is emptied first so that nothing of an earlier breakpoint remains. When the core
// gives no fields, the controls stay untouched and the dialog is not shown.
bool CBreakPtDialog::fill() {
    VantrixAPI* api = DialogIF::facade();
    fields_ = {};
    open_ = api && api->BreakPointAttribute(link_, breakpointFill, fields_);
    if (!open_)
        return false;
    for (auto [id, member] : breakpointTextFields)
        field(id).setText(QString::fromStdString(fields_.*member));
    type_->clear();
    for (const BreakpointTypeChoice& choice : fields_.typeChoices) {
        type_->addItem(QString::fromStdString(choice.name));
        // With the codes 0, 4, 7 and type 4 the second entry is chosen. If no code matches, the
        // box stays on its first entry, which Qt selects by itself, and OK would send that one.
        if (choice.code == fields_.type)
            type_->setCurrentIndex(type_->count() - 1);
    }
    show();
    return true;
}

// Writes the controls back into the record, with blanks cut off at both ends of each text, before
// the core sees it.
void CBreakPtDialog::OnOK() {
    for (auto [id, member] : breakpointTextFields)
        fields_.*member = field(id).text().trimmed().toStdString();
    // The box was filled in the order of typeChoices, so its index is also the index there. An
    // empty box gives -1 and thus type 0.
    const int chosen = type_->currentIndex();
    fields_.type = chosen >= 0 && chosen < static_cast<int>(fields_.typeChoices.size())
                       ? fields_.typeChoices[static_cast<std::size_t>(chosen)].code
                       : 0;
    finish(breakpointAccept);
}

void CBreakPtDialog::OnCancel() {
    finish(breakpointCancel);
}

// Clearing the flag keeps the destructor from sending a Cancel for a form that is already gone.
// The owner's callback is not run.
void CBreakPtDialog::dismiss() {
    open_ = false;
    hide();
}

// Without an open form it skips the core but still hides and calls back.
void CBreakPtDialog::finish(int operation) {
    if (open_) {
        // Cleared before the call, so that a way back into this dialog during it cannot answer a
        // second time.
        open_ = false;
        VantrixAPI* api = DialogIF::facade();
        // A refused condition keeps the form open for the user to mend it.
        if (api && !api->BreakPointAttribute(link_, operation, fields_) &&
            operation == breakpointAccept && !fields_.refusal.empty()) {
            // Reached only when OK fails with a reason in the record. A failed Cancel, or a failed
            // OK without a reason, closes the dialog like a success.
            open_ = true;
            field(conditionId).setFocus();
            return;
        }
    }
    hide();
    // Comes last, when the dialog is hidden and its state settled; nothing of the dialog is used
    // after the callback.
    if (closed_)
        closed_();
}
