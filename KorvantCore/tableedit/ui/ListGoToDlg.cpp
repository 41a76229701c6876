#include "KorvantCore/tableedit/ui/ListGoToDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ListGoToDlg::ListGoToDlg(ObjLink* editor, const ListEditorDialogs::GoToFields& fields,
                         QWidget* parent)
    : QDialog(parent), editor_(editor),
      column_(new QLineEdit(QString::number(fields.column), this)),
      row_(new QLineEdit(QString::number(fields.row), this)),
      occupiedColumns_(new QLabel(QString::number(fields.occupiedColumns), this)),
      occupiedRows_(new QLabel(QString::number(fields.occupiedRows), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Go To"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Column:"), column_);
    form->addRow(QStringLiteral("Row:"), row_);
    form->addRow(QStringLiteral("Occupied columns:"), occupiedColumns_);
    form->addRow(QStringLiteral("Occupied rows:"), occupiedRows_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ListGoToDlg::~ListGoToDlg() {
    // However the dialog goes, its editor must not keep it.
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->cancelGoTo();
    editor_->forgetIt();
}

void ListGoToDlg::raise() {
    show();
    QDialog::raise();
    activateWindow();
}

void ListGoToDlg::accept() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->goTo(fromQString(column_->text()), fromQString(row_->text()));
    QDialog::accept();
}

void ListGoToDlg::reject() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->cancelGoTo();
    QDialog::reject();
}
