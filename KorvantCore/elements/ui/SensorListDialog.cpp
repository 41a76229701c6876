/*
 * Shows each sensor list editor in a window of its own and sends the user's delete and close back
 * to that editor. The window holds no sensor data: it copies the editor's rows into its table
 * whenever showRows() runs. Closing can start at either end, from the user through closeEvent() or
 * from the editor through closing(), and the window's editor pointer is cleared first in both
 * cases so that the editor is not told twice.
 */
#include "KorvantCore/elements/ui/SensorListDialog.h"

#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/ui/LineDialog.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/ResMessage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

SensorListDialogs* installedDialogs = nullptr;

} // namespace

SensorListDialog::SensorListDialog(SensorListEditor& editor)
    : editor_(&editor), table_(new QTableWidget(this)), delete_(new QPushButton("Delete", this)) {
    setWindowTitle(QString::fromUtf8(loadResourceStringUtf8(PE_Line::sensorsText)) + " - " +
                   QString::fromStdString(editor.title()));
    table_->setColumnCount(static_cast<int>(SensorListEditor::columnCount));
    // Labels stand by position: showRows() puts field c of a row into column c, so the editor's
    // rows must keep this order.
    table_->setHorizontalHeaderLabels(
        {"ID", "Position", "Front", "Rear", "Light barrier", "Control", "Local"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(delete_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    // The editor can already be gone while the window waits for its deletion, hence the test.
    // Without a current row, currentRow() is -1 and goes to the editor as it is.
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (editor_)
            editor_->onDialogAction(SensorListEditor::actionDelete, table_->currentRow());
    });
    showRows();
}

void SensorListDialog::showRows() {
    if (!editor_)
        return;
    const std::vector<SensorListEditor::Row>& rows = editor_->rows();
    // Sets the size first, so that the cells exist and surplus old rows go; the table owns the
    // items and deletes those replaced.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < SensorListEditor::columnCount; ++c)
            table_->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(QString::fromStdString(rows[r][c])));
}

void SensorListDialog::closeEvent(QCloseEvent* event) {
    if (SensorListEditor* editor = editor_) {
        // Cleared before the editor is told, so that nothing set off by its closing can send it a
        // second close action.
        editor_ = nullptr;
        // The line's dialog counts the sensors the list has now.
        Node* station = editor->laneA().line().stationNode();
        editor->onDialogAction(SensorListEditor::actionClose, -1);
        if (station && ObjectDialogs::dialogOf(*station))
            ObjectDialogs::invoke(*station, LineDialog::actionShowSensorCount);
    }
    event->accept();
    deleteLater();
}

void SensorListDialogs::show(SensorListEditor& editor) {
    QPointer<SensorListDialog>& dialog = dialogs_[&editor];
    // The entry is null for a new editor and also after its window was deleted, as QPointer clears
    // itself.
    if (!dialog)
        dialog = new SensorListDialog(editor);
    dialog->show();
    dialog->raise();
}

void SensorListDialogs::changed(SensorListEditor& editor) {
    auto found = dialogs_.find(&editor);
    if (found != dialogs_.end() && found->second)
        found->second->showRows();
}

void SensorListDialogs::closing(SensorListEditor& editor) {
    auto found = dialogs_.find(&editor);
    if (found == dialogs_.end())
        return;
    if (SensorListDialog* dialog = found->second) {
        // Without its editor, closeEvent() only accepts the event and schedules the deletion.
        dialog->forgetEditor();
        dialog->close();
    }
    // The key is an address, which a later editor could get again, so the entry must not outlive
    // this one.
    dialogs_.erase(found);
}

SensorListDialog* SensorListDialogs::dialogOf(const SensorListEditor& editor) {
    if (!installedDialogs)
        return nullptr;
    auto found = installedDialogs->dialogs_.find(&editor);
    return found != installedDialogs->dialogs_.end() ? found->second.data() : nullptr;
}

void SensorListDialogs::install() {
    static SensorListDialogs dialogs;
    installedDialogs = &dialogs;
    SensorListWindows::install(&dialogs);
}
