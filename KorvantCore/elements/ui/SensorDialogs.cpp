/*
 * Keeps the windows of the sensor editors and sensor list editors, at most one for each editor, in
 * maps keyed by the editor's address. Editors call show, changed and closing to drive their
 * window; in the other direction onSensorAttribute takes an action on a sensor or list, finds its
 * editor, copies the sensor window's controls into the editor's fields and lets the editor act.
 * The editor's fields hold the state between the two, and the windows only display it. Nothing is
 * reached through dialogOf until install has run.
 */
#include "KorvantCore/elements/ui/SensorDialogs.h"

#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/ui/LineDialog.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantUI/tooldialogs/CSensorDialog.h"
#include "KorvantUI/tooldialogs/CSensorListDialog.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

#include <span>
#include <string>

namespace {

// Lets the static dialogOf functions reach the instance; null until install.
SensorDialogs* installedDialogs = nullptr;

template <class Dialog, class Editor>
Dialog* dialogIn(const std::map<const Editor*, QPointer<Dialog>>& dialogs, const Editor& editor) {
    auto found = dialogs.find(&editor);
    // Null has two causes: the editor has no entry, or its window has been destroyed and the
    // QPointer has cleared itself.
    return found != dialogs.end() ? found->second.data() : nullptr;
}

void fillItems(ComboChCtrl& combo, std::span<const MemberValueName> names) {
    combo.ResetContent();
    // Values count from 1 and are added in order, so value v lands at index v - 1; showFields and
    // readFields depend on that.
    for (std::int32_t value = 1; value <= static_cast<std::int32_t>(names.size()); ++value)
        combo.AddString(
            QString::fromUtf8(MemberValueNames::nameOf(names, value)).toStdU16String().c_str());
}

void showLane(CSensorDialog& dialog, bool laneB, const SensorDialogLane& lane) {
    EditChCtrl& position = dialog.position(laneB);
    position.SetEditFieldUtf8(lane.position);
    position.SetChangeFlag(lane.positionOwn);
    position.SetInvalid(lane.invalid);
    dialog.setUnitLabel(laneB, QString::fromStdString(lane.unitLabel));
    dialog.front(laneB).WriteChBox(lane.front, lane.frontOwn);
    dialog.rear(laneB).WriteChBox(lane.rear, lane.rearOwn);
}

void readLane(CSensorDialog& dialog, bool laneB, SensorDialogLane& lane) {
    EditChCtrl& position = dialog.position(laneB);
    lane.position = position.GetEditFieldUtf8();
    lane.positionOwn = position.GetChangeFlag();
    dialog.front(laneB).ReadChBox(lane.front, lane.frontOwn);
    dialog.rear(laneB).ReadChBox(lane.rear, lane.rearOwn);
}

// The window's title as first shown, which the id completes.
const QString& titleStart(const CSensorDialog& dialog) {
    // Set once, by the first call in the program, and shared by all later windows. That call must
    // come before an id is added, or the id would become part of every title.
    static const QString first = dialog.windowTitle();
    return first;
}

} // namespace

void SensorDialogs::show(SensorEditor& editor) {
    // The subscript creates an empty entry for a new editor, and the reference stays valid only
    // while that entry exists.
    QPointer<CSensorDialog>& dialog = sensorDialogs_[&editor];
    if (!dialog) {
        auto* made = new CSensorDialog(&editor.sensor());
        if (!made->CreateDlg()) {
            delete made;
            // Erasing the entry ends the reference dialog as well, so the function must return at
            // once.
            sensorDialogs_.erase(&editor);
            return;
        }
        dialog = made;
        // Called for its effect: it captures the bare title before showFields appends the id.
        titleStart(*made);
        // The lists must be filled before showFields selects entries in them.
        fillItems(made->positionType(), Sensor::positionTypeNames);
        fillItems(made->lanes(), Sensor::laneNames);
        fillItems(made->activate(), Sensor::activateNames);
        // Lane B and the activation part are set up only when the window is made; a later changed
        // does not revisit them.
        made->showLaneB(editor.fields().laneBShown);
        made->showActivation(editor.fields().destinationShown);
        showFields(*made, editor);
        made->position(false).field().setFocus();
        if (QWidget* owner = made->parentWidget())
            made->move(owner->geometry().center() - made->rect().center());
    }
    // A window that already exists is only brought to the front, so text typed but not yet applied
    // stays.
    dialog->show();
    dialog->raise();
}

void SensorDialogs::changed(SensorEditor& editor) {
    if (CSensorDialog* dialog = dialogIn(sensorDialogs_, editor))
        showFields(*dialog, editor);
}

void SensorDialogs::closing(SensorEditor& editor) {
    // The window is closed without notice because the editor is the one closing, and a notice
    // would lead back to it.
    if (CSensorDialog* dialog = dialogIn(sensorDialogs_, editor))
        dialog->closeWithoutNotice();
    // Erased by key, which does nothing if there is no entry. It must happen in any case, as the
    // editor's address is the key and could later belong to another editor.
    sensorDialogs_.erase(&editor);
}

void SensorDialogs::showFields(CSensorDialog& dialog, const SensorEditor& editor) {
    // An apply may have taken another sensor of the id, on the other lane.
    dialog.setSensor(&editor.sensor());
    const SensorDialogFields& f = editor.fields();
    dialog.setWindowTitle(titleStart(dialog) + QString::number(f.id));
    // Values from 1 become list indexes from 0: position type 2 selects index 1.
    dialog.positionType().SetCurSel(f.positionType - 1);
    dialog.lanes().SetCurSel(f.lanes - 1);
    dialog.lanes().EnableWindow(f.lanesEnabled);
    showLane(dialog, false, f.laneA);
    showLane(dialog, true, f.laneB);
    dialog.lightBarrier().WriteChBox(f.lightBarrier, f.lightBarrierOwn);
    dialog.activate().SetCurSel(f.activate - 1);
    dialog.activate().SetChangeFlag(f.activateOwn);
    dialog.OnDropDownActivate();
    dialog.OnDropDownWhichLane();
    dialog.destinationField().SetEditFieldUtf8(f.destination);
    dialog.destinationField().SetChangeFlag(f.destinationOwn);
    dialog.controlField().SetEditFieldUtf8(f.control);
    dialog.controlField().SetChangeFlag(f.controlOwn);
}

void SensorDialogs::readFields(CSensorDialog& dialog, SensorEditor& editor) {
    SensorDialogFields& f = editor.fields();
    // The reverse of showFields: index 1 is read back as position type 2.
    f.positionType = static_cast<std::int32_t>(dialog.positionType().GetCurSel()) + 1;
    // While the list is disabled the editor keeps its own lanes value, and the selection is
    // ignored.
    if (f.lanesEnabled)
        f.lanes = static_cast<std::int32_t>(dialog.lanes().GetCurSel()) + 1;
    readLane(dialog, false, f.laneA);
    readLane(dialog, true, f.laneB);
    dialog.lightBarrier().ReadChBox(f.lightBarrier, f.lightBarrierOwn);
    f.activate = static_cast<std::int32_t>(dialog.activate().GetCurSel()) + 1;
    f.activateOwn = dialog.activate().GetChangeFlag();
    f.destination = dialog.destinationField().GetEditFieldUtf8();
    f.destinationOwn = dialog.destinationField().GetChangeFlag();
    f.control = dialog.controlField().GetEditFieldUtf8();
    f.controlOwn = dialog.controlField().GetChangeFlag();
}

void SensorDialogs::show(SensorListEditor& editor) {
    QPointer<CSensorListDialog>& dialog = listDialogs_[&editor];
    if (!dialog) {
        auto* made = new CSensorListDialog(&editor.laneA());
        if (!made->CreateDlg()) {
            delete made;
            listDialogs_.erase(&editor);
            return;
        }
        dialog = made;
        // The editor's title is appended once, at creation; changed rewrites only the rows.
        made->setWindowTitle(made->windowTitle() + " - " + QString::fromStdString(editor.title()));
        showRows(*made, editor);
    }
    dialog->show();
    dialog->raise();
}

void SensorDialogs::changed(SensorListEditor& editor) {
    if (CSensorListDialog* dialog = dialogIn(listDialogs_, editor))
        showRows(*dialog, editor);
}

void SensorDialogs::closing(SensorListEditor& editor) {
    if (CSensorListDialog* dialog = dialogIn(listDialogs_, editor))
        dialog->closeWithoutNotice();
    listDialogs_.erase(&editor);
}

void SensorDialogs::showRows(CSensorListDialog& dialog, const SensorListEditor& editor) {
    CBCGPListCtrlScrollFix& list = *dialog.list();
    // The rows are rebuilt from scratch, so items and any selection from before are gone after
    // each change.
    list.clear();
    for (const SensorListEditor::Row& row : editor.rows()) {
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto* item = new QTreeWidgetItem(&list);
        for (std::size_t c = 0; c < row.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

std::optional<bool> SensorDialogs::onSensorAttribute(OLObject& object, int action) {
    if (object.isKindOf(Sensor::Class())) {
        SensorEditor* editor = SensorEditor::find(static_cast<Sensor&>(object));
        // A sensor without an open editor counts as handled. An empty result is kept for objects
        // that are neither a sensor nor a sensor list.
        if (!editor)
            return true;
        // The fields are read before the action, so that an apply works on what the window shows
        // now. For a close they are not read, and unapplied input stays out of the editor.
        if (CSensorDialog* dialog = dialogOf(*editor);
            dialog && action != SensorEditor::actionClose)
            readFields(*dialog, *editor);
        return editor->onDialogAction(action);
    }
    if (!object.isKindOf(SensorList::Class()))
        return std::nullopt;
    SensorListEditor* editor = SensorListEditor::find(static_cast<SensorList&>(object));
    if (!editor)
        return true;
    CSensorListDialog* dialog = dialogOf(*editor);
    // Without a window the row is -1.
    const int row = dialog ? dialog->selectedRow() : -1;
    if (action != SensorListEditor::actionClose) {
        editor->onDialogAction(action, row);
        return true;
    }
    // The line's dialog counts the sensors the list has now.
    Node* station = editor->laneA().line().stationNode();
    // The editor is not used after this call, which is why the station was fetched beforehand.
    editor->onDialogAction(action, row);
    // The count is requested only if the station's own dialog is open, and after the close has
    // been carried out.
    if (station && ObjectDialogs::dialogOf(*station))
        ObjectDialogs::invoke(*station, LineDialog::actionShowSensorCount);
    return true;
}

CSensorDialog* SensorDialogs::dialogOf(const SensorEditor& editor) {
    return installedDialogs ? dialogIn(installedDialogs->sensorDialogs_, editor) : nullptr;
}

CSensorListDialog* SensorDialogs::dialogOf(const SensorListEditor& editor) {
    return installedDialogs ? dialogIn(installedDialogs->listDialogs_, editor) : nullptr;
}

void SensorDialogs::install() {
    // A function-local static, so the editors' window hooks and installedDialogs can hold its
    // address until the program ends, and repeated calls install the same object.
    static SensorDialogs dialogs;
    installedDialogs = &dialogs;
    SensorEditorWindows::install(&dialogs);
    SensorListWindows::install(&dialogs);
}
