/*
 * Keeps one window per sensor editor and one per sensor list editor, in two maps keyed by the
 * editor's address. The editors drive the windows through show, changed and closing, and the
 * user's actions return through the static onSensorAttribute, which finds the editor for the
 * object and copies the window into it before the editor acts. The static entry points reach the
 * maps through one installed instance, so install() must run before any window can be found.
 */
#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"

#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantUI/objectdialogs/CFluidSensorDialog.h"
#include "KorvantUI/objectdialogs/CFluidSensorListDialog.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

// Null until install() runs; dialogOf then answers null for every editor.
FluidSensorDialogs* installedFluidSensorDialogs = nullptr;

// Looks up without adding an entry, unlike operator[]. The result is null both when there is no
// entry and when the window has been destroyed, because QPointer clears itself.
template <class Dialog, class Editor>
Dialog* dialogIn(const std::map<const Editor*, QPointer<Dialog>>& dialogs, const Editor& editor) {
    auto found = dialogs.find(&editor);
    return found != dialogs.end() ? found->second.data() : nullptr;
}

} // namespace

void FluidSensorDialogs::show(FluidSensorEditor& editor) {
    // operator[] adds an empty entry for a new editor. An entry whose window was destroyed reads
    // as null too, so the window is made again.
    QPointer<CFluidSensorDialog>& dialog = sensorDialogs_[&editor];
    if (!dialog) {
        auto* made = new CFluidSensorDialog(&editor.sensor());
        if (!made->CreateDlg()) {
            delete made;
            // The empty entry is removed again. The reference `dialog` dangles after this, so the
            // method has to leave at once.
            sensorDialogs_.erase(&editor);
            return;
        }
        dialog = made;
        showFields(*made, editor);
        made->position().field().setFocus();
        // Centres a new window on its owner. An owner at (100, 100) sized 800 by 600 has its
        // centre at (499, 399); a 200 by 100 window has (99, 49), so it moves to (400, 350). A
        // window that already exists stays where the user put it.
        if (QWidget* owner = made->parentWidget())
            made->move(owner->geometry().center() - made->rect().center());
    }
    // An existing window is only brought to the front. Its fields are not refilled, so input not
    // yet applied survives.
    dialog->show();
    dialog->raise();
}

void FluidSensorDialogs::changed(FluidSensorEditor& editor) {
    if (CFluidSensorDialog* dialog = dialogIn(sensorDialogs_, editor))
        showFields(*dialog, editor);
}

void FluidSensorDialogs::closing(FluidSensorEditor& editor) {
    if (CFluidSensorDialog* dialog = dialogIn(sensorDialogs_, editor))
        dialog->closeWithoutNotice();
    // The key is an address that a later editor could get again, so the entry must go even when
    // its window is already gone.
    sensorDialogs_.erase(&editor);
}

void FluidSensorDialogs::showFields(CFluidSensorDialog& dialog, const FluidSensorEditor& editor) {
    // A sensor made by "New..." is the list's own once applied.
    dialog.setSensor(&editor.sensor());
    const FluidSensorFields& fields = editor.fields();
    dialog.setWindowTitle(QString::fromStdString(fields.caption));
    dialog.position().SetEditFieldUtf8(fields.position);
    dialog.position().SetChangeFlag(fields.positionOwn);
    dialog.position().SetInvalid(fields.positionInvalid);
    dialog.exceeded().WriteChBox(fields.exceeded, fields.exceededOwn);
    dialog.underrun().WriteChBox(fields.underrun, fields.underrunOwn);
    dialog.controlField().SetEditFieldUtf8(fields.control);
    dialog.controlField().SetChangeFlag(fields.controlOwn);
}

// The reverse of showFields, except for the caption and the invalid mark, which only the editor
// sets.
void FluidSensorDialogs::readFields(CFluidSensorDialog& dialog, FluidSensorEditor& editor) {
    FluidSensorFields& fields = editor.fields();
    fields.position = dialog.position().GetEditFieldUtf8();
    fields.positionOwn = dialog.position().GetChangeFlag();
    dialog.exceeded().ReadChBox(fields.exceeded, fields.exceededOwn);
    dialog.underrun().ReadChBox(fields.underrun, fields.underrunOwn);
    fields.control = dialog.controlField().GetEditFieldUtf8();
    fields.controlOwn = dialog.controlField().GetChangeFlag();
}

void FluidSensorDialogs::show(FluidSensorListEditor& editor) {
    QPointer<CFluidSensorListDialog>& dialog = listDialogs_[&editor];
    // Works as for the sensor window: an entry without a live window gets a new one, and a failed
    // CreateDlg leaves no entry behind.
    if (!dialog) {
        auto* made = new CFluidSensorListDialog(&editor.list());
        if (!made->CreateDlg()) {
            delete made;
            listDialogs_.erase(&editor);
            return;
        }
        dialog = made;
        made->setWindowTitle(QString::fromStdString(editor.title()));
        showRows(*made, editor);
    }
    dialog->show();
    dialog->raise();
}

void FluidSensorDialogs::changed(FluidSensorListEditor& editor) {
    if (CFluidSensorListDialog* dialog = dialogIn(listDialogs_, editor))
        showRows(*dialog, editor);
}

void FluidSensorDialogs::closing(FluidSensorListEditor& editor) {
    if (CFluidSensorListDialog* dialog = dialogIn(listDialogs_, editor))
        dialog->closeWithoutNotice();
    listDialogs_.erase(&editor);
}

void FluidSensorDialogs::showRows(CFluidSensorListDialog& dialog,
                                  const FluidSensorListEditor& editor) {
    CBCGPListCtrlScrollFix& list = *dialog.list();
    // The rows are rebuilt from scratch, which also drops the user's selection.
    list.clear();
    for (const FluidSensorListEditor::Row& row : editor.rows()) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        auto* item = new QTreeWidgetItem(&list);
        for (std::size_t c = 0; c < row.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// An empty result tells the caller that the object is neither a sensor nor a sensor list. True
// also covers an object without an open editor, where there is nothing to refuse.
std::optional<bool> FluidSensorDialogs::onSensorAttribute(OLObject& object, int action) {
    if (object.isKindOf(FluidSensor::Class())) {
        FluidSensorEditor* editor = FluidSensorEditor::find(static_cast<FluidSensor&>(object));
        if (!editor)
            return true;
        // Closing skips the read, so the window's input does not reach the editor's fields. Every
        // other action reads first, since the editor works on its fields and not on the window.
        if (CFluidSensorDialog* dialog = dialogOf(*editor);
            dialog && action != FluidSensorEditor::actionClose)
            readFields(*dialog, *editor);
        return editor->onDialogAction(action);
    }
    if (!object.isKindOf(FluidSenslist::Class()))
        return std::nullopt;
    FluidSensorListEditor* editor =
        FluidSensorListEditor::find(static_cast<FluidSenslist&>(object));
    if (!editor)
        return true;
    // The editor gets -1 as the row when the list has no window.
    CFluidSensorListDialog* dialog = dialogOf(*editor);
    editor->onDialogAction(action, dialog ? dialog->selectedRow() : -1);
    return true;
}

CFluidSensorDialog* FluidSensorDialogs::dialogOf(const FluidSensorEditor& editor) {
    return installedFluidSensorDialogs
               ? dialogIn(installedFluidSensorDialogs->sensorDialogs_, editor)
               : nullptr;
}

CFluidSensorListDialog* FluidSensorDialogs::dialogOf(const FluidSensorListEditor& editor) {
    return installedFluidSensorDialogs ? dialogIn(installedFluidSensorDialogs->listDialogs_, editor)
                                       : nullptr;
}

// The instance is a function static, so calling this again keeps the same maps and open windows.
void FluidSensorDialogs::install() {
    static FluidSensorDialogs dialogs;
    installedFluidSensorDialogs = &dialogs;
    FluidSensorEditorWindows::install(&dialogs);
    FluidSensorListWindows::install(&dialogs);
}
