#include "KorvantCore/tableedit/ui/ListSearchDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ListSearchDlg::ListSearchDlg(ObjLink* editor, bool replace, QWidget* parent)
    : QDialog(parent), editor_(editor), find_(new QLineEdit(this)), replace_(new QLineEdit(this)),
      direction_(new QComboBox(this)), criterion_(new QComboBox(this)),
      case_(new QCheckBox(QStringLiteral("Match &case"), this)),
      wholeCells_(new QCheckBox(QStringLiteral("Match &entire cell contents"), this)),
      findNext_(new QPushButton(QStringLiteral("&Find Next"), this)),
      replaceOne_(new QPushButton(QStringLiteral("&Replace..."), this)),
      replaceAll_(new QPushButton(QStringLiteral("Replace &All"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    direction_->addItems({QStringLiteral("Rows"), QStringLiteral("Columns")});
    criterion_->addItems(
        {QStringLiteral("Find"), QStringLiteral("Find ceil"), QStringLiteral("Find floor")});
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Find what:"), find_);
    auto* replaceLabel = new QLabel(QStringLiteral("Replace with:"), this);
    fields->addRow(replaceLabel, replace_);
    fields->addRow(QStringLiteral("Search &direction:"), direction_);
    fields->addRow(QStringLiteral("Search c&riterion:"), criterion_);
    fields->addRow(case_);
    fields->addRow(wholeCells_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(findNext_, QDialogButtonBox::ActionRole);
    buttons->addButton(replaceOne_, QDialogButtonBox::ActionRole);
    buttons->addButton(replaceAll_, QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    findNext_->setDefault(true);
    replaceLabel->setVisible(replace);
    replace_->setVisible(replace);
    replaceOne_->setVisible(replace);
    replaceAll_->setVisible(replace);
    connect(findNext_, &QPushButton::clicked, this, &ListSearchDlg::onFindNext);
    connect(replaceOne_, &QPushButton::clicked, this, &ListSearchDlg::onReplace);
    connect(replaceAll_, &QPushButton::clicked, this, &ListSearchDlg::onReplaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ListSearchDlg::~ListSearchDlg() {
    editor_->forgetIt();
}

bool ListSearchDlg::isCaseSensitive() const {
    return case_->isChecked();
}

bool ListSearchDlg::isWholeCells() const {
    return wholeCells_->isChecked();
}

int ListSearchDlg::getSearchDirection() const {
    return direction_->currentIndex();
}

int ListSearchDlg::getSearchCriterion() const {
    return criterion_->currentIndex();
}

void ListSearchDlg::setCaseSensitive(bool on) {
    case_->setChecked(on);
}

void ListSearchDlg::setWholeCells(bool on) {
    wholeCells_->setChecked(on);
}

void ListSearchDlg::setSearchDirection(int direction) {
    direction_->setCurrentIndex(direction == ListFinder::byColumns ? 1 : 0);
}

void ListSearchDlg::setSearchCriterion(int criterion) {
    criterion_->setCurrentIndex(criterion >= 0 && criterion <= 2 ? criterion : 0);
}

ListFinder::Settings ListSearchDlg::settings() const {
    return {getSearchDirection(), getSearchCriterion(), isCaseSensitive(), isWholeCells()};
}

void ListSearchDlg::setSettings(const ListFinder::Settings& settings) {
    setSearchDirection(settings.direction);
    setSearchCriterion(settings.criterion);
    setCaseSensitive(settings.caseSensitive);
    setWholeCells(settings.wholeCells);
}

std::u16string ListSearchDlg::findText() const {
    return fromQString(find_->text());
}

std::u16string ListSearchDlg::replaceText() const {
    return fromQString(replace_->text());
}

void ListSearchDlg::onFindNext() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->findNext(settings(), findText());
}

void ListSearchDlg::onReplace() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->replaceCurrent(settings(), findText(), replaceText());
}

void ListSearchDlg::onReplaceAll() {
    if (ListEditor* editor = ListEditor::fromLink(editor_))
        editor->replaceAll(settings(), findText(), replaceText());
}
