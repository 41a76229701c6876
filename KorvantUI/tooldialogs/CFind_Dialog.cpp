/*
 * Collects a find text, a replacement and options, and passes commands on without searching by
 * itself. The buttons go through send, which first records the texts with readTexts and then calls
 * the callback; in replaceInMethodsMode the dialog is accepted instead and the callback is not
 * used. The histories are static, so they outlast a dialog that create or destroy deletes. The
 * constructor takes the last search into findText_, and showEvent puts it and the history lists
 * into the boxes at each showing.
 */
#include "KorvantUI/tooldialogs/CFind_Dialog.h"

#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/tooldialogs/CRegularExpressionDialog.h"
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
#include <cstdint>

namespace {

constexpr std::uint32_t findCaptionText = 1086;
constexpr std::uint32_t markAllText = 1087;
constexpr std::uint32_t replaceInMethodsCaptionText = 1212;

} // namespace

// Owns the current dialog. Rejecting or accepting it only hides it, so the pointer stays set until
// destroy or the next create.
CFind_Dialog* CFind_Dialog::s_instance = nullptr;
CFind_Dialog::History CFind_Dialog::s_searches;
CFind_Dialog::History CFind_Dialog::s_replacements;

CFind_Dialog::CFind_Dialog(QWidget* parent, Callback callback, QWidget* editor, int mode)
    : QDialog(parent), callback_(std::move(callback)), editor_(editor), mode_(mode),
      find_(named(new QComboBox, "find")), replaceBy_(named(new QComboBox, "replaceBy")),
      matchCase_(named(new QCheckBox(QStringLiteral("Match &case")), "matchCase")),
      wholeWord_(named(new QCheckBox(QStringLiteral("Match &whole word only")), "wholeWord")),
      regularExpression_(
          named(new QCheckBox(QStringLiteral("Regular &expression")), "regularExpression")),
      up_(named(new QRadioButton(QStringLiteral("&Up")), "up")),
      down_(named(new QRadioButton(QStringLiteral("&Down")), "down")),
      expression_(named(new QPushButton(QStringLiteral("->")), "expression")) {
    setWindowTitle(mode == findMode ? DialogHelpers::libraryText(findCaptionText)
                   : mode == replaceInMethodsMode
                       ? DialogHelpers::libraryText(replaceInMethodsCaptionText)
                       : QStringLiteral("Replace"));
    for (QComboBox* box : {find_, replaceBy_}) {
        box->setEditable(true);
        // Without this, Enter in the box would add the typed text to the list by itself; the lists
        // are meant to mirror the histories, which fill copies in.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // A regular expression says itself where words begin and end.
    connect(regularExpression_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            wholeWord_->setChecked(false);
        wholeWord_->setEnabled(!on);
    });
    // Buttons in a QDialog are auto-default, so with the focus on this one Enter would press it
    // instead of the dialog's default button.
    expression_->setAutoDefault(false);
    connect(expression_, &QPushButton::clicked, this, &CFind_Dialog::pickExpression);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(find_, 1);
    findRow->addWidget(expression_);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Fi&nd what:"), findRow);
    if (mode != findMode) {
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
    // The two radio buttons share the group box as parent, which makes them exclusive: checking
    // one clears the other.
    down_->setChecked(true);
    // Every selected method is replaced in whole, so there is no direction to go.
    direction->setVisible(mode != replaceInMethodsMode);
    auto* options = new QVBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeWord_);
    options->addWidget(regularExpression_);
    options->addWidget(direction);
    auto* buttons = new QVBoxLayout;
    if (mode != replaceInMethodsMode) {
        auto* findNext = named(new QPushButton(QStringLiteral("&Find Next")), "findNext");
        findNext->setDefault(true);
        buttons->addWidget(findNext);
        connect(findNext, &QPushButton::clicked, this, [this] { send(findNextCommand); });
    }
    if (mode == replaceMode) {
        auto* replace = named(new QPushButton(QStringLiteral("&Replace")), "replace");
        buttons->addWidget(replace);
        connect(replace, &QPushButton::clicked, this, [this] { send(replaceCommand); });
    }
    if (mode == findMode) {
        auto* markAll = named(new QPushButton(DialogHelpers::libraryText(markAllText)), "markAll");
        buttons->addWidget(markAll);
        connect(markAll, &QPushButton::clicked, this, [this] { send(markAllCommand); });
    } else {
        auto* replaceAll = named(new QPushButton(QStringLiteral("Replace &All")), "replaceAll");
        buttons->addWidget(replaceAll);
        // Replacing in the selected methods is the creator's, once the dialog has closed.
        replaceAll->setDefault(mode == replaceInMethodsMode);
        connect(replaceAll, &QPushButton::clicked, this, [this] {
            if (mode_ != replaceInMethodsMode) {
                send(replaceAllCommand);
                return;
            }
            // The texts reach the histories before the dialog closes. The widgets outlive the
            // closing, so the creator can still call GetValues after it.
            readTexts();
            accept();
        });
    }
    auto* close = named(new QPushButton(QStringLiteral("Cancel")), "close");
    buttons->addWidget(close);
    buttons->addStretch();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addLayout(options);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
    // Only a starting value: setFindText may replace it before the dialog is shown, and showEvent
    // writes whichever stands here into the box.
    findText_ = s_searches.lastUsed();
}

// The earlier dialog is deleted first, so a pointer kept from a previous create is no longer
// valid. The new one has no parent window, so no window's destruction takes it along.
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
    regularExpression_->setChecked(regularExpression);
    // The toggled signal comes only when the box really changes, so the rule is applied here as
    // well. With wholeWord and regularExpression both true, whole word ends up unchecked and
    // disabled.
    wholeWord_->setChecked(wholeWord && !regularExpression);
    wholeWord_->setEnabled(!regularExpression);
    (down ? down_ : up_)->setChecked(true);
}

void CFind_Dialog::GetValues(std::u16string& find, std::u16string& replaceBy, bool& matchCase,
                             bool& wholeWord, bool& regularExpression, bool& down) const {
    find = fromQString(find_->currentText());
    replaceBy = fromQString(replaceBy_->currentText());
    GetValues(matchCase, wholeWord, regularExpression, down);
}

void CFind_Dialog::GetValues(bool& matchCase, bool& wholeWord, bool& regularExpression,
                             bool& down) const {
    matchCase = matchCase_->isChecked();
    wholeWord = wholeWord_->isChecked() && !regularExpression_->isChecked();
    regularExpression = regularExpression_->isChecked();
    down = down_->isChecked();
}

// The order is that of first entry, not of last use; only the index moves for a known text. With
// c, b, a stored, adding a gives last = 2 and false, while adding d gives d, c, b, a with last = 0
// and true. False therefore also tells the caller that the list is unchanged and the box needs no
// refill.
bool CFind_Dialog::History::add(const std::u16string& text) {
    const auto known = std::find(texts.begin(), texts.end(), text);
    if (known != texts.end()) {
        last = static_cast<std::size_t>(known - texts.begin());
        return false;
    }
    texts.insert(texts.begin(), text);
    if (texts.size() > historySize)
        texts.pop_back();
    last = 0;
    return true;
}

bool CFind_Dialog::SetSearchString(const std::u16string& text) {
    return s_searches.add(text);
}

bool CFind_Dialog::SetReplaceString(const std::u16string& text) {
    return s_replacements.add(text);
}

void CFind_Dialog::fill(QComboBox& box, const History& history) {
    // Clearing and refilling the list changes the edit text, so what the user typed is saved here
    // and put back at the end. An empty text stays in the history, where it can be the last used
    // one, but is not offered in the list.
    const QString shown = box.currentText();
    box.clear();
    for (const std::u16string& text : history.texts)
        if (!text.empty())
            box.addItem(toQString(text));
    box.setEditText(shown);
}

void CFind_Dialog::setFindText(const std::u16string& text) {
    // Kept beside the box because showEvent overwrites the box from this field.
    findText_ = text;
    find_->setEditText(toQString(text));
}

// Runs at every showing, so a text typed but never sent with a command gives way to findText_, and
// the replacement goes back to the last used one.
void CFind_Dialog::showEvent(QShowEvent* event) {
    fill(*find_, s_searches);
    find_->setEditText(toQString(findText_));
    fill(*replaceBy_, s_replacements);
    replaceBy_->setEditText(toQString(s_replacements.lastUsed()));
    find_->lineEdit()->selectAll();
    (mode_ == replaceInMethodsMode ? replaceBy_ : find_)->setFocus();
    QDialog::showEvent(event);
}

void CFind_Dialog::readTexts() {
    const std::u16string text = fromQString(find_->currentText());
    findText_ = text;
    if (SetSearchString(text))
        fill(*find_, s_searches);
    // The mode is tested first so that a find dialog leaves the replacement history as it is.
    if (mode_ != findMode && SetReplaceString(fromQString(replaceBy_->currentText())))
        fill(*replaceBy_, s_replacements);
}

void CFind_Dialog::send(unsigned command) {
    readTexts();
    // editor_ is a QPointer, so the callback receives null once the editor has been destroyed.
    if (callback_)
        callback_(command, editor_);
}

// The picker's answer starts with a digit, the cursor offset within the piece, followed by the
// piece itself. With "ab" in the box, an answer of "1[]" gives "ab[]" and the cursor at 2 + 1 = 3,
// between the brackets. The piece goes to the end of the text, wherever the cursor stood.
void CFind_Dialog::pickExpression() {
    const QPoint corner = expression_->mapToGlobal(expression_->rect().topRight());
    CRegularExpressionDialog picker(this, corner.x(), corner.y());
    const bool chosen = picker.exec() == QDialog::Accepted;
    // Done before the result is looked at, so the focus returns to the find box after a cancelled
    // pick too.
    find_->setFocus();
    const std::u16string expression = picker.GetExpression();
    if (!chosen || expression.empty())
        return;
    QLineEdit& line = *find_->lineEdit();
    // Must be measured before the text grows, since the cursor position is counted from the old
    // end.
    const int before = static_cast<int>(line.text().size());
    line.setText(line.text() + toQString(expression.substr(1)));
    line.setCursorPosition(before + (expression.front() - u'0'));
    // The piece is regular-expression syntax, so the option is switched on with it, and its
    // toggled handler turns whole word off.
    regularExpression_->setChecked(true);
}
