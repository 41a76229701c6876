#include "KorvantUI/tooldialogs/CPredestEditor.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr const char* styleCaptions[] = {
    "Syntax-controlled indentation",
    "Highlight current line",
    "Show line numbers",
    "Show outlining",
    "Show completion tooltip",
    "Tooltip includes type info",
    "Match whole word only",
    "Match case",
    "Search for regular expressions",
    "Restart search at end",
};

void showFont(bool bold, int size) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->OnPredestChangeFont(bold, size);
}

} // namespace

CPredestEditor::CPredestEditor()
    : tabSize(new QLineEdit), font(new QComboBox), bold(new QCheckBox(QStringLiteral("Bold"))),
      templateDirectory(new QLineEdit) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < styleCount; ++i) {
        style[i] = new QCheckBox(QString::fromLatin1(styleCaptions[i]));
        layout->addWidget(style[i]);
    }
    tabSize->setObjectName(QStringLiteral("tabSize"));
    font->setObjectName(QStringLiteral("font"));
    bold->setObjectName(QStringLiteral("bold"));
    templateDirectory->setObjectName(QStringLiteral("templateDirectory"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tab size:"), tabSize);
    fields->addRow(QStringLiteral("Font:"), font);
    fields->addRow(bold);
    layout->addLayout(fields);
    auto* templates = new QGroupBox(QStringLiteral("Template directory"));
    (new QVBoxLayout(templates))->addWidget(templateDirectory);
    layout->addWidget(templates);
    QObject::connect(font, &QComboBox::activated, this, [this] { fontChanged(); });
    QObject::connect(bold, &QCheckBox::clicked, this, [this] { fontChanged(); });
}

CPredestEditor::~CPredestEditor() {
    if (current_.size != 0 && !(applied_ == current_))
        showFont(applied_.bold, applied_.size);
}

void CPredestEditor::setEditorFont(bool isBold, int size) {
    if (current_.size == 0)
        applied_ = {isBold, size};
    current_ = {isBold, size};
    font->setCurrentIndex(font->findData(size));
    bold->setChecked(isBold);
}

void CPredestEditor::ApplyFontChanges() {
    applied_ = current_;
}

void CPredestEditor::fontChanged() {
    const QVariant size = font->currentData();
    current_ = {bold->isChecked(), size.isValid() ? size.toInt() : current_.size};
    showFont(current_.bold, current_.size);
}
