#include "KorvantUI/tooldialogs/CFind_Dialog.h"

#include "KorvantUI/tooldialogs/NamedWidget.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CFind_Dialog* CFind_Dialog::s_instance = nullptr;
std::vector<std::u16string> CFind_Dialog::s_history;
std::u16string CFind_Dialog::s_searchString;

CFind_Dialog::CFind_Dialog(QWidget* parent, Callback callback, QWidget* editor, int mode)
    : QDialog(parent), callback_(std::move(callback)), editor_(editor), mode_(mode),
      find_(named(new QComboBox, "find")), replaceBy_(named(new QLineEdit, "replaceBy")),
      matchCase_(named(new QCheckBox(QStringLiteral("Match &case")), "matchCase")),
      wholeWord_(named(new QCheckBox(QStringLiteral("Match &whole word only")), "wholeWord")),
      regularExpression_(
          named(new QCheckBox(QStringLiteral("Regular e&xpression")), "regularExpression")),
      up_(named(new QRadioButton(QStringLiteral("&Up")), "up")),
      down_(named(new QRadioButton(QStringLiteral("&Down")), "down")) {
    setWindowTitle(mode == replaceMode ? QStringLiteral("Replace") : QStringLiteral("Find"));
    find_->setEditable(true);
    find_->setInsertPolicy(QComboBox::NoInsert);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Fi&nd what:"), find_);
    if (mode == replaceMode) {
        texts->addRow(QStringLiteral("Re&place with:"), replaceBy_);
    } else {
        // Kept, empty and hidden, so that replacing reads the same way in both modes.
        replaceBy_->setParent(this);
        replaceBy_->hide();
    }
    auto* direction = new QGroupBox(QStringLiteral("Direction"));
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up_);
    directions->addWidget(down_);
    down_->setChecked(true);
    auto* options = new QVBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeWord_);
    options->addWidget(regularExpression_);
    options->addWidget(direction);
    auto* buttons = new QVBoxLayout;
    auto* findNext = named(new QPushButton(QStringLiteral("&Find Next")), "findNext");
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    connect(findNext, &QPushButton::clicked, this, [this] { send(findNextCommand); });
    if (mode == replaceMode) {
        auto* replace = named(new QPushButton(QStringLiteral("&Replace")), "replace");
        auto* replaceAll = named(new QPushButton(QStringLiteral("Replace &All")), "replaceAll");
        buttons->addWidget(replace);
        buttons->addWidget(replaceAll);
        connect(replace, &QPushButton::clicked, this, [this] { send(replaceCommand); });
        connect(replaceAll, &QPushButton::clicked, this, [this] { send(replaceAllCommand); });
    } else {
        auto* markAll = named(new QPushButton(QStringLiteral("Mark &All")), "markAll");
        buttons->addWidget(markAll);
        connect(markAll, &QPushButton::clicked, this, [this] { send(markAllCommand); });
    }
    auto* close = named(new QPushButton(QStringLiteral("Close")), "close");
    buttons->addWidget(close);
    buttons->addStretch();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addLayout(options);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
    findText_ = s_searchString;
}

CFind_Dialog* CFind_Dialog::create(Callback callback, QWidget* editor, int mode) {
    destroy();
    s_instance = new CFind_Dialog(nullptr, std::move(callback), editor, mode);
    return s_instance;
}

void CFind_Dialog::destroy() {
    delete s_instance;
    s_instance = nullptr;
}

void CFind_Dialog::SetValues(bool matchCase, bool wholeWord, bool regularExpression, bool down) {
    matchCase_->setChecked(matchCase);
    wholeWord_->setChecked(wholeWord);
    regularExpression_->setChecked(regularExpression);
    (down ? down_ : up_)->setChecked(true);
}

void CFind_Dialog::GetValues(std::u16string& find, std::u16string& replaceBy, bool& matchCase,
                             bool& wholeWord, bool& regularExpression, bool& down) const {
    find = fromQString(find_->currentText());
    replaceBy = fromQString(replaceBy_->text());
    GetValues(matchCase, wholeWord, regularExpression, down);
}

void CFind_Dialog::GetValues(bool& matchCase, bool& wholeWord, bool& regularExpression,
                             bool& down) const {
    matchCase = matchCase_->isChecked();
    wholeWord = wholeWord_->isChecked();
    regularExpression = regularExpression_->isChecked();
    down = down_->isChecked();
}

void CFind_Dialog::SetSearchString(const std::u16string& text) {
    s_searchString = text;
    if (text.empty())
        return;
    std::erase(s_history, text);
    s_history.insert(s_history.begin(), text);
}

void CFind_Dialog::setFindText(const std::u16string& text) {
    findText_ = text;
    find_->setEditText(toQString(text));
}

void CFind_Dialog::showEvent(QShowEvent* event) {
    find_->clear();
    for (const std::u16string& text : s_history)
        find_->addItem(toQString(text));
    find_->setEditText(toQString(findText_));
    find_->lineEdit()->selectAll();
    find_->setFocus();
    QDialog::showEvent(event);
}

void CFind_Dialog::send(unsigned command) {
    const std::u16string text = fromQString(find_->currentText());
    findText_ = text;
    SetSearchString(text);
    if (callback_)
        callback_(command, editor_);
}
