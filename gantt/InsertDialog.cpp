#include "gantt/InsertDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace gantt {

namespace {

std::u16string wide(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

} // namespace

InsertDialog::InsertDialog(const QString& caption, const QString& prompt,
                           const QString& initialText, QWidget* parent)
    : QDialog(parent), prompt_(new QLabel(prompt, this)), field_(new QLineEdit(initialText, this)),
      text_(wide(initialText)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &InsertDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void InsertDialog::accept() {
    text_ = wide(field_->text());
    QDialog::accept();
}

} // namespace gantt
