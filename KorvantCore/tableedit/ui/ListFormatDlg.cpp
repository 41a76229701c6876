#include "KorvantCore/tableedit/ui/ListFormatDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/grid/ListViewGrp.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The colour a button shows, as the format keeps it: 0x00BBGGRR.
constexpr const char* colourProperty = "formatColour";

void showColour(QPushButton& button, std::uint32_t colour) {
    button.setProperty(colourProperty, colour);
    button.setStyleSheet(
        QStringLiteral("background-color: %1").arg(ColorRef::toQColor(colour).name()));
}

std::uint32_t colourOf(const QPushButton& button) {
    return button.property(colourProperty).toUInt();
}

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

std::string textOf(const QLineEdit& edit) {
    return edit.text().toStdString();
}

} // namespace

ListFormatDlg::ListFormatDlg(ObjLink* editor, const ListFormatFields& fields, QWidget* parent)
    : QDialog(parent), editor_(editor), pages_(new QTabWidget(this)), range_(new QLineEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("List Format"));
    buildSettings();
    buildPermissions();
    buildDimension();
    buildDataType();
    pages_->addTab(settingsPage_, QStringLiteral("Settings"));
    pages_->addTab(permissionsPage_, QStringLiteral("Permissions"));
    range_->setEnabled(false);
    auto* rangeRow = new QFormLayout;
    rangeRow->addRow(QStringLiteral("Range:"), range_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    apply_ = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(rangeRow);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &ListFormatDlg::apply);
    showFields(fields);
}

ListFormatDlg::~ListFormatDlg() {
    // However the dialog goes, its editor must not keep it.
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->formatClosed();
    editor_->forgetIt();
}

void ListFormatDlg::buildSettings() {
    settingsPage_ = new QWidget(this);
    alignment_ = new QComboBox(settingsPage_);
    alignment_->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    fontSize_ = new QComboBox(settingsPage_);
    fontSize_->addItems({QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large"),
                         QStringLiteral("Extra Large")});
    fontColour_ = new QPushButton(settingsPage_);
    backgroundColour_ = new QPushButton(settingsPage_);
    indexInContents_ =
        new QCheckBox(QStringLiteral("Column index belongs to contents"), settingsPage_);
    connect(fontColour_, &QPushButton::clicked, this, [this] { pickColour(*fontColour_); });
    connect(backgroundColour_, &QPushButton::clicked, this,
            [this] { pickColour(*backgroundColour_); });
    auto* form = new QFormLayout(settingsPage_);
    form->addRow(QStringLiteral("Alignment:"), alignment_);
    form->addRow(QStringLiteral("Font size:"), fontSize_);
    form->addRow(QStringLiteral("Font color:"), fontColour_);
    form->addRow(QStringLiteral("Background color:"), backgroundColour_);
    form->addRow(indexInContents_);
}

void ListFormatDlg::buildPermissions() {
    permissionsPage_ = new QWidget(this);
    const auto readOnlyBox = [this](const QString& title, QCheckBox*& box, QLayout* into) {
        auto* group = new QGroupBox(title, permissionsPage_);
        box = new QCheckBox(QStringLiteral("Read only"), group);
        (new QVBoxLayout(group))->addWidget(box);
        into->addWidget(group);
    };
    auto* layout = new QVBoxLayout(permissionsPage_);
    readOnlyBox(QStringLiteral("Editor:"), editorReadOnly_, layout);
    readOnlyBox(QStringLiteral("Information flow:"), flowReadOnly_, layout);
}

void ListFormatDlg::buildDimension() {
    dimensionPage_ = new QWidget(this);
    rows_ = new QLineEdit(dimensionPage_);
    columns_ = new QLineEdit(dimensionPage_);
    width_ = new QLineEdit(dimensionPage_);
    auto* form = new QFormLayout(dimensionPage_);
    form->addRow(QStringLiteral("Number of rows:"), rows_);
    form->addRow(QStringLiteral("Number of columns:"), columns_);
    form->addRow(QStringLiteral("Column width:"), width_);
}

void ListFormatDlg::buildDataType() {
    dataTypePage_ = new QWidget(this);
    dataType_ = new QComboBox(dataTypePage_);
    formatStringLabel_ = new QLabel(QStringLiteral("Format string:"), dataTypePage_);
    formatString_ = new QLineEdit(dataTypePage_);
    commonFormat_ = new QCheckBox(QStringLiteral("Common format"), dataTypePage_);
    fastIndex_ = new QCheckBox(QStringLiteral("Fast index access"), dataTypePage_);
    uniqueKey_ = new QCheckBox(QStringLiteral("Unique index key"), dataTypePage_);
    auto* form = new QFormLayout(dataTypePage_);
    form->addRow(QStringLiteral("Data type:"), dataType_);
    form->addRow(formatStringLabel_, formatString_);
    form->addRow(commonFormat_);
    form->addRow(fastIndex_);
    form->addRow(uniqueKey_);
    connect(dataType_, &QComboBox::currentIndexChanged, this, &ListFormatDlg::onDataTypeChosen);
}

void ListFormatDlg::showPage(QWidget* page, bool shown, int before) {
    const int at = pages_->indexOf(page);
    if (shown && at < 0)
        pages_->insertTab(before, page,
                          page == dimensionPage_ ? QStringLiteral("Dimension")
                                                 : QStringLiteral("Data Type"));
    else if (!shown && at >= 0)
        pages_->removeTab(at);
}

void ListFormatDlg::showFields(const ListFormatFields& fields) {
    shown_ = fields;
    range_->setText(textOf(fields.range));

    alignment_->setCurrentIndex(fields.alignment);
    fontSize_->setCurrentIndex(fields.fontSize);
    showColour(*fontColour_, fields.fontColour);
    showColour(*backgroundColour_, fields.backgroundColour);
    indexInContents_->setVisible(fields.indexInContentsShown);
    indexInContents_->setChecked(fields.indexInContents);

    flowReadOnly_->setChecked(fields.flowReadOnly);
    flowReadOnly_->setEnabled(fields.flowEnabled);
    editorReadOnly_->setChecked(fields.editorReadOnly);

    showPage(dimensionPage_, fields.dimensionPage, 2);
    rows_->setText(textOf(fields.rows));
    rows_->setEnabled(fields.rowsEnabled);
    columns_->setText(textOf(fields.columns));
    columns_->setEnabled(fields.columnsEnabled);
    width_->setText(textOf(fields.width));

    const bool dataTypeAdded = fields.dataTypePage && pages_->indexOf(dataTypePage_) < 0;
    showPage(dataTypePage_, fields.dataTypePage, pages_->count());
    {
        // Filling the combo is no choice of the user's.
        const QSignalBlocker quiet(dataType_);
        dataType_->clear();
        for (const std::string& name : fields.typeNames)
            dataType_->addItem(textOf(name));
        dataType_->setCurrentIndex(fields.typePosition);
    }
    dataType_->setEnabled(fields.typeEnabled);
    formatString_->setText(textOf(fields.formatString));
    formatString_->setVisible(fields.formatStringShown);
    formatStringLabel_->setVisible(fields.formatStringShown);
    commonFormat_->setVisible(fields.commonFormatShown);
    commonFormat_->setChecked(fields.commonFormat);
    fastIndex_->setVisible(fields.indexOptionsShown);
    fastIndex_->setChecked(fields.fastIndex);
    uniqueKey_->setVisible(fields.indexOptionsShown);
    uniqueKey_->setChecked(fields.uniqueKey);
    // A page of its type comes to the front when it appears.
    constexpr int dataTypePosition = 3;
    if (dataTypeAdded && pages_->count() > dataTypePosition)
        pages_->setCurrentIndex(dataTypePosition);
}

ListFormatFields ListFormatDlg::fields() const {
    ListFormatFields fields = shown_;
    fields.alignment = std::max(alignment_->currentIndex(), 0);
    fields.fontSize = std::max(fontSize_->currentIndex(), 0);
    fields.fontColour = colourOf(*fontColour_);
    fields.backgroundColour = colourOf(*backgroundColour_);
    fields.indexInContents = indexInContents_->isChecked();
    fields.flowReadOnly = flowReadOnly_->isChecked();
    fields.editorReadOnly = editorReadOnly_->isChecked();
    fields.rows = textOf(*rows_);
    fields.columns = textOf(*columns_);
    fields.width = textOf(*width_);
    fields.typePosition = dataType_->currentIndex();
    fields.formatString = textOf(*formatString_);
    fields.commonFormat = commonFormat_->isChecked();
    fields.fastIndex = fastIndex_->isChecked();
    fields.uniqueKey = uniqueKey_->isChecked();
    return fields;
}

void ListFormatDlg::onDataTypeChosen(int position) {
    if (ListEditor* editor = ListEditor::fromLink(editor_)) {
        showFields(editor->onFormatDataTypeChanged(fields(), position));
        editor->showFormatSubList();
    }
}

ListEditorWindow* ListFormatDlg::openNestedListPage(ObjLink* editor, const std::string& title) {
    ListEditorFrame* page = ListEditorFrame::asPage(editor);
    pages_->addTab(page, textOf(title));
    if (!page->createView(new ListViewGrp(page))) {
        delete page;
        return nullptr;
    }
    return page;
}

QWidget* ListFormatDlg::nestedListPage() const {
    for (int index = 0; index < pages_->count(); ++index)
        if (auto* page = dynamic_cast<ListEditorFrame*>(pages_->widget(index)))
            return page;
    return nullptr;
}

void ListFormatDlg::pickColour(QPushButton& button) {
    const QColor chosen = QColorDialog::getColor(ColorRef::toQColor(colourOf(button)), this);
    if (chosen.isValid())
        showColour(button, ColorRef::fromQColor(chosen));
}

void ListFormatDlg::raise() {
    show();
    QDialog::raise();
    activateWindow();
}

void ListFormatDlg::destroy() {
    // The editor has let go of the dialog already.
    hide();
    deleteLater();
}

void ListFormatDlg::apply() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->applyFormatChanges(true);
}

void ListFormatDlg::accept() {
    // A change refused (a format string the type does not take) leaves the dialog open.
    ListEditor* editor = ListEditor::fromLink(editor_);
    if (editor && !editor->applyFormatChanges(false))
        return;
    reject();
}

void ListFormatDlg::reject() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->formatClosed();
    QDialog::reject();
}
