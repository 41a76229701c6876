/*
 * Keeps a list of the open dialogs of plain time sequences and serves their events. Opening looks
 * a sequence up in that list, makes and fills a dialog if there is none, and brings it to the
 * front either way. Events find their dialog through the same list, so an entry must exist before
 * the first fill, and closing removes it before the window itself is destroyed.
 */
#include "KorvantCore/infoflow/ui/PassiveTimeSequenceDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/ui/TimeSequencePages.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/PassiveTimeSequenceDlg.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"
#include "platform/ui/UiApplication.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

// The QPointer turns null by itself when the dialog is deleted elsewhere. The sequence pointer
// serves as a key and is compared, not followed.
struct OpenPassiveDialog {
    const PassiveTimeSequence* sequence;
    QPointer<PassiveTimeSequenceDlg> dialog;
};

std::vector<OpenPassiveDialog>& openPassiveDialogs() {
    static std::vector<OpenPassiveDialog> dialogs;
    return dialogs;
}

OpenPassiveDialog* passiveEntryOf(const PassiveTimeSequence& sequence) {
    // A dialog deleted by others leaves no entry behind.
    std::erase_if(openPassiveDialogs(), [](const OpenPassiveDialog& open) { return !open.dialog; });
    // The result points into the vector, so it holds only until the next entry is added or
    // removed; look it up again after either.
    auto found = std::find_if(
        openPassiveDialogs().begin(), openPassiveDialogs().end(),
        [&sequence](const OpenPassiveDialog& open) { return open.sequence == &sequence; });
    return found == openPassiveDialogs().end() ? nullptr : &*found;
}

void centreOnScreen(PassiveTimeSequenceDlg& dialog) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // For a free area of 1920 by 1040 at the origin the centre is (959, 519), and a dialog of 400
    // by 300 goes to (759, 369). With no screen or an empty area it stays where it is.
    if (!area.isEmpty())
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

PassiveTimeSequence* passiveSequenceOf(TolvaneObject& object) {
    return object.isKindOf(PassiveTimeSequence::Class())
               ? static_cast<PassiveTimeSequence*>(&object)
               : nullptr;
}

// The one instance given out by install; the static onDialogEvent also needs it to call
// closeDialog.
PassiveTimeSequenceDialog passiveWindows;

} // namespace

bool PassiveTimeSequenceDialog::openDialog(PassiveTimeSequence& sequence) {
    if (!UiApplication::ensure())
        return false;
    if (!passiveEntryOf(sequence)) {
        auto* dialog = new PassiveTimeSequenceDlg(sequence.getObjLink());
        // The dialog is not listed yet and has no other owner here, so a refusal has to delete it.
        if (VantrixAPI::checkTooManyPropertyDialogs() || !dialog->CreateDlg()) {
            delete dialog;
            return false;
        }
        // Listed before the fill, because onDialogEvent finds the dialog through the list and
        // would do nothing without an entry.
        openPassiveDialogs().push_back({&sequence, dialog});
        centreOnScreen(*dialog);
        onDialogEvent(sequence, CVantrixDialog::actionFill);
    }
    PassiveTimeSequenceDlg* dialog = passiveEntryOf(sequence)->dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void PassiveTimeSequenceDialog::closeDialog(const PassiveTimeSequence& sequence) {
    OpenPassiveDialog* open = passiveEntryOf(sequence);
    if (!open)
        return;
    // Copied out first, since open points into the vector and the entry is about to go. With the
    // entry gone at once, the sequence can open a new dialog while the old one still waits for its
    // deletion.
    PassiveTimeSequenceDlg* dialog = open->dialog;
    std::erase_if(openPassiveDialogs(),
                  [open](const OpenPassiveDialog& entry) { return &entry == open; });
    // It may be closing from one of its own buttons.
    dialog->hide();
    dialog->deleteLater();
}

PassiveTimeSequenceDlg* PassiveTimeSequenceDialog::dialogOf(const PassiveTimeSequence& sequence) {
    OpenPassiveDialog* open = passiveEntryOf(sequence);
    return open ? open->dialog.data() : nullptr;
}

void PassiveTimeSequenceDialog::onDialogEvent(TolvaneObject& object, int code) {
    PassiveTimeSequence* sequence = passiveSequenceOf(object);
    PassiveTimeSequenceDlg* dialog = sequence ? dialogOf(*sequence) : nullptr;
    if (!dialog)
        return;
    // Closing and the contents page's actions come before the test of the start page, so they work
    // even if that page was not created.
    if (code == CVantrixDialog::actionClose) {
        passiveWindows.closeDialog(*sequence);
        return;
    }
    if (TimeSequencePages::onContentsAction(*sequence, code))
        return;
    TimeSequenceStartValue* start = dialog->GetTimeSequenceStartValuePage();
    if (!start || !start->isCreated())
        return;
    if (code == CVantrixDialog::actionFill) {
        dialog->setWindowTitle(QString::fromStdString(sequence->getPath().value_or("")));
        TimeSequencePages::fillStartValues(*sequence, false, *start);
    } else if (code == CVantrixDialog::actionApply) {
        TimeSequencePages::applyStartValues(*sequence, nullptr, *start);
    }
}

void PassiveTimeSequenceDialog::install() {
    ObjectDialogs::registerOtherClass(PassiveTimeSequence::Class(), onDialogEvent);
    PassiveTimeSequenceWindows::install(&passiveWindows);
}
