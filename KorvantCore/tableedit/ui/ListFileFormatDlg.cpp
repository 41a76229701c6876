/*
 * Shows an editor's text file settings and hands the choice back through the editor's link. The
 * editor is looked up anew at each use, because it may be gone while the dialog is still open. OK
 * applies the fields, Cancel reports a cancellation, and the destructor reports one too before it
 * gives up the link.
 */
#include "KorvantCore/tableedit/ui/ListFileFormatDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <algorithm>

ListFileFormatDlg::ListFileFormatDlg(ObjLink* editor, const ListEditorDialogs::FileFields& fields,
                                     QWidget* parent)
    : QDialog(parent), editor_(editor), separator_(new QComboBox(this)),
      decimal_(new QComboBox(this)), timeFormat_(new QComboBox(this)) {
    // Closing deletes the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Text File"));
    separator_->addItems(
        {QStringLiteral("Tab"), QStringLiteral("Space"), QStringLiteral("Semicolon")});
    decimal_->addItems({QStringLiteral("."), QStringLiteral(",")});
    timeFormat_->addItems({QStringLiteral("D:H:M:S"), QStringLiteral("H:M:S"),
                           QStringLiteral("M:S"), QStringLiteral("S")});
    // An unset separator selects none.
    separator_->setCurrentIndex(fields.separator - 1);
    decimal_->setCurrentIndex(fields.decimalComma ? 1 : 0);
    timeFormat_->setCurrentIndex(fields.timeFormat);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Column separator:"), separator_);
    form->addRow(QStringLiteral("Decimal separator:"), decimal_);
    form->addRow(QStringLiteral("Time format:"), timeFormat_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Both connections reach the overrides below, since accept() and reject() are virtual.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ListFileFormatDlg::~ListFileFormatDlg() {
    // However the dialog goes, its editor must not keep it.
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->cancelFileFormat();
    // Must come last, as the lookup above still needs the link.
    editor_->forgetIt();
}

ListEditorDialogs::FileFields ListFileFormatDlg::fields() const {
    // Separators count from 1: Tab is 1 and Semicolon 3, and a box with nothing selected (-1)
    // gives 0, unset again. A time format with nothing selected becomes 0, the first entry.
    return {separator_->currentIndex() + 1, decimal_->currentIndex() == 1,
            std::max(timeFormat_->currentIndex(), 0)};
}

void ListFileFormatDlg::raise() {
    show();
    // The class name is needed: a plain raise() would call this function again without end.
    QDialog::raise();
    activateWindow();
}

void ListFileFormatDlg::accept() {
    // The fields are read and applied before the base class closes the dialog.
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->applyFileFormat(fields());
    QDialog::accept();
}

void ListFileFormatDlg::reject() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->cancelFileFormat();
    QDialog::reject();
}
