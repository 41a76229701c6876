#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"

#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

FluidSensorDialogs* installedFluidSensorDialogs = nullptr;

// The list's columns: header and width.
struct FluidSensorColumn {
    const char* header;
    int width;
};
constexpr FluidSensorColumn fluidSensorColumns[] = {{"ID", 30},       {"Position", 50},
                                                    {"Exceeded", 80}, {"Underrun", 80},
                                                    {"Path", 231},    {"Created here", 22}};

// A field the sensor takes from its origin is shown greyed; an invalid position is marked.
void markField(QWidget& field, bool own, bool invalid = false) {
    QFont font = field.font();
    font.setItalic(!own);
    field.setFont(font);
    field.setStyleSheet(invalid ? "background-color: rgb(255, 200, 200)" : "");
}

template <class Dialog, class Editor>
Dialog* dialogIn(const std::map<const Editor*, QPointer<Dialog>>& dialogs, const Editor& editor) {
    auto found = dialogs.find(&editor);
    return found != dialogs.end() ? found->second.data() : nullptr;
}

} // namespace

FluidSensorDialog::FluidSensorDialog(FluidSensorEditor& editor)
    : editor_(&editor), position_(new QLineEdit(this)), exceeded_(new QCheckBox("Exceeded", this)),
      underrun_(new QCheckBox("Underrun", this)), control_(new QLineEdit(this)),
      ok_(new QPushButton("OK", this)), apply_(new QPushButton("Apply", this)) {
    auto* cancel = new QPushButton("Cancel", this);
    auto* form = new QFormLayout;
    auto* position = new QHBoxLayout;
    position->addWidget(position_);
    position->addWidget(new QLabel("[0..1]", this));
    form->addRow("Position:", position);
    form->addRow(exceeded_);
    form->addRow(underrun_);
    form->addRow("Control:", control_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok_, cancel, apply_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(apply_, &QPushButton::clicked, this, [this] { applyEdits(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        applyEdits();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    showFields();
    position_->setFocus();
}

void FluidSensorDialog::showFields() {
    if (!editor_)
        return;
    const FluidSensorFields& fields = editor_->fields();
    setWindowTitle(QString::fromStdString(fields.caption));
    position_->setText(QString::fromStdString(fields.position));
    markField(*position_, fields.positionOwn, fields.positionInvalid);
    exceeded_->setChecked(fields.exceeded);
    markField(*exceeded_, fields.exceededOwn);
    underrun_->setChecked(fields.underrun);
    markField(*underrun_, fields.underrunOwn);
    control_->setText(QString::fromStdString(fields.control));
    markField(*control_, fields.controlOwn);
}

void FluidSensorDialog::readFields() {
    if (!editor_)
        return;
    FluidSensorFields& fields = editor_->fields();
    // A setting the user touches becomes the sensor's own.
    const std::string position = position_->text().toStdString();
    if (position != fields.position)
        fields.positionOwn = true;
    fields.position = position;
    if (exceeded_->isChecked() != fields.exceeded)
        fields.exceededOwn = true;
    fields.exceeded = exceeded_->isChecked();
    if (underrun_->isChecked() != fields.underrun)
        fields.underrunOwn = true;
    fields.underrun = underrun_->isChecked();
    const std::string control = control_->text().toStdString();
    if (control != fields.control)
        fields.controlOwn = true;
    fields.control = control;
}

void FluidSensorDialog::applyEdits() {
    if (!editor_)
        return;
    readFields();
    editor_->onDialogAction(FluidSensorEditor::actionApply);
}

void FluidSensorDialog::closeEvent(QCloseEvent* event) {
    if (FluidSensorEditor* editor = editor_) {
        editor_ = nullptr;
        editor->onDialogAction(FluidSensorEditor::actionClose);
    }
    event->accept();
    deleteLater();
}

FluidSensorListDialog::FluidSensorListDialog(FluidSensorListEditor& editor)
    : editor_(&editor), table_(new QTableWidget(this)), new_(new QPushButton("New...", this)),
      edit_(new QPushButton("Edit...", this)), delete_(new QPushButton("Delete", this)) {
    setWindowTitle(QString::fromStdString(editor.title()));
    table_->setColumnCount(static_cast<int>(std::size(fluidSensorColumns)));
    QStringList headers;
    for (const FluidSensorColumn& column : fluidSensorColumns)
        headers << column.header;
    table_->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, fluidSensorColumns[c].width);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {new_, edit_, delete_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(table_);
    connect(new_, &QPushButton::clicked, this, [this] { act(FluidSensorListEditor::actionNew); });
    connect(edit_, &QPushButton::clicked, this, [this] { act(FluidSensorListEditor::actionOpen); });
    connect(delete_, &QPushButton::clicked, this,
            [this] { act(FluidSensorListEditor::actionDelete); });
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this] { act(FluidSensorListEditor::actionOpen); });
    showRows();
}

void FluidSensorListDialog::act(int action) {
    if (editor_)
        editor_->onDialogAction(action, table_->currentRow());
}

void FluidSensorListDialog::showRows() {
    if (!editor_)
        return;
    const std::vector<FluidSensorListEditor::Row>& rows = editor_->rows();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
}

void FluidSensorListDialog::closeEvent(QCloseEvent* event) {
    if (FluidSensorListEditor* editor = editor_) {
        editor_ = nullptr;
        editor->onDialogAction(FluidSensorListEditor::actionClose, -1);
    }
    event->accept();
    deleteLater();
}

void FluidSensorDialogs::show(FluidSensorEditor& editor) {
    QPointer<FluidSensorDialog>& dialog = sensorDialogs_[&editor];
    if (!dialog)
        dialog = new FluidSensorDialog(editor);
    dialog->show();
    dialog->raise();
}

void FluidSensorDialogs::changed(FluidSensorEditor& editor) {
    if (FluidSensorDialog* dialog = dialogIn(sensorDialogs_, editor))
        dialog->showFields();
}

void FluidSensorDialogs::closing(FluidSensorEditor& editor) {
    if (FluidSensorDialog* dialog = dialogIn(sensorDialogs_, editor)) {
        dialog->forgetEditor();
        dialog->close();
    }
    sensorDialogs_.erase(&editor);
}

void FluidSensorDialogs::show(FluidSensorListEditor& editor) {
    QPointer<FluidSensorListDialog>& dialog = listDialogs_[&editor];
    if (!dialog)
        dialog = new FluidSensorListDialog(editor);
    dialog->show();
    dialog->raise();
}

void FluidSensorDialogs::changed(FluidSensorListEditor& editor) {
    if (FluidSensorListDialog* dialog = dialogIn(listDialogs_, editor))
        dialog->showRows();
}

void FluidSensorDialogs::closing(FluidSensorListEditor& editor) {
    if (FluidSensorListDialog* dialog = dialogIn(listDialogs_, editor)) {
        dialog->forgetEditor();
        dialog->close();
    }
    listDialogs_.erase(&editor);
}

FluidSensorDialog* FluidSensorDialogs::dialogOf(const FluidSensorEditor& editor) {
    return installedFluidSensorDialogs
               ? dialogIn(installedFluidSensorDialogs->sensorDialogs_, editor)
               : nullptr;
}

FluidSensorListDialog* FluidSensorDialogs::dialogOf(const FluidSensorListEditor& editor) {
    return installedFluidSensorDialogs ? dialogIn(installedFluidSensorDialogs->listDialogs_, editor)
                                       : nullptr;
}

void FluidSensorDialogs::install() {
    static FluidSensorDialogs dialogs;
    installedFluidSensorDialogs = &dialogs;
    FluidSensorEditorWindows::install(&dialogs);
    FluidSensorListWindows::install(&dialogs);
}
