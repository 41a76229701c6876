#include "KorvantCore/tableedit/ui/ListPrintFormatDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

struct FlagText {
    std::uint8_t flag;
    const char* text;
};

constexpr FlagText printedFlags[] = {
    {0x01, "Row number"},       {0x02, "Column number"},       {0x04, "Data type"},
    {0x20, "Repeat row index"}, {0x40, "Repeat column index"}, {0x80, "Internal lists"},
};
constexpr FlagText generatedFlag = {0x10, "Column width"};

} // namespace

ListPrintFormatDlg::ListPrintFormatDlg(ObjLink* editor, std::uint8_t printFlags, QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Setup"));
    auto* layout = new QVBoxLayout(this);
    const auto addBox = [this, printFlags](const FlagText& row, QLayout* into) {
        auto* box = new QCheckBox(QString::fromLatin1(row.text), this);
        box->setChecked(printFlags & row.flag);
        into->addWidget(box);
        boxes_.push_back({row.flag, box});
    };
    for (const FlagText& row : printedFlags)
        addBox(row, layout);
    auto* generate = new QGroupBox(QStringLiteral("Generate:"), this);
    auto* generated = new QVBoxLayout(generate);
    addBox(generatedFlag, generated);
    layout->addWidget(generate);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ListPrintFormatDlg::~ListPrintFormatDlg() {
    // However the dialog goes, its editor must not keep it.
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->cancelPrintFormat();
    editor_->forgetIt();
}

std::uint8_t ListPrintFormatDlg::checkedFlags() const {
    std::uint8_t flags = 0;
    for (const FlagBox& row : boxes_)
        if (row.box->isChecked())
            flags |= row.flag;
    return flags;
}

QCheckBox* ListPrintFormatDlg::boxOf(std::uint8_t flag) const {
    for (const FlagBox& row : boxes_)
        if (row.flag == flag)
            return row.box;
    return nullptr;
}

void ListPrintFormatDlg::raise() {
    show();
    QDialog::raise();
    activateWindow();
}

void ListPrintFormatDlg::accept() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->applyPrintFormat(checkedFlags());
    QDialog::accept();
}

void ListPrintFormatDlg::reject() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->cancelPrintFormat();
    QDialog::reject();
}
